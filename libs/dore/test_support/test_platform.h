// TestPlatform: a platform with no screen over the deterministic test dispatcher. Its run loop
// calls the finished-launching callback, runs queued work until parked and then ends as if the
// quit message had arrived. Quit requests and keyboard-layout changes are driven by the test.
// Windows are screenless TestPlatformWindows; the clipboard, the credentials and the menus live
// in memory; shell requests (URLs, files, dialogs, restarts) are recorded, and a dialog answers
// what the test set for it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dore/platform/platform.h"
#include "dore/test_support/fake_text_system.h"
#include "dore/test_support/test_platform_window.h"
#include "scheduler/test_support/test_dispatcher.h"

namespace dore::test {

class TestPlatform final : public Platform {
 public:
  TestPlatform();

  scheduler::ForegroundExecutor foreground_executor() override { return executors_.foreground; }
  scheduler::BackgroundExecutor background_executor() override { return executors_.background; }
  void run(UniqueFunction<void()> on_finish_launching) override;
  void quit() override { ++quit_requests_; }
  void on_quit(UniqueFunction<void()> callback) override { on_quit_ = std::move(callback); }
  void on_keyboard_layout_change(UniqueFunction<void()> callback) override { on_layout_ = std::move(callback); }
  void on_will_open_menu(UniqueFunction<void()> callback) override { on_will_open_menu_ = std::move(callback); }
  void on_validate_menu_command(UniqueFunction<bool(const Action&)> callback) override {
    on_validate_menu_command_ = std::move(callback);
  }
  void on_menu_action(UniqueFunction<void(const Action&)> callback) override { on_menu_action_ = std::move(callback); }
  std::optional<AnyWindowHandle> active_window() override { return active_window_; }
  void set_cursor_style(CursorStyle style) override { cursor_styles_.push_back(style); }

  // The menu as the platform's menu would use it; nothing happens before the App registered.
  void open_menu() {
    if (on_will_open_menu_) on_will_open_menu_();
  }
  bool validate_menu_command(const Action& action) {
    return on_validate_menu_command_ && on_validate_menu_command_(action);
  }
  void choose_menu_command(const Action& action) {
    if (on_menu_action_) on_menu_action_(action);
  }
  void set_active_window(std::optional<AnyWindowHandle> window) { active_window_ = window; }
  std::string keyboard_layout() override { return layout_; }
  // Credentials live in memory, per platform. With an error set, every credential operation
  // fails with it and nothing is kept, as where the system's store does not answer.
  void set_credentials_error(std::optional<std::string> message) { credentials_error_ = std::move(message); }
  scheduler::Task<vara::Result<void>> write_credentials(std::string url, std::string username,
                                                        std::vector<std::uint8_t> password) override;
  scheduler::Task<vara::Result<std::optional<Credentials>>> read_credentials(std::string url) override;
  scheduler::Task<vara::Result<void>> delete_credentials(std::string url) override;
  std::shared_ptr<PlatformTextSystem> text_system() override { return text_system_; }

  vara::Result<std::unique_ptr<PlatformWindow>> open_window(WindowId id, const WindowOptions& options) override;
  std::vector<std::shared_ptr<PlatformDisplay>> displays() override { return {display_}; }
  std::shared_ptr<PlatformDisplay> primary_display() override { return display_; }
  WindowAppearance window_appearance() override { return appearance_; }
  bool should_auto_hide_scrollbars() override { return false; }
  std::optional<ClipboardItem> read_from_clipboard() override { return clipboard_; }
  void write_to_clipboard(ClipboardItem item) override { clipboard_ = std::move(item); }
  std::optional<ClipboardItem> read_from_primary() override { return primary_; }
  void write_to_primary(ClipboardItem item) override { primary_ = std::move(item); }
  void open_url(std::string_view url) override { opened_urls_.emplace_back(url); }
  void open_with_system(const std::filesystem::path& path) override { opened_paths_.push_back(path); }
  void reveal_path(const std::filesystem::path& path) override { revealed_paths_.push_back(path); }
  scheduler::Task<PathsPromptResult> prompt_for_paths(PathPromptOptions options) override;
  scheduler::Task<PathPromptResult> prompt_for_new_path(std::filesystem::path directory,
                                                        std::optional<std::string> suggested_name) override;
  vara::Result<std::filesystem::path> app_path() override { return std::filesystem::path("/test/app"); }
  void restart(std::optional<std::filesystem::path> binary) override { restarts_.push_back(std::move(binary)); }
  void set_menus(std::vector<Menu> menus) override { menus_ = std::move(menus); }
  std::vector<Menu> get_menus() override { return menus_; }
  std::shared_ptr<KeyboardMapper> keyboard_mapper() override { return std::make_shared<IdentityKeyboardMapper>(); }

  // The platform windows opened through `open_window`, by framework window id (owned by their windows).
  TestPlatformWindow* opened_window(WindowId id) const;
  void set_window_appearance(WindowAppearance appearance) { appearance_ = appearance; }
  // What the next dialogs answer.
  void set_path_prompt_answer(PathsPromptResult answer) { paths_answer_ = std::move(answer); }
  void set_new_path_prompt_answer(PathPromptResult answer) { new_path_answer_ = std::move(answer); }
  const std::vector<PathPromptOptions>& path_prompts() const { return path_prompts_; }
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  const std::vector<std::filesystem::path>& opened_paths() const { return opened_paths_; }
  const std::vector<std::filesystem::path>& revealed_paths() const { return revealed_paths_; }
  const std::vector<std::optional<std::filesystem::path>>& restarts() const { return restarts_; }

  // Switches the layout and tells the App, as the platform's loop would.
  void change_keyboard_layout(std::string layout);
  scheduler::test::TestDispatcher& dispatcher() { return *executors_.dispatcher; }
  int quit_requests() const { return quit_requests_; }
  // Every pointer shape the App asked for, in order.
  const std::vector<CursorStyle>& cursor_styles() const { return cursor_styles_; }
  FakeTextSystem& fake_text_system() { return *text_system_; }

 private:
  UniqueFunction<void()> on_will_open_menu_;
  UniqueFunction<bool(const Action&)> on_validate_menu_command_;
  UniqueFunction<void(const Action&)> on_menu_action_;
  std::optional<AnyWindowHandle> active_window_;
  scheduler::test::TestExecutors executors_;
  UniqueFunction<void()> on_quit_;
  UniqueFunction<void()> on_layout_;
  std::string layout_ = "us";
  std::shared_ptr<FakeTextSystem> text_system_ = std::make_shared<FakeTextSystem>();
  int quit_requests_ = 0;
  std::vector<CursorStyle> cursor_styles_;
  std::map<std::string, Credentials> credentials_;
  std::optional<std::string> credentials_error_;
  std::map<WindowId, TestPlatformWindow*> opened_windows_;
  std::shared_ptr<PlatformDisplay> display_;
  WindowAppearance appearance_ = WindowAppearance::Light;
  std::optional<ClipboardItem> clipboard_;
  std::optional<ClipboardItem> primary_;
  std::vector<std::string> opened_urls_;
  std::vector<std::filesystem::path> opened_paths_;
  std::vector<std::filesystem::path> revealed_paths_;
  std::vector<std::optional<std::filesystem::path>> restarts_;
  std::vector<Menu> menus_;
  std::vector<PathPromptOptions> path_prompts_;
  PathsPromptResult paths_answer_ = std::nullopt;
  PathPromptResult new_path_answer_ = std::nullopt;
};

}  // namespace dore::test
