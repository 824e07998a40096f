// Platform: what the App needs of the operating system's platform layer: the executors over its
// dispatcher, the run loop, quitting, the notifications the App registers for, windows and
// displays, the clipboard, the credential store, file dialogs, opening URLs and files, and the
// keyboard. The desktop platform and the screenless test platform implement it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dore/action/action.h"
#include "dore/app/window_like.h"
#include "dore/keymap/keystroke.h"
#include "dore/platform/clipboard.h"
#include "dore/platform/menu.h"
#include "dore/platform/platform_display.h"
#include "dore/style/style_types.h"
#include "dore/subscription/unique_function.h"
#include "dore/text/platform_text_system.h"
#include "scheduler/executor/background_executor.h"
#include "scheduler/executor/foreground_executor.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace dore {

class PlatformWindow;
struct WindowOptions;

// One entry of the system credential store: a user name and the secret's bytes.
struct Credentials {
  std::string username;
  std::vector<std::uint8_t> password;
  bool operator==(const Credentials&) const = default;
};

// What an open-file dialog asks for.
struct PathPromptOptions {
  bool files = true;  // accepted; every dialog offers files unless `directories` is set
  bool directories = false;
  bool multiple = false;
  std::optional<std::string> prompt;  // the label of the dialog's accept button
};

// None: the user cancelled or chose nothing.
using PathsPromptResult = vara::Result<std::optional<std::vector<std::filesystem::path>>>;
using PathPromptResult = vara::Result<std::optional<std::filesystem::path>>;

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

  // The system credential store, one entry per URL. Each task completes on the foreground
  // executor. Reading an entry that does not exist gives none; deleting one is an error.
  virtual scheduler::Task<vara::Result<void>> write_credentials(std::string url, std::string username,
                                                                std::vector<std::uint8_t> password) = 0;
  virtual scheduler::Task<vara::Result<std::optional<Credentials>>> read_credentials(std::string url) = 0;
  virtual scheduler::Task<vara::Result<void>> delete_credentials(std::string url) = 0;

  // ---- Windows and displays ----
  // Opens the platform window of the framework window `id`.
  virtual vara::Result<std::unique_ptr<PlatformWindow>> open_window(WindowId id, const WindowOptions& options) = 0;
  virtual std::vector<std::shared_ptr<PlatformDisplay>> displays() = 0;
  // Null when no display can be read.
  virtual std::shared_ptr<PlatformDisplay> primary_display() = 0;
  // The system's light or dark preference.
  virtual WindowAppearance window_appearance() = 0;
  virtual bool should_auto_hide_scrollbars() = 0;

  // ---- Clipboard ----
  // The system clipboard; none when it holds nothing readable.
  virtual std::optional<ClipboardItem> read_from_clipboard() = 0;
  virtual void write_to_clipboard(ClipboardItem item) = 0;
  // The selection a desktop pastes with the middle button; platforms without one keep nothing.
  virtual std::optional<ClipboardItem> read_from_primary() { return std::nullopt; }
  virtual void write_to_primary(ClipboardItem) {}

  // ---- Shell ----
  // Opens an http, https or mailto URL in its default application; other URLs are refused.
  virtual void open_url(std::string_view url) = 0;
  // Opens the file with its default application.
  virtual void open_with_system(const std::filesystem::path& path) = 0;
  // Shows the file in the file manager.
  virtual void reveal_path(const std::filesystem::path& path) = 0;
  virtual scheduler::Task<PathsPromptResult> prompt_for_paths(PathPromptOptions options) = 0;
  virtual scheduler::Task<PathPromptResult> prompt_for_new_path(std::filesystem::path directory,
                                                                std::optional<std::string> suggested_name) = 0;
  virtual bool can_select_mixed_files_and_dirs() { return false; }
  // The running executable.
  virtual vara::Result<std::filesystem::path> app_path() = 0;
  // Starts the executable (the running one when none is given) once this process has ended, and quits.
  virtual void restart(std::optional<std::filesystem::path> binary) = 0;

  // ---- Menus and keyboard ----
  // Stores the application's menus; `get_menus` hands back copies.
  virtual void set_menus(std::vector<Menu> menus) = 0;
  virtual std::vector<Menu> get_menus() = 0;
  // Maps keystrokes of key bindings onto the current keyboard layout.
  virtual std::shared_ptr<KeyboardMapper> keyboard_mapper() = 0;
};

}  // namespace dore
