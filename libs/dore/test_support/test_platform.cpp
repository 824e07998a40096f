/*
 * Plays the platform for an App under test: windows are screenless, dialogs give preset answers
 * and credentials sit in a map. Callbacks registered by the App are kept and fired from here,
 * either by the run loop or when a test changes the keyboard layout. The dialog and credential
 * calls are coroutines whose results come straight from the stored state.
 */
#include "dore/test_support/test_platform.h"

#include "dore/window/window_options.h"

namespace dore::test {
namespace {

// One 1920 x 1080 display at the origin.
class TestDisplay final : public PlatformDisplay {
 public:
  DisplayId id() const override { return DisplayId{1}; }
  std::array<std::uint8_t, 16> uuid() const override { return {}; }
  Bounds<Pixels> bounds() const override { return {{}, {Pixels{1920}, Pixels{1080}}}; }
  Bounds<Pixels> visible_bounds() const override { return bounds(); }
};

}  // namespace

TestPlatform::TestPlatform()
    : executors_(std::make_shared<scheduler::test::TestDispatcher>()), display_(std::make_shared<TestDisplay>()) {}

vara::Result<std::unique_ptr<PlatformWindow>> TestPlatform::open_window(WindowId id, const WindowOptions& options) {
  Size<Pixels> size{Pixels{800}, Pixels{600}};
  if (options.window_bounds) size = options.window_bounds->bounds.size;
  auto window = std::make_unique<TestPlatformWindow>(size, 1.0f);
  if (options.window_bounds) window->set_origin(options.window_bounds->bounds.origin);
  // Ownership goes to the caller below. This entry is a plain pointer, to be used only while that
  // owner keeps the window.
  opened_windows_[id] = window.get();
  return std::unique_ptr<PlatformWindow>(std::move(window));
}

TestPlatformWindow* TestPlatform::opened_window(WindowId id) const {
  auto found = opened_windows_.find(id);
  return found == opened_windows_.end() ? nullptr : found->second;
}

scheduler::Task<PathsPromptResult> TestPlatform::prompt_for_paths(PathPromptOptions options) {
  path_prompts_.push_back(std::move(options));
  // The answer is copied out, so it serves later dialogs too until the test sets another.
  co_return paths_answer_;
}

scheduler::Task<PathPromptResult> TestPlatform::prompt_for_new_path(std::filesystem::path, std::optional<std::string>) {
  co_return new_path_answer_;
}

void TestPlatform::run(UniqueFunction<void()> on_finish_launching) {
  // Work queued by this callback is drained before the quit callback runs, so quitting sees its
  // effects.
  on_finish_launching();
  executors_.dispatcher->run_until_parked();
  if (on_quit_) on_quit_();
}

void TestPlatform::change_keyboard_layout(std::string layout) {
  // Stored first, so a callback that asks for the layout gets the new one.
  layout_ = std::move(layout);
  if (on_layout_) on_layout_();
}

scheduler::Task<vara::Result<void>> TestPlatform::write_credentials(std::string url, std::string username,
                                                                    std::vector<std::uint8_t> password) {
  if (credentials_error_) co_return vara::Unexpected(vara::Error(*credentials_error_));
  // A second write for the same URL replaces the first.
  credentials_[std::move(url)] = Credentials{std::move(username), std::move(password)};
  co_return vara::Result<void>{};
}

scheduler::Task<vara::Result<std::optional<Credentials>>> TestPlatform::read_credentials(std::string url) {
  if (credentials_error_) co_return vara::Unexpected(vara::Error(*credentials_error_));
  auto found = credentials_.find(url);
  // An unknown URL is a success with no value here, whereas deleting one is an error.
  if (found == credentials_.end()) co_return std::optional<Credentials>{};
  co_return std::optional<Credentials>{found->second};
}

scheduler::Task<vara::Result<void>> TestPlatform::delete_credentials(std::string url) {
  if (credentials_error_) co_return vara::Unexpected(vara::Error(*credentials_error_));
  if (credentials_.erase(url) == 0) co_return vara::Unexpected(vara::Error("no credentials for " + url));
  co_return vara::Result<void>{};
}

}  // namespace dore::test
