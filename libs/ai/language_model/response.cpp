/*
 * Forwards a reply's items from its source until the source first gives none, and renders a single
 * item as debug text.
 */
#include "ai/language_model/response.h"

#include "ai/language_model/request.h"
#include "xjson/describe/codec.h"

namespace ai::language_model {

scheduler::Task<std::optional<LanguageModelResponseStream::Item>> LanguageModelResponseStream::next() {
  if (ended_) co_return std::nullopt;
  auto item = co_await source_->next();
  // Only an empty optional marks the end; an item holding an error is present and leaves the
  // stream open. Once set, the source is not asked again.
  if (!item) ended_ = true;
  co_return item;
}

std::string debug_text(const LanguageModelResponse& response) {
  std::string out = "Response { provider_message_id: ";
  if (response.provider_message_id) {
    out += "Some(";
    xjson::append_debug_quoted(out, response.provider_message_id->view());
    out += ")";
  } else {
    out += "None";
  }
  out += ", content: ";
  out += response.content ? "Some(" + debug_text(*response.content) + ")" : std::string("None");
  out += " }";
  return out;
}

}  // namespace ai::language_model
