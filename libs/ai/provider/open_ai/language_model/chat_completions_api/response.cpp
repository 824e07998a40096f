/*
 * Turns one streamed value into a chunk or an error by two routes: `read` goes straight from the
 * text and knows only chunks, `decode` works on a parsed value and tries both forms.
 */
#include "ai/provider/open_ai/language_model/chat_completions_api/response.h"

namespace ai::provider::open_ai::chat_completions_api {

bool ResponseStreamDescription::decode(xjson::Value value, ResponseStream& out, xjson::DecodeContext& cx) const {
  if (value.kind() == xjson::Kind::Object) {
    // Errors of a form that did not fit are dropped: only "neither" is reported.
    xjson::DecodeContext scratch;
    // Filled as a local and moved out on success, so a failed attempt leaves `out` as it was.
    Ok chunk;
    if (xjson::Codec<Ok>::decode(value, chunk, scratch)) {
      out = std::move(chunk);
      return true;
    }
    xjson::DecodeContext second;
    Err error;
    if (xjson::Codec<Err>::decode(value, error, second)) {
      out = std::move(error);
      return true;
    }
  }
  return cx.fail(value, "data did not match any variant of untagged enum ResponseStream");
}

bool ResponseStreamDescription::read(xjson::TextReader& in, ResponseStream& out) const {
  if (in.peek() != '{') return false;
  Ok chunk;
  if (!xjson::read_value(in, chunk)) return false;
  out = std::move(chunk);
  return true;
}

void ResponseStreamDescription::debug(const ResponseStream& value, std::string& out) const {
  // The cast hands std::visit the std::variant base, and each form is then printed by its own
  // codec.
  std::visit([&](const auto& form) { xjson::Codec<std::remove_cvref_t<decltype(form)>>::debug(form, out); },
             static_cast<const ResponseStream::variant&>(value));
}

}  // namespace ai::provider::open_ai::chat_completions_api
