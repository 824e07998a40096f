// What the two styled video players share: each frame the element gives the unstyled player
// (video_player.h) its play and pause buttons in the set's look and lays the player out in its
// place. Decoding, the picture, the play state and which button shows are the unstyled player's.
//
// A control is a button of the set's settings (both sets: size 3, 40 px at scaling 1, fully
// round) with an id of its own (the code location of its building call, so a press on one never
// shows on the other) holding the set's icon at the text size of such a button (20 px at scaling
// 1). The player's renderer is kept under the player's id in the enclosing scope, not below the
// element's own name, so that a switch of the styled set keeps the position and the play state.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dore/div/div.h"
#include "dore/svg/svg_element.h"
#include "headless/components/button/button.h"
#include "headless/components/video_player/video_player.h"
#include "theme/theme/theme.h"
#include "vara/source_location/source_location.h"

namespace headless::video_player {

enum class PlayerControl : std::uint8_t { Play, Pause };

// A styled set's look of the two controls.
struct ControlLook {
  button::ButtonSettings settings;
  // The set's button of the control: the record (its id and `settings` set) given the set's icon
  // of the control at `icon_size` and the set's button look.
  button::Button (*control)(button::Button record, PlayerControl control, dore::Pixels icon_size,
                            const theme::Theme& theme);
};

// The text size of a button of `settings`, at which its icon is drawn (size 3 takes font size
// step 5).
dore::Pixels control_icon_size(const button::ButtonSettings& settings, const theme::Theme& theme);

// The control, with the id of `at`.
button::Button control_button(const ControlLook& look, PlayerControl control, const theme::Theme& theme,
                              vara::SourceLocation at);

// What the element holds until it is laid out.
struct StyledPlayerParts {
  dore::ElementId id;
  std::optional<dore::Div> base;
  std::optional<std::string> video_url;
  std::optional<dore::WeakEntity<VideoPlayerRenderer>> renderer;
};

using StyledPlayerLayout = std::pair<dore::LayoutNodeId, std::optional<dore::AnyElement>>;
// The unstyled player with the look's controls, laid out under the element id `name` (a static
// string).
StyledPlayerLayout request_styled_layout(StyledPlayerParts parts, std::string_view name, const ControlLook& look,
                                         dore::Window& window, dore::App& app);
// Runs `phase` under the element id `name`, a static string.
void under_name(std::string_view name, dore::Window& window, const std::function<void()>& phase);

// The styled video player element of a set. `Look` provides `static constexpr std::string_view
// kTypeName` and `static ControlLook controls()`.
template <typename Look>
class StyledVideoPlayer {
 public:
  static constexpr std::string_view kTypeName = Look::kTypeName;
  using RequestLayoutState = std::optional<dore::AnyElement>;
  using PrepaintState = std::monostate;

  explicit StyledVideoPlayer(dore::ElementId id) : parts_{std::move(id), {}, {}, {}} {}

  static button::Button play_button(const theme::Theme& theme,
                                    vara::SourceLocation at = vara::SourceLocation::current()) {
    return control_button(Look::controls(), PlayerControl::Play, theme, at);
  }
  static button::Button pause_button(const theme::Theme& theme,
                                     vara::SourceLocation at = vara::SourceLocation::current()) {
    return control_button(Look::controls(), PlayerControl::Pause, theme, at);
  }

  StyledVideoPlayer&& base(dore::Div div) && {
    parts_.base = std::move(div);
    return std::move(*this);
  }
  StyledVideoPlayer&& video_url(std::optional<std::string> url) && {
    parts_.video_url = std::move(url);
    return std::move(*this);
  }
  StyledVideoPlayer&& renderer(dore::WeakEntity<VideoPlayerRenderer> renderer) && {
    parts_.renderer = std::move(renderer);
    return std::move(*this);
  }

  // The element pushes its name itself, after it found the renderer in the enclosing scope.
  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app) {
    return request_styled_layout(std::move(parts_), kTypeName, Look::controls(), window, app);
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                         RequestLayoutState& inner, dore::Window& window, dore::App& app) {
    under_name(kTypeName, window, [&] { inner->prepaint(window, app); });
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState& inner,
             PrepaintState&, dore::Window& window, dore::App& app) {
    under_name(kTypeName, window, [&] { inner->paint(window, app); });
  }

 private:
  StyledPlayerParts parts_;
};

}  // namespace headless::video_player
