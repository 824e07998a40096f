// Slider: the unstyled single-thumb slider. The value a styled set builds at every render is its
// configuration; the value lives in a SliderRenderer that the window keeps for the slider's
// element id, with the track's last laid-out bounds. A press on the track or a drag of the thumb
// maps the pointer along the track onto [min, max] (a vertical track has max at its top unless
// reversed), snaps it to the step and clamps it; each new value is stored, emitted as a
// SliderValueChanged, redrawn and handed to the `on_change` callbacks.
//
// Input needs a laid-out track: while the track has no length (or a NaN one), presses and drags
// change nothing. A slider whose min equals its max is at 0 percent. A disabled slider takes no
// press and its thumb does not drag. `min` must not exceed `max`: such a slider stops the
// program the first time its value is clamped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dore/app/context.h"
#include "dore/div/div.h"
#include "headless/components/presets/look_variant.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/style_list.h"
#include "theme/theme/theme_enums.h"

namespace headless::slider {

struct SliderRenderer;

// The look of a slider, read only by the styled sets.
struct SliderSettings {
  // Only the Raised range bevel reads it.
  bool high_contrast = false;
  presets::LookVariant variant = presets::LookVariant::Outlined;
  theme::ColorVariant color_variant = theme::ColorVariant::Muted;
  // Brennet: this named scale in place of the colour variant's.
  std::optional<theme::AccentColor> color = std::nullopt;
};

struct Slider : Component<Slider> {
  static constexpr std::string_view kTypeName = "headless::components::slider::slider::Slider";
  using OnChange = std::function<void(float, dore::App&)>;

  explicit Slider(dore::ElementId id) : inner_element(dore::div().element_id(std::move(id))) {}

  // The inner element; "default option value must be present" once it was taken.
  dore::Div& inner();

  std::optional<dore::Div> inner_element;
  StyleList style;
  StyleList track_style;
  StyleList range_style;
  StyleList thumb_style;
  std::optional<std::vector<std::shared_ptr<const OnChange>>> on_change;
  // Shown until the first press or drag.
  std::optional<float> default_value = 0.5f;
  // Given in advance by styled sets that read the renderer while they build; found otherwise.
  std::optional<dore::Entity<SliderRenderer>> renderer;
  float min = 0.0f;
  float max = 1.0f;
  float step = 0.1f;
  bool disabled = false;
  bool horizontal = true;
  bool reversed = false;
  bool show_value_tooltip = false;
  // Read only by the styled sets.
  SliderSettings settings;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

// Emitted by the renderer with every value a press or a drag sets.
struct SliderValueChanged {
  float value;
};

// The drag payload of a slider's thumb: whose renderer it moves.
struct ThumbDrag {
  dore::EntityId renderer;
};

struct SliderRenderer {
  Slider config{dore::ElementId::integer(0)};
  std::optional<float> stored;
  dore::Bounds<dore::Pixels> track_bounds{};

  // The stored value, else the default, else 0; clamped to [min, max].
  float value() const;
  // (value - min) / (max - min); 0 when min equals max.
  float percentage() const;
  // The thumb's distance from the end of the track where the value is at its minimum (the left,
  // the bottom of a vertical track, the other end when reversed): the percentage of the track's
  // length (0 while the track has none).
  float thumb_offset() const;
  bool reversed() const { return config.reversed; }
  bool horizontal() const { return config.horizontal; }
  bool disabled() const { return config.disabled; }

  // The value for a pointer at `position`, or none while the track has no length.
  std::optional<float> value_at(dore::Point<dore::Pixels> position) const;

  dore::AnyElement render(dore::Window& window, dore::Context<SliderRenderer>& cx);
};

// Stores, emits and reports the value for a pointer at `position`; nothing while the track has
// no length. The `on_change` callbacks run once the renderer is no longer being updated.
void set_value_from_position(const dore::Entity<SliderRenderer>& renderer, dore::Point<dore::Pixels> position,
                             dore::App& app);

}  // namespace headless::slider
