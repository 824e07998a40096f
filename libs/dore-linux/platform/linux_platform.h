// LinuxPlatform: the framework's Platform on the Linux desktop. It owns the main loop (one epoll
// loop over the X connection, the clipboard's connection, the vsync tick and the dispatcher's
// wake-ups), the dispatcher and its thread pool, the vsync thread, the X11 windows, and the
// desktop services: the clipboard, the Secret Service for credentials, the desktop portal for
// file dialogs and the appearance, `xdg-open` for URLs and files, the file manager.
//
// The GPU and the text stack are the real ones unless the options say otherwise: the device and
// renderer factories build each window's renderer (EGL and OpenGL by default; cleared, windows draw
// nothing), and the text system is a LinuxTextSystem unless one is given. Create the platform on the thread that will
// run the loop; everything but the vsync thread and the pool's work runs there. `shutdown` (also run by the destructor)
// stops the vsync thread, joins the pool and closes the connections, on that same thread.
//
// What has no meaning on X11 is left out: dock menus and jump lists, window tabs, backdrops,
// screen capture, hiding other applications.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "dore-linux/dispatcher/event_loop.h"
#include "dore-linux/dispatcher/linux_dispatcher.h"
#include "dore-linux/platform/platform_core.h"
#include "dore/platform/platform.h"

namespace dore_linux {

class ColorSchemeWatch;
class DesktopPortal;
class LinuxTextSystem;
class VsyncThread;

struct LinuxPlatformOptions {
  // The X display; none: $DISPLAY.
  std::optional<std::string> display;
  // The text system that `text_system` hands out; none: a LinuxTextSystem made with the platform.
  std::shared_ptr<dore::PlatformTextSystem> text_system;
  // The GPU device and each window's renderer; cleared, windows have no renderer.
  GpuDeviceFactory create_gpu_device = &dore_linux::create_gpu_device;
  WindowRendererFactory create_window_renderer = &dore_linux::create_window_renderer;
  // The program that opens URLs and files with their default applications.
  std::string opener = "xdg-open";
  // The D-Bus address of the desktop portal and the file manager; none: the session bus. (The
  // Secret Service is always reached on the session bus.)
  std::optional<std::string> session_bus;
  std::size_t pool_threads = LinuxDispatcher::default_pool_threads();
};

class LinuxPlatform final : public dore::Platform {
 public:
  static vara::Result<std::shared_ptr<LinuxPlatform>> create(LinuxPlatformOptions options);
  ~LinuxPlatform() override;
  LinuxPlatform(const LinuxPlatform&) = delete;
  LinuxPlatform& operator=(const LinuxPlatform&) = delete;

  // ---- The loop ----
  scheduler::ForegroundExecutor foreground_executor() override { return core_->foreground; }
  scheduler::BackgroundExecutor background_executor() override { return core_->background; }
  void run(dore::UniqueFunction<void()> on_finish_launching) override;
  // Ends the loop once the main-thread work queued before it has run.
  void quit() override;
  void on_quit(dore::UniqueFunction<void()> callback) override { on_quit_ = std::move(callback); }
  // Runs the loop until `done` answers true or `timeout` passes; answers `done`. For callers
  // that drive the loop themselves (tests, start-up).
  bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Stops the vsync thread, joins the pool and closes the connections; the platform does nothing after.
  void shutdown();

  // ---- Windows and displays ----
  vara::Result<std::unique_ptr<dore::PlatformWindow>> open_window(dore::WindowId id,
                                                                  const dore::WindowOptions& options) override;
  std::optional<dore::AnyWindowHandle> active_window() override;
  std::vector<std::shared_ptr<dore::PlatformDisplay>> displays() override;
  std::shared_ptr<dore::PlatformDisplay> primary_display() override;
  dore::WindowAppearance window_appearance() override;
  bool should_auto_hide_scrollbars() override;
  void set_cursor_style(dore::CursorStyle style) override;
  std::shared_ptr<dore::PlatformTextSystem> text_system() override { return text_system_; }

  // ---- Clipboard ----
  std::optional<dore::ClipboardItem> read_from_clipboard() override;
  void write_to_clipboard(dore::ClipboardItem item) override;
  std::optional<dore::ClipboardItem> read_from_primary() override;
  void write_to_primary(dore::ClipboardItem item) override;

  // ---- Credentials (the Secret Service, see credentials/secret_store.h) ----
  scheduler::Task<vara::Result<void>> write_credentials(std::string url, std::string username,
                                                        std::vector<std::uint8_t> password) override;
  scheduler::Task<vara::Result<std::optional<dore::Credentials>>> read_credentials(std::string url) override;
  scheduler::Task<vara::Result<void>> delete_credentials(std::string url) override;

  // ---- Shell ----
  void open_url(std::string_view url) override;
  void open_with_system(const std::filesystem::path& path) override;
  void reveal_path(const std::filesystem::path& path) override;
  scheduler::Task<dore::PathsPromptResult> prompt_for_paths(dore::PathPromptOptions options) override;
  scheduler::Task<dore::PathPromptResult> prompt_for_new_path(std::filesystem::path directory,
                                                              std::optional<std::string> suggested_name) override;
  vara::Result<std::filesystem::path> app_path() override;
  void restart(std::optional<std::filesystem::path> binary) override;

  // ---- Menus and keyboard ----
  // Kept for the framework to read back; X11 has no application menu bar to show them in.
  void set_menus(std::vector<dore::Menu> menus) override { menus_ = std::move(menus); }
  std::vector<dore::Menu> get_menus() override { return menus_; }
  std::shared_ptr<dore::KeyboardMapper> keyboard_mapper() override;
  std::string keyboard_layout() override;
  void on_keyboard_layout_change(dore::UniqueFunction<void()> callback) override {
    on_keyboard_layout_change_ = std::move(callback);
  }

  // The shared state, for the platform's own modules and tests.
  const std::shared_ptr<PlatformCore>& core() const { return core_; }
  std::chrono::nanoseconds refresh_period() const { return refresh_period_; }
  // How many vsync turns the loop has handled.
  std::uint64_t vsync_ticks() const { return vsync_ticks_; }

 private:
  LinuxPlatform(LinuxPlatformOptions options, std::unique_ptr<EventLoop> loop, LinuxDispatcher::Parts parts,
                std::shared_ptr<PlatformCore> core);
  // What set-up reads of the desktop off the main thread: the text system (unless the options
  // bring one), the portal and the colour scheme it reports.
  struct DesktopReadings {
    vara::Result<std::shared_ptr<LinuxTextSystem>> text;
    std::unique_ptr<DesktopPortal> portal;
    vara::Result<std::uint32_t> color_scheme = 0u;
  };
  DesktopReadings read_desktop() const;
  vara::Result<void> set_up();
  void handle_pending_events();
  void handle_x_events(bool read);
  void route(const xcb_generic_event_t* event);
  void on_xkb_event(const xcb_generic_event_t* event);
  // Asks every window for a frame; pauses the ticks when none had anything to do.
  void on_tick();
  // One turn of the loop; the ticks resume when it handled anything but a tick.
  vara::Result<void> run_loop_once(std::optional<std::chrono::milliseconds> timeout);
  void resume_ticks();
  void keyboard_layout_changed();
  void color_scheme_changed(std::uint32_t scheme);
  xcb_window_t owner_window() const;

  LinuxPlatformOptions options_;
  std::unique_ptr<EventLoop> loop_;
  std::unique_ptr<LinuxDispatcher> dispatcher_;
  std::shared_ptr<MainThreadRunner> runner_;
  std::shared_ptr<PlatformCore> core_;
  std::shared_ptr<dore::PlatformTextSystem> text_system_;
  std::unique_ptr<DesktopPortal> portal_;
  std::unique_ptr<ColorSchemeWatch> color_scheme_watch_;
  std::shared_ptr<Wakeup> tick_;
  std::unique_ptr<VsyncThread> vsync_;
  std::chrono::nanoseconds refresh_period_{};
  std::uint64_t vsync_ticks_ = 0;
  bool quit_ = false;
  bool shut_down_ = false;
  dore::UniqueFunction<void()> on_quit_;
  dore::UniqueFunction<void()> on_keyboard_layout_change_;
  std::string layout_name_;
  std::vector<dore::Menu> menus_;
};

}  // namespace dore_linux
