#include "ai/provider/open_ai/language_model/responses_api/response/response_stream.h"

#include <algorithm>
#include <array>

#include "ai/language_model/body_stream.h"
#include "ai/provider/open_ai/language_model/responses_api/response/stream_event.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace ai::provider::open_ai::responses_api {
namespace {
// A string the reader checks and does not keep: an identifier that only the debug log would show.
struct UnkeptText {};
}  // namespace
}  // namespace ai::provider::open_ai::responses_api

template <>
struct xjson::Codec<ai::provider::open_ai::responses_api::UnkeptText> {
  using UnkeptText = ai::provider::open_ai::responses_api::UnkeptText;
  static bool decode(Value v, UnkeptText&, DecodeContext& cx) {
    return v.kind() == Kind::String || cx.fail(v, invalid_type(v, "a string"));
  }
  static bool read(TextReader& in, UnkeptText&) { return in.peek() == '"' && in.skip(); }
  static void debug(const UnkeptText&, std::string& out) { out += "<not kept>"; }
};

namespace ai::provider::open_ai::responses_api {
namespace {

constexpr std::string_view kTarget = "ai::provider::open_ai::language_model::responses_api::response::response_stream";
constexpr std::string_view kLineTarget = "ai::provider::xresponse::response_stream";

using language_model::LanguageModelResponse;

LanguageModelResponse text_item(SharedString text) {
  return LanguageModelResponse{std::nullopt, xcontent::Content{xcontent::Content::Text{std::move(text)}}};
}
LanguageModelResponse image_item(SharedString base64) {
  return LanguageModelResponse{
      std::nullopt, xcontent::Content::parts({xcontent::Part{xcontent::Part::Base64File{std::move(base64)}}})};
}
LanguageModelResponse id_item(SharedString id) { return LanguageModelResponse{std::move(id), std::nullopt}; }
Item error_item(std::string message) { return tl::unexpected(vara::Error(std::move(message))); }
// A failed response without an error record of its own.
constexpr std::string_view kResponseFailed = "Unexpected error: the response failed";

std::string quoted(std::string_view text) {
  std::string out;
  xjson::append_debug_quoted(out, text);
  return out;
}

// What an event yields for the reply: nothing, an item, or an error item.
using Yield = std::optional<Item>;

// What the reader takes from the events it acts on, whether read whole or, when an unused member
// does not decode, read in part.
LanguageModelResponse created(const SharedString& id) {
  XLOG_DEBUG(kTarget, "response.id={}", quoted(id));
  return id_item(id);
}
LanguageModelResponse text_delta(const SharedString& item_id, const SharedString& delta) {
  XLOG_DEBUG(kTarget, "item_id={}, delta={}", quoted(item_id), quoted(delta));
  return text_item(delta);
}
LanguageModelResponse part_added(const SharedString& item_id, const SharedString& text) {
  XLOG_DEBUG(kTarget, "item_id={}, text={}", quoted(item_id), quoted(text));
  return text_item(text);
}
Item failed(const std::optional<SharedString>& message) {
  return error_item(message ? message->str() : std::string(kResponseFailed));
}

Item incomplete(const std::optional<SharedString>& reason) {
  return tl::unexpected(xresponse::incomplete_reply(reason ? reason->view() : std::string_view()));
}

// The events after which the reply is whole: its end, or a failure the service reports.
bool closes(const ResponseStream& event) {
  return std::holds_alternative<ResponseCompleted>(event) || std::holds_alternative<ResponseFailed>(event) ||
         std::holds_alternative<ResponseIncomplete>(event) || std::holds_alternative<Error>(event);
}
bool closes(std::string_view type) {
  return type == "response.completed" || type == "response.failed" || type == "response.incomplete" || type == "error";
}

Item refusal_delta(std::string_view text);

// What a decoded event yields; the refusal delta keeps nothing, so it is read from its text.
Yield act(const ResponseStream& event, std::string_view text) {
  if (const auto* error = std::get_if<Error>(&event)) return error_item(error->message.str());
  XLOG_DEBUG(kTarget, "response_stream={}", debug_text(event));
  if (const auto* e = std::get_if<ResponseCreated>(&event)) return created(e->response.id);
  if (const auto* e = std::get_if<ResponseOutputTextDelta>(&event)) return text_delta(e->item_id, e->delta);
  if (std::holds_alternative<ResponseRefusalDelta>(event)) return refusal_delta(text);
  if (const auto* e = std::get_if<ResponseIncomplete>(&event)) {
    const auto& details = e->response.incomplete_details;
    return incomplete(details ? std::optional(details->reason) : std::nullopt);
  }
  if (const auto* e = std::get_if<ResponseContentPartAdded>(&event)) {
    if (const auto* text = std::get_if<OutputText>(&e->part)) return part_added(e->item_id, text->text);
    return part_added(e->item_id, std::get<Refusal>(e->part).refusal);
  }
  if (const auto* e = std::get_if<ResponseOutputItemDone>(&event)) {
    const auto* image = std::get_if<ImageGenerationCall>(&e->item);
    if (image && image->result) return image_item(*image->result);
    return std::nullopt;
  }
  if (const auto* e = std::get_if<ResponseFailed>(&event))
    return failed(e->response.error ? std::optional(e->response.error->message) : std::nullopt);
  return std::nullopt;
}

// The members the reader uses, for reading an event in part.
struct IdOnly {
  SharedString id;
};
struct CreatedPart {
  IdOnly response;
};
struct MessageOnly {
  SharedString message;
};
struct FailedResponsePart {
  std::optional<MessageOnly> error;
};
struct FailedPart {
  FailedResponsePart response;
};
struct DeltaPart {
  SharedString item_id;
  SharedString delta;
};
// The same without the identifier, where nothing is logged.
struct DeltaTextPart {
  UnkeptText item_id;
  SharedString delta;
};
struct RefusalDeltaPart {
  std::optional<SharedString> item_id;
  SharedString delta;
};
// The error event's second form: {"type": "error", "error": {"code": ..., "message": ...}}.
struct NestedErrorPart {
  MessageOnly error;
};
struct ReasonOnly {
  std::optional<SharedString> reason;
};
struct IncompleteResponsePart {
  std::optional<ReasonOnly> incomplete_details;
};
struct IncompletePart {
  IncompleteResponsePart response;
};
struct ContentPart {
  SharedString type;
  std::optional<SharedString> text;
  std::optional<SharedString> refusal;
};
struct PartAddedPart {
  SharedString item_id;
  ContentPart part;
};
struct TypeOnly {
  SharedString type;
};
struct ItemTypePart {
  TypeOnly item;
};
struct ResultOnly {
  std::optional<SharedString> result;
};
struct ImageItemPart {
  ResultOnly item;
};

inline auto xjson_description(const IdOnly*) {
  return xjson::record<IdOnly>("Response", xjson::field("id", &IdOnly::id));
}
inline auto xjson_description(const CreatedPart*) {
  return xjson::record<CreatedPart>("ResponseCreated", xjson::field("response", &CreatedPart::response));
}
inline auto xjson_description(const MessageOnly*) {
  return xjson::record<MessageOnly>("Error", xjson::field("message", &MessageOnly::message));
}
inline auto xjson_description(const FailedResponsePart*) {
  return xjson::record<FailedResponsePart>("Response", xjson::field("error", &FailedResponsePart::error));
}
inline auto xjson_description(const FailedPart*) {
  return xjson::record<FailedPart>("ResponseFailed", xjson::field("response", &FailedPart::response));
}
inline auto xjson_description(const DeltaPart*) {
  return xjson::record<DeltaPart>("Delta", xjson::field("item_id", &DeltaPart::item_id),
                                  xjson::field("delta", &DeltaPart::delta));
}
inline auto xjson_description(const DeltaTextPart*) {
  return xjson::record<DeltaTextPart>("Delta", xjson::field("item_id", &DeltaTextPart::item_id),
                                      xjson::field("delta", &DeltaTextPart::delta));
}
inline auto xjson_description(const RefusalDeltaPart*) {
  return xjson::record<RefusalDeltaPart>("ResponseRefusalDelta", xjson::field("item_id", &RefusalDeltaPart::item_id),
                                         xjson::field("delta", &RefusalDeltaPart::delta));
}
inline auto xjson_description(const NestedErrorPart*) {
  return xjson::record<NestedErrorPart>("Error", xjson::field("error", &NestedErrorPart::error));
}
inline auto xjson_description(const ReasonOnly*) {
  return xjson::record<ReasonOnly>("IncompleteDetails", xjson::field("reason", &ReasonOnly::reason));
}
inline auto xjson_description(const IncompleteResponsePart*) {
  return xjson::record<IncompleteResponsePart>(
      "Response", xjson::field("incomplete_details", &IncompleteResponsePart::incomplete_details));
}
inline auto xjson_description(const IncompletePart*) {
  return xjson::record<IncompletePart>("ResponseIncomplete", xjson::field("response", &IncompletePart::response));
}
inline auto xjson_description(const ContentPart*) {
  return xjson::record<ContentPart>("Content", xjson::field("type", &ContentPart::type),
                                    xjson::field("text", &ContentPart::text),
                                    xjson::field("refusal", &ContentPart::refusal));
}
inline auto xjson_description(const PartAddedPart*) {
  return xjson::record<PartAddedPart>("ResponseContentPartAdded", xjson::field("item_id", &PartAddedPart::item_id),
                                      xjson::field("part", &PartAddedPart::part));
}
inline auto xjson_description(const TypeOnly*) {
  return xjson::record<TypeOnly>("OutputItem", xjson::field("type", &TypeOnly::type));
}
inline auto xjson_description(const ItemTypePart*) {
  return xjson::record<ItemTypePart>("ResponseOutputItemDone", xjson::field("item", &ItemTypePart::item));
}
inline auto xjson_description(const ResultOnly*) {
  return xjson::record<ResultOnly>("ImageGenerationCall", xjson::field("result", &ResultOnly::result));
}
inline auto xjson_description(const ImageItemPart*) {
  return xjson::record<ImageItemPart>("ResponseOutputItemDone", xjson::field("item", &ImageItemPart::item));
}

Item refusal_delta(std::string_view text) {
  auto part = xjson::from_str<RefusalDeltaPart>(text);
  if (!part) return tl::unexpected(xresponse::invalid_response_format(part.error().message(), text));
  return text_delta(part->item_id.value_or(SharedString()), part->delta);
}

// The event's "type": the string tag of an object (given once) or of an array; none otherwise.
std::optional<std::string_view> event_type(xjson::Value root) {
  if (root.kind() == xjson::Kind::Array) {
    if (root.size() == 0 || (*root.children().begin()).kind() != xjson::Kind::String) return std::nullopt;
    return (*root.children().begin()).string();
  }
  if (root.kind() != xjson::Kind::Object) return std::nullopt;
  std::optional<std::string_view> type;
  for (xjson::Value member : root.children()) {
    if (member.key() != "type") continue;
    if (type || member.kind() != xjson::Kind::String) return std::nullopt;
    type = member.string();
  }
  return type;
}

constexpr std::array<std::string_view, 8> kActedOn = {"response.created",          "response.output_text.delta",
                                                      "response.refusal.delta",    "response.content_part.added",
                                                      "response.output_item.done", "response.failed",
                                                      "response.incomplete",       "error"};

// Where the members the reader uses are read from: the whole text of an event, or the rest of
// it after the "type" it names first (a second "type" then fails the read).
struct WholeText {
  static constexpr bool kLogs = true;  // read on the way to the debug log, or after a failure
  std::string_view text;
  template <typename Part>
  std::optional<Part> read() const {
    auto part = xjson::from_str<Part>(text);
    return part ? std::optional<Part>(std::move(*part)) : std::nullopt;
  }
};
struct TextAfterType {
  static constexpr bool kLogs = false;  // read only while debug logging is off
  xjson::TextReader& in;
  xjson::TextReader::Mark rest;
  template <typename Part>
  std::optional<Part> read() const {
    static const std::string kType = "type";
    in.reset(rest);
    Part part{};
    if (!xjson::description_of<Part>().read_members(in, part, false, &kType, true) || !in.finish()) return std::nullopt;
    return part;
  }
};

// Reads the event for the members the reader uses alone and puts what it yields in `out` (left
// empty when it yields nothing); false when one of those members does not decode. The item is
// made in its place: a reply is mostly text deltas, and each is handed on from here.
template <typename Source>
bool act_in_part(std::string_view type, const Source& source, Yield& out) {
  if (type == "response.created") {
    auto part = source.template read<CreatedPart>();
    if (!part) return false;
    out.emplace(created(part->response.id));
    return true;
  }
  if (type == "response.output_text.delta") {
    if constexpr (!Source::kLogs) {
      auto part = source.template read<DeltaTextPart>();
      if (!part) return false;
      out.emplace(text_item(std::move(part->delta)));
    } else {
      auto part = source.template read<DeltaPart>();
      if (!part) return false;
      out.emplace(text_delta(part->item_id, part->delta));
    }
    return true;
  }
  if (type == "response.refusal.delta") {
    auto part = source.template read<RefusalDeltaPart>();
    if (!part) return false;
    out.emplace(text_delta(part->item_id.value_or(SharedString()), part->delta));
    return true;
  }
  if (type == "response.incomplete") {
    auto part = source.template read<IncompletePart>();
    if (!part) return false;
    const auto& details = part->response.incomplete_details;
    out.emplace(incomplete(details ? details->reason : std::nullopt));
    return true;
  }
  if (type == "response.content_part.added") {
    auto part = source.template read<PartAddedPart>();
    if (!part) return false;
    const ContentPart& content = part->part;
    if (content.type == "output_text") {
      if (!content.text) return false;
      out.emplace(part_added(part->item_id, *content.text));
      return true;
    }
    if (content.type == "refusal") {
      if (!content.refusal) return false;
      out.emplace(part_added(part->item_id, *content.refusal));
      return true;
    }
    return true;  // a part kind the reader does not know
  }
  if (type == "response.output_item.done") {
    auto item = source.template read<ItemTypePart>();
    if (!item) return false;
    if (item->item.type != "image_generation_call") return true;
    auto image = source.template read<ImageItemPart>();
    if (!image) return false;
    if (image->item.result) out.emplace(image_item(*image->item.result));
    return true;
  }
  if (type == "response.failed") {
    auto part = source.template read<FailedPart>();
    if (!part) return false;
    const auto& error = part->response.error;
    out.emplace(failed(error ? std::optional(error->message) : std::nullopt));
    return true;
  }
  // "error", its message at the top or nested under "error"
  if (auto part = source.template read<MessageOnly>()) {
    out.emplace(error_item(part->message.str()));
    return true;
  }
  auto nested = source.template read<NestedErrorPart>();
  if (!nested) return false;
  out.emplace(error_item(nested->error.message.str()));
  return true;
}

bool acted_on(std::string_view type) { return std::find(kActedOn.begin(), kActedOn.end(), type) != kActedOn.end(); }

// The "type" of an event that names it first, as the service writes its events, read from `in`
// at the start of its text, which then stands after it; none for any other text. The view is of
// the text itself.
std::optional<std::string_view> first_type(xjson::TextReader& in, std::string_view text) {
  std::string_view key;
  std::string_view type;
  if (!in.begin_object() || in.member(true, key) != xjson::TextReader::Step::Item || key != "type" ||
      !in.string(type) || type.data() < text.data() || type.data() >= text.data() + text.size())
    return std::nullopt;
  return type;
}

// Whether the rest of the object after its first "type" is JSON, and names no second "type".
bool rest_is_json(xjson::TextReader& in) {
  std::string_view key;
  for (;;) {
    xjson::TextReader::Step step = in.member(false, key);
    if (step == xjson::TextReader::Step::End) return in.finish();
    if (step == xjson::TextReader::Step::Fail || key == "type" || !in.skip()) return false;
  }
}

// Reads an event for the members the reader uses alone when it names its "type" first (an event
// the reader does not act on is only checked to be JSON), putting what it gives in `out`; false
// when the event is left to its whole decoding. Closes `end` only on what it reads.
bool read_used_members(std::string_view text, xresponse::ReplyEnd& end, xjson::TextScratch& scratch, Yield& out) {
  xjson::TextReader in(text, scratch);
  auto type = first_type(in, text);
  if (!type) return false;
  bool read = acted_on(*type) ? act_in_part(*type, TextAfterType{in, in.mark()}, out) : rest_is_json(in);
  if (!read) {
    out.reset();
    return false;
  }
  if (closes(*type)) end.close();
  return true;
}

// What read_event gives, put in `out`.
void read_event_into(std::string_view text, xresponse::ReplyEnd& end, xjson::TextScratch& scratch, Yield& out) {
  // What an event gives depends on the members the reader uses alone, whether the rest decodes or
  // not: unless the event is to be logged whole, those are all that is read of it.
  if (!xlog::enabled(xlog::Level::Debug) && read_used_members(text, end, scratch, out)) return;
  out = read_event_whole(text, end);
}

}  // namespace

std::optional<Item> read_event_whole(std::string_view text, xresponse::ReplyEnd& end) {
  auto event = decode_event(text);
  if (event) {
    if (closes(*event)) end.close();
    return act(*event, text);
  }
  // The event does not decode: the reader may still use some of its members.
  auto doc = xjson::parse(text);
  if (!doc) return tl::unexpected(xresponse::invalid_response_format(doc.error().message(), text));

  auto type = event_type(doc->root());
  if (!type) return tl::unexpected(xresponse::invalid_response_format(event.error().message(), text));
  if (closes(*type)) end.close();
  if (!acted_on(*type)) {
    XLOG_DEBUG(kLineTarget, "Skipped an event the reader does not use, error={}, string={}",
               quoted(event.error().message()), quoted(vara::truncate_with_ellipsis(text, 512)));
    return std::nullopt;
  }
  if (Yield partly; act_in_part(*type, WholeText{text}, partly)) {
    XLOG_DEBUG(kLineTarget, "Read the used members of an event that did not decode whole, error={}",
               quoted(event.error().message()));
    return partly;
  }
  return tl::unexpected(xresponse::invalid_response_format(event.error().message(), text));
}

std::optional<Item> read_event(std::string_view text, xresponse::ReplyEnd& end, xjson::TextScratch& scratch) {
  Yield out;
  read_event_into(text, end, scratch, out);
  return out;
}

std::optional<Item> read_event(std::string_view text, xresponse::ReplyEnd& end) {
  xjson::TextScratch scratch;
  return read_event(text, end, scratch);
}

std::optional<Item> read_event(std::string_view text) {
  xresponse::ReplyEnd end;
  return read_event(text, end);
}

xresponse::Poll<Item> ResponseStreamDecoder::next() {
  Yield item;
  for (;;) {
    auto line = lines_.next();
    if (line.is_pending()) return xresponse::Poll<Item>::pending();
    if (line.is_end()) {
      if (auto error = end_.error(lines_.saw_stream(), lines_.read_failed(), lines_.preamble()))
        return xresponse::Poll<Item>::ready(tl::unexpected(std::move(*error)));
      return xresponse::Poll<Item>::end();
    }
    if (!line.value()) return xresponse::Poll<Item>::ready(tl::unexpected(std::move(line.value()).error()));
    read_event_into(*line.value(), end_, scratch_, item);
    if (item) return xresponse::Poll<Item>::ready(std::move(*item));
  }
}

language_model::LanguageModelResponseStream open_ai_responses_stream(http_client::HttpBody body, std::uint16_t status) {
  return language_model::body_response_stream(std::move(body), ResponseStreamDecoder(status));
}

}  // namespace ai::provider::open_ai::responses_api
