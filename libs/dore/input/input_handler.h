// PlatformInputHandler: what receives text input and input-method compositions of a window (a
// text field's renderer). The keyboard dispatch asks it whether it accepts text and hands it
// replayed characters; the platform window keeps the handler the last frame gave it and routes
// typed characters and IME requests to it.
//
// Offsets across this interface are UTF-16 code units into the handler's whole text, half-open;
// points and bounds are window coordinates. The operations past `replace_text_in_range` have
// defaults for handlers that take no compositions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dore/geometry/geometry.h"

namespace dore {

class App;
class Window;

// A half-open range of UTF-16 code units.
struct Utf16Range {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const Utf16Range&) const = default;
};

// The selection as the input method sees it: a UTF-16 range, and whether its moving end is the start.
struct Utf16Selection {
  Utf16Range range;
  bool reversed = false;
  bool operator==(const Utf16Selection&) const = default;
};

class PlatformInputHandler {
 public:
  virtual ~PlatformInputHandler() = default;

  // The selection, or none when nothing is selected (a caret alone is not reported).
  virtual std::optional<Utf16Selection> selected_text_range(Window&, App&) { return std::nullopt; }
  // The range of the composition being edited, or none.
  virtual std::optional<Utf16Range> marked_text_range(Window&, App&) { return std::nullopt; }
  // The text of a range; `adjusted` receives the range widened to whole characters and cut at the end.
  virtual std::string text_for_range(Utf16Range range, Utf16Range& adjusted, Window&, App&) {
    adjusted = Utf16Range{range.start, range.start};
    return {};
  }
  // Replaces the range (none: the marked range, else the selection, else inserts at the caret) with
  // `text`, ending any composition.
  virtual void replace_text_in_range(std::optional<Utf16Range> range, std::string_view text, Window& window,
                                     App& app) = 0;
  // A composition update: replaces the range as above, marks the inserted text, and selects
  // `selected` within it (UTF-16 offsets into `text`), or puts the caret at its end.
  virtual void replace_and_mark_text_in_range(std::optional<Utf16Range> range, std::string_view text,
                                              std::optional<Utf16Range> /*selected*/, Window& window, App& app) {
    replace_text_in_range(range, text, window, app);
  }
  // Ends the composition, keeping its text.
  virtual void unmark_text(Window&, App&) {}
  // Window-relative bounds of a range, where the input method places its candidate window.
  virtual std::optional<Bounds<Pixels>> bounds_for_range(Utf16Range, Window&, App&) { return std::nullopt; }
  // The UTF-16 offset of the text position nearest to a window-relative point.
  virtual std::optional<std::size_t> character_index_for_point(Point<Pixels>, Window&, App&) { return std::nullopt; }
  virtual bool accepts_text_input(Window& window, App& app) = 0;
};

}  // namespace dore
