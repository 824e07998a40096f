#include "headless/components/video_player/styled_video_player.h"

#include "headless/components/xhelper/keyed_renderer.h"

namespace headless::video_player {

namespace {

// The names are the sets' static type names.
dore::ElementId element_name(std::string_view name) {
  return dore::ElementId::name(dore::SharedString::from_static(name));
}

}  // namespace

dore::Pixels control_icon_size(const button::ButtonSettings& settings, const theme::Theme& theme) {
  return theme.font_sizes[settings.size >= 3 ? 4 : settings.size];
}

button::Button control_button(const ControlLook& look, PlayerControl control, const theme::Theme& theme,
                              vara::SourceLocation at) {
  button::Button record(dore::ElementId::code_location(at));
  record.settings = look.settings;
  return look.control(std::move(record), control, control_icon_size(look.settings, theme), theme);
}

StyledPlayerLayout request_styled_layout(StyledPlayerParts parts, std::string_view name, const ControlLook& look,
                                         dore::Window& window, dore::App& app) {
  dore::WeakEntity<VideoPlayerRenderer> renderer =
      parts.renderer ? *parts.renderer
                     : keyed_renderer<VideoPlayerRenderer>(parts.id, window, [&](const dore::UniqueElementId&) {
                         return app.new_entity<VideoPlayerRenderer>(VideoPlayerRenderer{});
                       }).downgrade();
  return window.with_element_id(element_name(name), [&](std::optional<dore::UniqueElementId>) {
    const theme::Theme& theme = theme::Theme::global(app);
    VideoPlayer player = VideoPlayer(parts.id)
                             .play_control(control_button(look, PlayerControl::Play, theme, vara::SourceLocation::current()))
                             .pause_control(control_button(look, PlayerControl::Pause, theme, vara::SourceLocation::current()))
                             .video_url(std::move(parts.video_url))
                             .renderer(std::move(renderer))
                             .base(parts.base ? std::move(*parts.base) : dore::div());
    dore::AnyElement inner = dore::into_any_element(std::move(player));
    dore::LayoutNodeId layout = inner.request_layout(window, app);
    return StyledPlayerLayout{layout, std::move(inner)};
  });
}

void under_name(std::string_view name, dore::Window& window, const std::function<void()>& phase) {
  window.with_element_id(element_name(name), [&](std::optional<dore::UniqueElementId>) { phase(); });
}

}  // namespace headless::video_player
