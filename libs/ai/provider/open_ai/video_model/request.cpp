/*
 * Turns the general video request into OpenAI's create body by looking its texts up in fixed
 * tables. The model id has to be found, or the whole conversion fails. A duration or aspect ratio
 * that is not in its table leaves the matching field empty, and the conversion still succeeds.
 */
#include "ai/provider/open_ai/video_model/request.h"

#include <array>
#include <utility>

#include "ai/media/exchange.h"
#include "xlog/log/log.h"

namespace ai::provider::open_ai {

namespace {
constexpr const char* kTarget = "ai::provider::open_ai::video_model::request";

// The value whose wire text is exactly `text`, if any.
template <typename E, std::size_t N>
std::optional<E> lookup(const std::array<std::pair<std::string_view, E>, N>& table, std::string_view text) {
  // The whole text is compared, so "sora-2" does not match the entry "sora-2-pro", and the order
  // of a table does not matter.
  for (const auto& [wire, value] : table)
    if (wire == text) return value;
  return std::nullopt;
}

// These texts repeat the ones in the header's Describe specializations, so a change to either has
// to be made in both.
constexpr std::array<std::pair<std::string_view, VideoModel>, 5> kModels{{
    {"sora-2", VideoModel::SoraTwo},
    {"sora-2-pro", VideoModel::SoraTwoPro},
    {"sora-2-2025-10-06", VideoModel::SoraTwo20251006},
    {"sora-2-pro-2025-10-06", VideoModel::SoraTwoPro20251006},
    {"sora-2-2025-12-08", VideoModel::SoraTwo20251208},
}};
constexpr std::array<std::pair<std::string_view, VideoSeconds>, 3> kSeconds{
    {{"4", VideoSeconds::Four}, {"8", VideoSeconds::Eight}, {"12", VideoSeconds::Twelve}}};
constexpr std::array<std::pair<std::string_view, VideoSize>, 4> kSizes{{
    {"720x1280", VideoSize::Portrait720},
    {"1280x720", VideoSize::Landscape720},
    {"1024x1792", VideoSize::Portrait1024},
    {"1792x1024", VideoSize::Landscape1792},
}};

template <typename E>
std::string debug_optional(const std::optional<E>& value) {
  return value ? "Some(" + xjson::debug_text(*value) + ")" : std::string("None");
}
}  // namespace

vara::Result<VideoRequest> video_request_from(const video_model::VideoModelRequest& request) {
  auto model = lookup(kModels, request.model_id.view());
  if (!model) return vara::fail("model id should be valid");
  VideoRequest out;
  out.prompt = media::content_prompt(request.content);
  out.model = *model;
  // A duration of "8" gives Eight, while "5" is not listed and leaves seconds empty, just as if no
  // duration had been given.
  if (request.duration) out.seconds = lookup(kSeconds, *request.duration);
  if (request.aspect_ratio) out.size = lookup(kSizes, *request.aspect_ratio);
  XLOG_DEBUG(kTarget, "model={}", xjson::debug_text(out.model));
  XLOG_DEBUG(kTarget, "seconds={}", debug_optional(out.seconds));
  XLOG_DEBUG(kTarget, "size={}", debug_optional(out.size));
  return out;
}

}  // namespace ai::provider::open_ai
