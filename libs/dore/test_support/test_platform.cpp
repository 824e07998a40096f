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

}  // namespace dore::test
