/*
 * Writes video requests and job states as text for debug logs, with quoted, escaped strings so
 * that a value cannot be confused with the text around it. Both public functions build one string
 * from left to right, and optional members share a helper.
 */
#include "ai/video_model/types.h"

#include "ai/language_model/request.h"
#include "xjson/xjson.h"

namespace ai::video_model {

namespace {
// An unset value and an empty one stay distinct: no duration gives None, an empty one gives
// Some("").
void append_optional(std::string& out, const std::optional<std::string>& value) {
  if (!value) {
    out += "None";
    return;
  }
  out += "Some(";
  xjson::append_debug_quoted(out, *value);
  out += ")";
}
}  // namespace

std::string debug_text(const VideoModelRequest& request) {
  std::string out = "Request { model_id: ";
  xjson::append_debug_quoted(out, request.model_id.view());
  out += ", content: " + language_model::debug_text(request.content);
  out += ", duration: ";
  append_optional(out, request.duration);
  out += ", aspect_ratio: ";
  append_optional(out, request.aspect_ratio);
  out += " }";
  return out;
}

// Errored is the only state with data, so std::get is reached only after the three others are
// ruled out.
std::string debug_text(const AsyncStatus& status) {
  if (std::holds_alternative<AsyncStatus::Ready>(status.value)) return "Ready";
  if (std::holds_alternative<AsyncStatus::Awaiting>(status.value)) return "Awaiting";
  if (std::holds_alternative<AsyncStatus::Succeeded>(status.value)) return "Succeeded";
  std::string out = "Errored(";
  xjson::append_debug_quoted(out, std::get<AsyncStatus::Errored>(status.value).message.view());
  out += ")";
  return out;
}

}  // namespace ai::video_model
