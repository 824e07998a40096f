// Platform: what the App needs of the operating system's platform layer: the executors over its
// dispatcher, the run loop, quitting, and the notifications the App registers for. The desktop
// platform and the screenless test platform implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dore/action/action.h"
#include "dore/app/window_like.h"
#include "dore/clipboard/clipboard_item.h"
#include "dore/style/style_types.h"
#include "dore/subscription/unique_function.h"
#include "dore/text/platform_text_system.h"
#include "scheduler/executor/background_executor.h"
#include "scheduler/executor/foreground_executor.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace dore {

// One entry of the system credential store: a user name and the secret's bytes.
struct Credentials {
  std::string username;
  std::vector<std::uint8_t> password;
  bool operator==(const Credentials&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual scheduler::ForegroundExecutor foreground_executor() = 0;
  virtual scheduler::BackgroundExecutor background_executor() = 0;
  // Runs the loop: calls `on_finish_launching` first, returns once the loop has ended (after
  // calling the quit callback).
  virtual void run(UniqueFunction<void()> on_finish_launching) = 0;
  // Asks the loop to end.
  virtual void quit() = 0;
  // Called once after the loop ended.
  virtual void on_quit(UniqueFunction<void()> callback) = 0;
  // Called when the keyboard layout changes.
  virtual void on_keyboard_layout_change(UniqueFunction<void()> callback) = 0;
  // The name of the current keyboard layout.
  virtual std::string keyboard_layout() = 0;
  // The text stack that fonts are resolved and lines shaped with; one for the whole application.
  virtual std::shared_ptr<PlatformTextSystem> text_system() = 0;

  // The application menu: called before a menu opens, to ask whether a command is available,
  // and when a command is chosen. A platform without menus never calls them.
  virtual void on_will_open_menu(UniqueFunction<void()> /*callback*/) {}
  virtual void on_validate_menu_command(UniqueFunction<bool(const Action&)> /*callback*/) {}
  virtual void on_menu_action(UniqueFunction<void(const Action&)> /*callback*/) {}
  // The window that receives keyboard input, if any.
  virtual std::optional<AnyWindowHandle> active_window() { return std::nullopt; }
  // The pointer shape shown over the application's windows.
  virtual void set_cursor_style(CursorStyle /*style*/) {}

  // The system clipboard: the item last placed on it, by this program or another, if any; and
  // replacing what it holds.
  virtual std::optional<ClipboardItem> read_from_clipboard() = 0;
  virtual void write_to_clipboard(ClipboardItem item) = 0;

  // The system credential store, one entry per URL. Each task completes on the foreground
  // executor. Reading an entry that does not exist gives none; deleting one is an error.
  virtual scheduler::Task<vara::Result<void>> write_credentials(std::string url, std::string username,
                                                                std::vector<std::uint8_t> password) = 0;
  virtual scheduler::Task<vara::Result<std::optional<Credentials>>> read_credentials(std::string url) = 0;
  virtual scheduler::Task<vara::Result<void>> delete_credentials(std::string url) = 0;
};

}  // namespace dore
