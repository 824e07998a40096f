// The OpenAI video create body: the prompt, one of the known Sora models, and the length and
// frame size when the request names one of the accepted values. An unknown model id is an
// error rather than a silent switch to another model the user did not choose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ai/video_model/types.h"
#include "vara/error/error.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai {

enum class VideoModel : std::uint8_t { SoraTwo, SoraTwoPro, SoraTwo20251006, SoraTwoPro20251006, SoraTwo20251208 };
enum class VideoSeconds : std::uint8_t { Four, Eight, Twelve };
enum class VideoSize : std::uint8_t { Portrait720, Landscape720, Portrait1024, Landscape1792 };

struct VideoRequest {
  std::string prompt;
  VideoModel model = VideoModel::SoraTwo;
  std::optional<VideoSeconds> seconds;
  std::optional<VideoSize> size;
};

// Fails with "model id should be valid" for an id that is not one of the five models.
vara::Result<VideoRequest> video_request_from(const video_model::VideoModelRequest& request);

}  // namespace ai::provider::open_ai

template <>
struct xjson::Describe<ai::provider::open_ai::VideoModel> {
  static auto description() {
    using E = ai::provider::open_ai::VideoModel;
    return enumeration<E>("Model", {{E::SoraTwo, "sora-2"},
                                    {E::SoraTwoPro, "sora-2-pro"},
                                    {E::SoraTwo20251006, "sora-2-2025-10-06"},
                                    {E::SoraTwoPro20251006, "sora-2-pro-2025-10-06"},
                                    {E::SoraTwo20251208, "sora-2-2025-12-08"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::VideoSeconds> {
  static auto description() {
    using E = ai::provider::open_ai::VideoSeconds;
    return enumeration<E>("Seconds", {{E::Four, "4"}, {E::Eight, "8"}, {E::Twelve, "12"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::VideoSize> {
  static auto description() {
    using E = ai::provider::open_ai::VideoSize;
    return enumeration<E>("Size", {{E::Portrait720, "720x1280"},
                                   {E::Landscape720, "1280x720"},
                                   {E::Portrait1024, "1024x1792"},
                                   {E::Landscape1792, "1792x1024"}});
  }
};
template <>
struct xjson::Describe<ai::provider::open_ai::VideoRequest> {
  static auto description() {
    using R = ai::provider::open_ai::VideoRequest;
    return record<R>("Request", field("prompt", &R::prompt), field("model", &R::model), field("seconds", &R::seconds),
                     field("size", &R::size));
  }
};
