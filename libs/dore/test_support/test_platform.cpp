#include "dore/test_support/test_platform.h"

namespace dore::test {

TestPlatform::TestPlatform() : executors_(std::make_shared<scheduler::test::TestDispatcher>()) {}

void TestPlatform::run(UniqueFunction<void()> on_finish_launching) {
  on_finish_launching();
  executors_.dispatcher->run_until_parked();
  if (on_quit_) on_quit_();
}

void TestPlatform::change_keyboard_layout(std::string layout) {
  layout_ = std::move(layout);
  if (on_layout_) on_layout_();
}

scheduler::Task<vara::Result<void>> TestPlatform::write_credentials(std::string url, std::string username,
                                                                    std::vector<std::uint8_t> password) {
  credentials_[std::move(url)] = Credentials{std::move(username), std::move(password)};
  co_return vara::Result<void>{};
}

scheduler::Task<vara::Result<std::optional<Credentials>>> TestPlatform::read_credentials(std::string url) {
  auto found = credentials_.find(url);
  if (found == credentials_.end()) co_return std::optional<Credentials>{};
  co_return std::optional<Credentials>{found->second};
}

scheduler::Task<vara::Result<void>> TestPlatform::delete_credentials(std::string url) {
  if (credentials_.erase(url) == 0) co_return vara::Unexpected(vara::Error("no credentials for " + url));
  co_return vara::Result<void>{};
}

}  // namespace dore::test
