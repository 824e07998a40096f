/*
 * Turns the Kling AI request variant and error record into JSON or debug text by passing the held
 * record to xjson.
 */
#include "ai/provider/kling_ai/video_model/records.h"

namespace ai::provider::kling_ai {

std::string to_json(const KlingVideoRequest& request) {
  return std::visit([](const auto& inner) { return xjson::to_string(inner); },
                    static_cast<const KlingVideoRequest::variant&>(request));
}

std::string debug_text(const KlingVideoRequest& request) {
  const auto& variant = static_cast<const KlingVideoRequest::variant&>(request);
  // Indexed by the variant's position, so the names must follow the order of its alternatives.
  static constexpr const char* kKinds[] = {"TextToVideo", "ImageToVideo", "MotionControl"};
  std::string out = kKinds[variant.index()];
  out += "(";
  out += std::visit([](const auto& inner) { return xjson::debug_text(inner); }, variant);
  out += ")";
  return out;
}

std::string ResponseError::debug() const { return xjson::debug_text(*this); }

}  // namespace ai::provider::kling_ai
