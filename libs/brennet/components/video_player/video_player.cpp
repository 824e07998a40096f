#include "brennet/components/video_player/video_player.h"

#include "brennet/components/button/button.h"
#include "brennet/components/icon/icon.h"
#include "headless/components/xhelper/keyed_renderer.h"

namespace brennet::video_player {

namespace {

using headless::video_player::VideoPlayerRenderer;

headless::button::Button control(std::string_view icon, const theme::Theme& theme, vara::SourceLocation at) {
  headless::button::Button record(dore::ElementId::code_location(at));
  record.settings.size = 3;
  record.settings.radius = theme::Radius::of(theme::RadiusKind::Full);
  record.settings.color_variant = theme::ColorVariant::Primary;
  record.settings.variant = headless::button::ButtonVariant::Solid;
  return button::render(icon::button_with_icon_child(std::move(record), icon), theme);
}

dore::ElementId own_name() { return dore::ElementId::name(dore::SharedString::from_static(VideoPlayer::kTypeName)); }

}  // namespace

headless::button::Button play_button(const theme::Theme& theme, vara::SourceLocation at) {
  return control("Play", theme, at);
}

headless::button::Button pause_button(const theme::Theme& theme, vara::SourceLocation at) {
  return control("Pause", theme, at);
}

std::pair<dore::LayoutNodeId, VideoPlayer::RequestLayoutState> VideoPlayer::request_layout(
    const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App& app) {
  dore::WeakEntity<VideoPlayerRenderer> renderer =
      renderer_ ? *renderer_
                : headless::keyed_renderer<VideoPlayerRenderer>(id_, window, [&](const dore::UniqueElementId&) {
                    return app.new_entity<VideoPlayerRenderer>(VideoPlayerRenderer{});
                  }).downgrade();
  return window.with_element_id(own_name(), [&](std::optional<dore::UniqueElementId>) {
    const theme::Theme& theme = theme::Theme::global(app);
    headless::video_player::VideoPlayer player = headless::video_player::VideoPlayer(id_)
                                                     .play_control(play_button(theme))
                                                     .pause_control(pause_button(theme))
                                                     .video_url(std::move(video_url_))
                                                     .renderer(std::move(renderer))
                                                     .base(base_ ? std::move(*base_) : dore::div());
    dore::AnyElement inner = dore::into_any_element(std::move(player));
    dore::LayoutNodeId layout = inner.request_layout(window, app);
    return std::pair{layout, RequestLayoutState(std::move(inner))};
  });
}

VideoPlayer::PrepaintState VideoPlayer::prepaint(const std::optional<dore::UniqueElementId>&,
                                                 dore::Bounds<dore::Pixels>, RequestLayoutState& inner,
                                                 dore::Window& window, dore::App& app) {
  window.with_element_id(own_name(), [&](std::optional<dore::UniqueElementId>) { inner->prepaint(window, app); });
  return {};
}

void VideoPlayer::paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                        RequestLayoutState& inner, PrepaintState&, dore::Window& window, dore::App& app) {
  window.with_element_id(own_name(), [&](std::optional<dore::UniqueElementId>) { inner->paint(window, app); });
}

}  // namespace brennet::video_player
