#include "vantrel-ai-chat/main/startup_memory/startup_memory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"
#include "syntax/syntax_manager/syntax_manager.h"

namespace vantrel_ai_chat::startup_memory {
namespace {

double resident_mb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// 64 MB of small blocks written and freed below one block that stays, so that the allocator
// cannot give the freed pages back by shrinking the heap's top: what start-up's transient work
// leaves behind. The block that stays is the highest of them: one taken from a hole lower in the
// heap would leave the others to the top, which the allocator trims as they are freed.
struct FreedBelowAPin {
  FreedBelowAPin() {
    std::vector<void*> blocks;
    for (int i = 0; i < 64 * 256; ++i) {
      void* block = std::malloc(4000);
      std::memset(block, 1, 4000);
      // The blocks are freed unread, so an optimising compiler drops the writes (and with them
      // the resident pages) unless the memory is taken as read here.
      asm volatile("" : : "r"(block) : "memory");
      blocks.push_back(block);
    }
    auto highest = std::max_element(blocks.begin(), blocks.end(), [](void* a, void* b) {
      return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
    });
    pin = *highest;
    blocks.erase(highest);
    for (void* block : blocks) std::free(block);
  }
  ~FreedBelowAPin() { std::free(pin); }
  void* pin = nullptr;
};

TEST(StartupMemory, TheHeapsFreedPagesGoBackOnceTheHighlightQueriesAreIn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' allocators keep freed memory their own way";
#endif
  auto platform = std::make_shared<dore::test::TestPlatform>();
  auto app = dore::App::create(platform);
  app->enter([](dore::App& a) {
    a.insert_global(syntax::new_syntax_manager());
    give_back_after_start_up(a);
  });
  FreedBelowAPin freed;
  const double before = resident_mb();

  platform->dispatcher().run_until_parked();
  app->enter([](dore::App& a) {
    a.global_mut<syntax::SyntaxManager>().theme.name = dore::SharedString::from_static("changed");
  });
  platform->dispatcher().run_until_parked();
  EXPECT_GT(resident_mb(), before - 16) << "nothing is given back while the queries are still compiling";

  app->enter([](dore::App& a) { a.global_mut<syntax::SyntaxManager>().install({}); });
  platform->dispatcher().run_until_parked();
  EXPECT_LT(resident_mb(), before - 48) << "the freed 64 MB went back";
}

}  // namespace
}  // namespace vantrel_ai_chat::startup_memory
