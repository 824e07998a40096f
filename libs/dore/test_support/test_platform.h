// TestPlatform: a platform with no screen over the deterministic test dispatcher. Its run loop
// calls the finished-launching callback, runs queued work until parked and then ends as if the
// quit message had arrived. Quit requests and keyboard-layout changes are driven by the test.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dore/platform/platform.h"
#include "dore/test_support/fake_text_system.h"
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
  // The clipboard lives in memory, per platform.
  std::optional<ClipboardItem> read_from_clipboard() override { return clipboard_; }
  void write_to_clipboard(ClipboardItem item) override { clipboard_ = std::move(item); }
  // Credentials live in memory, per platform.
  scheduler::Task<vara::Result<void>> write_credentials(std::string url, std::string username,
                                                        std::vector<std::uint8_t> password) override;
  scheduler::Task<vara::Result<std::optional<Credentials>>> read_credentials(std::string url) override;
  scheduler::Task<vara::Result<void>> delete_credentials(std::string url) override;
  std::shared_ptr<PlatformTextSystem> text_system() override { return text_system_; }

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
  std::optional<ClipboardItem> clipboard_;
};

}  // namespace dore::test
