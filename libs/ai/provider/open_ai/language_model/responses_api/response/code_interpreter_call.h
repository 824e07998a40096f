// The hosted code interpreter's and image generator's output items: a run of code in a
// container with its log and image outputs, and one image generation with its base64 result.
// The result is shown shortened to 8 characters in diagnostic texts.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

struct CodeInterpreterLogs {
  SharedString logs;
  bool operator==(const CodeInterpreterLogs&) const = default;
};
struct CodeInterpreterImage {
  SharedString url;
  bool operator==(const CodeInterpreterImage&) const = default;
};
// "logs", "image".
struct CodeInterpreterOutput : std::variant<CodeInterpreterLogs, CodeInterpreterImage> {
  using variant::variant;
};

// One run of code, tied to its container by container_id. Outputs keep their order in the vector,
// and logs and images may be mixed in it.
struct CodeInterpreterCall {
  SharedString id;
  // Optional, so a call without code stays distinct from one whose code is an empty string.
  std::optional<SharedString> code;
  SharedString container_id;
  // Two levels of emptiness: nullopt means no outputs were given, while an engaged empty vector
  // means an empty list. The defaulted comparison treats the two as different.
  std::optional<std::vector<CodeInterpreterOutput>> outputs;
  CodeInterpreterCallStatus status = CodeInterpreterCallStatus::Completed;
  bool operator==(const CodeInterpreterCall&) const = default;
};

// Only id and status always hold a value; the image and the settings that describe it are
// optional, so check result before decoding it.
struct ImageGenerationCall {
  SharedString id;
  // The initializer is needed because value 0 of this enum is InProgress.
  ImageGenerationCallStatus status = ImageGenerationCallStatus::Completed;
  std::optional<SharedString> result;  // the image, base64
  std::optional<SharedString> revised_prompt;
  std::optional<ImageSize> size;
  std::optional<ImageOutputFormat> output_format;
  std::optional<ImageQuality> quality;
  bool operator==(const ImageGenerationCall&) const = default;
};

// Some("<first 8 characters>...") or None.
void debug_image_result(const std::optional<SharedString>& result, std::string& out);

// The record is named "Logs" rather than after the C++ type, and is tied to its union by the name
// "CodeInterpreterOutput", which must match the name given to tagged_union below.
inline auto xjson_description(const CodeInterpreterLogs*) {
  return xjson::record<CodeInterpreterLogs>("Logs", xjson::field("logs", &CodeInterpreterLogs::logs))
      .variant_of("CodeInterpreterOutput");
}
inline auto xjson_description(const CodeInterpreterImage*) {
  return xjson::record<CodeInterpreterImage>("Image", xjson::field("url", &CodeInterpreterImage::url))
      .variant_of("CodeInterpreterOutput");
}
// The first name belongs to CodeInterpreterLogs and the second to CodeInterpreterImage, matched by
// position with the variant's alternatives. A new alternative needs its name at the same index.
inline auto xjson_description(const CodeInterpreterOutput*) {
  return xjson::tagged_union<CodeInterpreterOutput>("CodeInterpreterOutput", "type", {"logs", "image"});
}
// Of the two optional fields, both code and outputs are marked null_when_absent, so a missing
// value is represented by an explicit null instead of being treated like an ordinary optional
// field.
inline auto xjson_description(const CodeInterpreterCall*) {
  using R = CodeInterpreterCall;
  return xjson::record<R>("CodeInterpreterCall", xjson::field("id", &R::id),
                          xjson::field("code", &R::code).null_when_absent(),
                          xjson::field("container_id", &R::container_id),
                          xjson::field("outputs", &R::outputs).null_when_absent(), xjson::field("status", &R::status));
}
// Here only quality is marked null_when_absent; the other optional fields are not, so don't assume
// one rule for the whole record. The debug_image_result hook changes only how result appears in
// diagnostic text, and the field itself keeps the full base64 string.
inline auto xjson_description(const ImageGenerationCall*) {
  using R = ImageGenerationCall;
  return xjson::record<R>("ImageGenerationCall", xjson::field("id", &R::id), xjson::field("status", &R::status),
                          xjson::field("result", &R::result).debug_with(debug_image_result),
                          xjson::field("revised_prompt", &R::revised_prompt), xjson::field("size", &R::size),
                          xjson::field("output_format", &R::output_format),
                          xjson::field("quality", &R::quality).null_when_absent());
}

}  // namespace ai::provider::open_ai::responses_api
