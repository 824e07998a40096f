#include "headless/components/video_player/video_player.h"

#include <algorithm>
#include <chrono>

#include "dore/app/async_app.h"
#include "dore/element/view.h"
#include "dore/window/window.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "headless/components/xhelper/saturating.h"
#include "theme/theme/theme.h"
#include "video/engine/media_engine_video.h"
#include "xlog/log/log.h"

namespace headless::video_player {
namespace {

constexpr const char* kTarget = "headless::components::video_player::xrenderer";
using dore::Pixels;

scheduler::Task<void> hide_overlay_after(dore::AsyncApp cx, dore::WeakEntity<VideoPlayerRenderer> renderer) {
  co_await cx.background_executor().timer(std::chrono::seconds(2));
  (void)cx.update([&](dore::App& app) {
    if (auto strong = renderer.upgrade()) {
      app.update(*strong, [](VideoPlayerRenderer& r, dore::Context<VideoPlayerRenderer>& cx) {
        r.is_control_overlay_visible = false;
        cx.notify();
      });
    }
  });
}

// The video's picture, fitted into the player's box and uploaded when it changed.
class VideoSurface {
 public:
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  explicit VideoSurface(dore::Entity<VideoPlayerRenderer> renderer) : renderer_(std::move(renderer)) {}

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App&) {
    dore::Style style;
    style.size = {dore::Length::fraction_of(1.0f), dore::Length::fraction_of(1.0f)};
    return {window.request_layout(style, {}), {}};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels>, RequestLayoutState&,
                         dore::Window&, dore::App&) {
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels> bounds, RequestLayoutState&,
             PrepaintState&, dore::Window& window, dore::App& app) {
    app.update(renderer_,
               [&](VideoPlayerRenderer& r, dore::Context<VideoPlayerRenderer>&) { paint_frame(r, bounds, window); });
  }

 private:
  static void paint_frame(VideoPlayerRenderer& r, dore::Bounds<Pixels> bounds, dore::Window& window) {
    if (!r.video) return;
    std::optional<video::VideoFrame> frame = r.video->current_frame();
    if (!frame) {
      // Wait for the first picture, unless none will ever come.
      if (!r.video->shows_no_picture()) window.request_animation_frame();
      return;
    }
    dore::Size<std::int32_t> frame_size{static_cast<std::int32_t>(frame->width),
                                        static_cast<std::int32_t>(frame->height)};
    if (!r.texture || !(r.texture->size() == frame_size)) {
      auto made = window.platform_window().create_surface_texture(frame_size);
      if (!made) {
        XLOG_ERROR(kTarget, "surface_error={}", made.error());
        return;
      }
      r.texture = std::move(*made);
      r.uploaded_sequence = 0;
    }
    if (frame->sequence != r.uploaded_sequence) {
      const video::VideoPicture& picture = *frame->picture;
      if (auto uploaded = r.texture->upload({frame_size, picture.luma, picture.chroma}); !uploaded) {
        XLOG_ERROR(kTarget, "transfer_video_frame_error={}", uploaded.error());
        // Textures of a replaced device are made anew at the next frame.
        r.texture.reset();
        window.request_animation_frame();
        return;
      }
      r.uploaded_sequence = frame->sequence;
    }
    dore::Size<float> picture{static_cast<float>(frame->width), static_cast<float>(frame->height)};
    if (auto native = r.video->natural_size()) {
      picture = {static_cast<float>(saturating_i32(native->first)), static_cast<float>(saturating_i32(native->second))};
    }
    dore::Bounds<Pixels> fitted = contain(bounds, picture);
    window.paint_surface(fitted, *r.texture, frame->is_hd);
    // One more frame after the video stops, so that the render that drew it playing is redone
    // and the play control comes back.
    if (r.video->is_playing() || frame->picture_pending || r.is_playing) window.request_animation_frame();
  }

  dore::Entity<VideoPlayerRenderer> renderer_;
};

}  // namespace

dore::Bounds<Pixels> contain(dore::Bounds<Pixels> bounds, dore::Size<float> picture) {
  if (!(picture.width > 0) || !(picture.height > 0)) return {bounds.origin, {}};
  float scale = std::min(bounds.size.width.value / picture.width, bounds.size.height.value / picture.height);
  dore::Size<Pixels> size{Pixels{picture.width * scale}, Pixels{picture.height * scale}};
  return {{bounds.origin.x + (bounds.size.width - size.width) * 0.5f,
           bounds.origin.y + (bounds.size.height - size.height) * 0.5f},
          size};
}

VideoPlayerRenderer::~VideoPlayerRenderer() {
  if (video) {
    XLOG_DEBUG(kTarget, "is_playing={}", is_playing);
    video->pause();
  }
}

void VideoPlayerRenderer::sync_video(dore::App&) {
  const std::optional<std::string>& url = props->video_url;
  if (video && url != current_url) {
    XLOG_DEBUG(kTarget, "video_url={}", current_url.value_or("None"));
    XLOG_DEBUG(kTarget, "new_video_url={}", url.value_or("None"));
    video.reset();
    texture.reset();
    is_playing = false;
    current_url.reset();
  }
  if (failed_url && url != failed_url) failed_url.reset();
  if (video || !url || url == failed_url) return;
  XLOG_DEBUG(kTarget, "video_url={}", *url);
  auto opened = video::MediaEngineVideo::create(*url);
  if (!opened) {
    XLOG_ERROR(kTarget, "error={}", opened.error());
    failed_url = url;
    return;
  }
  video = std::move(*opened);
  current_url = url;
}

void VideoPlayerRenderer::toggle() {
  if (!video) return;
  video::PlaybackStatus status = video->status();
  XLOG_DEBUG(kTarget, "playback_state={}", video::status_name(status));
  switch (status) {
    case video::PlaybackStatus::Stopped:
      video->seek(0.0);
      video->play();
      is_playing = true;
      break;
    case video::PlaybackStatus::Playing:
      video->pause();
      is_playing = false;
      break;
    case video::PlaybackStatus::Paused:
      video->play();
      is_playing = true;
      break;
  }
  XLOG_DEBUG(kTarget, "is_playing={}", is_playing);
}

dore::AnyElement VideoPlayerRenderer::render(dore::Window&, dore::Context<VideoPlayerRenderer>& cx) {
  dore::App& app = cx.app();
  if (video) {
    video::PlaybackStatus status = video->status();
    XLOG_DEBUG(kTarget, "playback_state={}", video::status_name(status));
    is_playing = status == video::PlaybackStatus::Playing;
  }
  std::optional<button::Button> play = props ? std::move(props->play_control) : std::nullopt;
  std::optional<button::Button> pause = props ? std::move(props->pause_control) : std::nullopt;
  XLOG_DEBUG(kTarget, "is_playing={}", is_playing);
  XLOG_DEBUG(kTarget, "is_control_overlay_visible={}", is_control_overlay_visible);

  dore::Div root = props && props->base ? std::move(*props->base) : dore::div();
  if (props) props->base.reset();
  root.style().position = dore::Position::Relative;
  root.style().overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
  if (video) {
    root = std::move(root).child(VideoSurface(*cx.entity()));
  } else {
    dore::Div placeholder;
    if (const theme::Theme* theme = app.try_global<theme::Theme>()) {
      placeholder.style().background = dore::Background{theme->muted_scale().solid.step(6)};
    }
    root = std::move(root).child(std::move(placeholder));
  }
  dore::WeakEntity<VideoPlayerRenderer> weak = cx.weak_entity();
  root = std::move(root).on_mouse<dore::MouseMoveEvent>([weak](const dore::MouseMoveEvent&, dore::ListenerPhase phase,
                                                               const dore::Hitbox& hitbox, dore::Window& window,
                                                               dore::App& app) {
    if (phase != dore::ListenerPhase::Bubble || !hitbox.is_hovered(window)) return;
    auto renderer = weak.upgrade();
    if (!renderer) return;
    app.update(*renderer, [&](VideoPlayerRenderer& r, dore::Context<VideoPlayerRenderer>& cx) {
      r.is_control_overlay_visible = true;
      r.hide_task = app.spawn([weak](dore::AsyncApp async) { return hide_overlay_after(std::move(async), weak); });
      cx.notify();
    });
  });

  std::optional<button::Button>& chosen = is_playing ? pause : play;
  if ((!is_playing || is_control_overlay_visible) && chosen) {
    dore::Div& inner = chosen->inner();
    inner = std::move(inner).on_click([weak](const dore::ClickEvent&, dore::Window&, dore::App& app) {
      if (auto renderer = weak.upgrade()) {
        app.update(*renderer, [](VideoPlayerRenderer& r, dore::Context<VideoPlayerRenderer>& cx) {
          r.toggle();
          cx.notify();
        });
      }
    });
    dore::Div overlay;
    dore::StyleRefinement& style = overlay.style();
    style.position = dore::Position::Absolute;
    style.inset.top = style.inset.right = style.inset.bottom = style.inset.left = dore::Length::pixels(0);
    style.display = dore::Display::Flex;
    style.align_items = dore::AlignItems::Center;
    style.justify_content = dore::AlignContent::Center;
    root = std::move(root).child(std::move(overlay).child(std::move(*chosen)));
  }
  return dore::into_any_element(std::move(root));
}

dore::AnyElement VideoPlayer::render(dore::Window& window, dore::App& app) {
  std::optional<dore::Entity<VideoPlayerRenderer>> renderer;
  if (renderer_) {
    renderer = renderer_->upgrade();
    if (!renderer) return dore::into_any_element(dore::div());
  } else {
    renderer = keyed_renderer<VideoPlayerRenderer>(id_, window, [&](const dore::UniqueElementId&) {
      return app.new_entity<VideoPlayerRenderer>(VideoPlayerRenderer{});
    });
  }
  app.update(*renderer, [&](VideoPlayerRenderer& r, dore::Context<VideoPlayerRenderer>&) {
    r.props = std::move(props_);
    r.sync_video(app);
  });
  return dore::AnyView::from(*renderer).into_any_element();
}

}  // namespace headless::video_player
