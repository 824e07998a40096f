// PlatformInputHandler: what receives text input of a window (a text field's renderer). The
// keyboard dispatch asks it whether it accepts text and hands it replayed characters; the
// platform window keeps the handler the last frame gave it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace dore {

class App;
class Window;

class PlatformInputHandler {
 public:
  virtual ~PlatformInputHandler() = default;
  virtual bool accepts_text_input(Window& window, App& app) = 0;
  // Byte range of the text to replace; none replaces the selection.
  virtual void replace_text_in_range(std::optional<std::pair<std::size_t, std::size_t>> range, std::string_view text,
                                     Window& window, App& app) = 0;
};

}  // namespace dore
