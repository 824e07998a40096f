/*
 * Decodes one event object into `ResponseStream` in two passes: the first finds and checks the
 * "type" member, the second reads the object as the chosen kind. The tag's index in `kTags` is
 * also the index of the variant alternative, which `decode_selected` turns from a run-time number
 * into a call of `decode_kind`.
 */
#include "ai/provider/hugging_face/language_model/responses_api/stream_event.h"

#include <array>
#include <string_view>
#include <utility>

namespace ai::provider::hugging_face::responses_api {

namespace {

// A named object rather than a literal, because `decode_kind` passes its address on.
const std::string kTagKey = "type";

// One tag per listed kind, in the variant's order; `Unknown` is last and has none.
constexpr std::array<std::string_view, std::variant_size_v<ResponseStream::variant> - 1> kTags = {
    "response.created",
    "response.in_progress",
    "response.output_item.added",
    "response.output_item.done",
    "response.output_text.delta",
    "response.reasoning_text.delta",
    "response.reasoning_text.done",
    "response.completed",
    "response.failed",
    "response.incomplete",
    "error",
};

template <std::size_t I>
bool decode_kind(xjson::Value value, ResponseStream& out, xjson::DecodeContext& cx) {
  using Kind = std::variant_alternative_t<I, ResponseStream::variant>;
  // The kind is built inside `out` and filled in place, so after a failure `out` may hold a partly
  // read event.
  auto& kind = out.template emplace<I>();
  return xjson::description_of<Kind>().decode_skipping(value, kind, cx, &kTagKey);
}

template <std::size_t... I>
bool decode_selected(std::size_t index, xjson::Value value, ResponseStream& out, xjson::DecodeContext& cx,
                     std::index_sequence<I...>) {
  // Kept apart from the fold's own value, which only says that an index matched and stops the
  // search there; a failed decode must not let it go on.
  bool ok = false;
  (void)((I == index ? (ok = decode_kind<I>(value, out, cx), true) : false) || ...);
  return ok;
}

}  // namespace

bool ResponseStreamDescription::decode(xjson::Value value, ResponseStream& out, xjson::DecodeContext& cx) const {
  if (value.kind() != xjson::Kind::Object)
    return cx.fail(value, xjson::invalid_type(value, "internally tagged enum ResponseStream"));
  std::optional<xjson::Value> tag;
  // The loop never stops at the first tag, so a second one anywhere later is still caught.
  for (xjson::Value member : value.children()) {
    if (member.key() != kTagKey) continue;
    if (tag) return cx.fail(member, "duplicate field `type`");
    tag = member;
  }
  if (!tag) return cx.fail(value, "missing field `type`");
  if (tag->kind() != xjson::Kind::String) return cx.fail(*tag, xjson::invalid_type(*tag, "variant identifier"));

  // For example "response.output_text.delta" stops at 4, the index of `ResponseOutputTextDelta`.
  std::size_t index = 0;
  while (index < kTags.size() && kTags[index] != tag->string()) ++index;
  if (index == kTags.size()) {
    out = Unknown{};
    return true;
  }
  // As for every tagged union: errors about the tag carry the position, errors inside the kind
  // do not.
  bool positioned = cx.position_all();
  cx.set_position_all(false);
  bool ok = decode_selected(index, value, out, cx, std::make_index_sequence<kTags.size()>{});
  // Restored after success and failure alike, so the caller's setting outlives this event.
  cx.set_position_all(positioned);
  return ok;
}

void ResponseStreamDescription::debug(const ResponseStream& value, std::string& out) const {
  std::visit([&](const auto& kind) { xjson::Codec<std::remove_cvref_t<decltype(kind)>>::debug(kind, out); },
             static_cast<const ResponseStream::variant&>(value));
}

}  // namespace ai::provider::hugging_face::responses_api
