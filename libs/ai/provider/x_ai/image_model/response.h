// The reply of xAI's image generations endpoint: one URL per image, each with an optional
// revised prompt. Unknown members are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xjson/xjson.h"

namespace ai::provider::x_ai {

// "grok-2-image-1212", "grok-imagine-image", "grok-imagine-image-pro".
bool is_image_model(std::string_view id);

struct Image {
  std::optional<std::string> revised_prompt;
  std::string url;
};

struct ImageResponse {
  std::optional<std::uint64_t> created;
  std::vector<Image> data;
};

}  // namespace ai::provider::x_ai

template <>
struct xjson::Describe<ai::provider::x_ai::Image> {
  static auto description() {
    using R = ai::provider::x_ai::Image;
    return record<R>("Image", field("revised_prompt", &R::revised_prompt), field("url", &R::url));
  }
};
template <>
struct xjson::Describe<ai::provider::x_ai::ImageResponse> {
  static auto description() {
    using R = ai::provider::x_ai::ImageResponse;
    return record<R>("Response", field("created", &R::created), field("data", &R::data));
  }
};
