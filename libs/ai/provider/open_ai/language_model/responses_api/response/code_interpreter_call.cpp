/*
 * Renders an optional image result for diagnostics by appending to the caller's string, cutting
 * the text to 8 characters so a long base64 payload doesn't flood the output.
 */
#include "ai/provider/open_ai/language_model/responses_api/response/code_interpreter_call.h"

#include "vara/text/text.h"

namespace ai::provider::open_ai::responses_api {

void debug_image_result(const std::optional<SharedString>& result, std::string& out) {
  // Only a missing value gives None; a present but empty string still takes the Some branch.
  if (!result) {
    out += "None";
    return;
  }
  // The wrapper is appended in pieces around the quoted text, so whatever out already held is
  // kept.
  out += "Some(";
  xjson::append_debug_quoted(out, vara::truncate_with_ellipsis(*result, 8));
  out += ")";
}

}  // namespace ai::provider::open_ai::responses_api
