// Scrollbar: one thumb for one axis of something scrollable, which the user drags, whose track
// they click to jump, and over which the wheel scrolls. It shows while the pointer moves inside
// the scrolled viewport and hides one second after the last such movement; while dragged it
// always shows. Its state lives in a ScrollbarRenderer kept under the bar's own element id.
//
// The thumb is as long as the viewport's share of the content, at least 25 px; where even that
// does not fit, or nothing scrolls, no thumb is drawn and the bar answers no input.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dore/app/app.h"
#include "dore/color/color.h"
#include "dore/element/drawable.h"
#include "headless/components/scrollbar/scrollbar_handle.h"
#include "headless/components/xhelper/component.h"
#include "scheduler/task/task.h"

namespace headless::scrollbar {

enum class ScrollbarAxis : std::uint8_t { Vertical = 0, Horizontal = 1 };

// Lengths by which the track stops short of the bar's ends.
struct TrackInset {
  dore::FixedLength top = dore::FixedLength::pixels(0);
  dore::FixedLength right = dore::FixedLength::pixels(0);
  dore::FixedLength bottom = dore::FixedLength::pixels(0);
  dore::FixedLength left = dore::FixedLength::pixels(0);
};

// The thumb's colours and the track's size; a global the application may replace, with defaults
// while none is set.
struct ScrollbarStyle {
  dore::Hsla ready = {0, 0, 0.5f, 0.4f};
  dore::Hsla hover = {0, 0, 0.4f, 0.6f};
  dore::Hsla dragging = {0, 0, 0.3f, 0.8f};
  float thickness = 10;
  float padding = 2;
};

// The application's style, or the defaults.
const ScrollbarStyle& scrollbar_style(const dore::App& app);

enum class ThumbKind : std::uint8_t { Ready = 0, Hover = 1, Dragging = 2 };
struct ThumbState {
  ThumbKind kind = ThumbKind::Ready;
  float grab_offset = 0;  // while dragging: where on the thumb it was grabbed
};
enum class ScrollbarVisibility : std::uint8_t { Initial = 0, Hidden = 1, Visible = 2 };

class Scrollbar;

struct ScrollbarProps {
  ScrollbarHandle handle;
  std::optional<TrackInset> inset;
  ScrollbarAxis axis = ScrollbarAxis::Vertical;
};

class ScrollbarRenderer {
 public:
  std::optional<ScrollbarProps> props;
  ThumbState thumb;
  std::optional<scheduler::Task<void>> hide_task;
  ScrollbarVisibility visibility = ScrollbarVisibility::Initial;

  // Shown when `position` lies in the scrolled viewport; hidden again a second later.
  void show(dore::Point<dore::Pixels> position, dore::Context<ScrollbarRenderer>& cx);
  void set_hovered(bool hovered);
};

class Scrollbar : public Component<Scrollbar> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::scrollbar::scrollbar::Scrollbar";

  Scrollbar(dore::ElementId id, ScrollbarHandle handle) : id_(std::move(id)), props_{std::move(handle), {}, {}} {}

  Scrollbar&& axis(ScrollbarAxis axis) && {
    props_.axis = axis;
    return std::move(*this);
  }
  Scrollbar&& horizontal() && { return std::move(*this).axis(ScrollbarAxis::Horizontal); }
  Scrollbar&& inset(std::optional<TrackInset> inset) && {
    props_.inset = std::move(inset);
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  dore::ElementId id_;
  ScrollbarProps props_;
};

// Where the thumb lies on the track, in pixels along the axis from the track's start.
struct ThumbGeometry {
  float track_start = 0;
  float track_length = 0;
  float thumb_start = 0;
  float thumb_length = 0;
};

// None when no thumb is drawn: nothing scrolls, or the thumb would not fit.
std::optional<ThumbGeometry> thumb_geometry(float viewport, float max_offset, float offset, float track_start,
                                            float track_end);

// The offset that puts the thumb's grab point at `pointer`, pinned at both ends.
float offset_for_pointer(const ThumbGeometry& thumb, float pointer, float grab_offset, float max_offset);

}  // namespace headless::scrollbar
