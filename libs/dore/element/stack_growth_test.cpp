#include "dore/element/stack_growth.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace dore {
namespace {

// The permissions ("rw-p", "---p") of the mapping that holds `address`; none when unmapped.
std::optional<std::string> mapping_permissions(std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, permissions;
    fields >> range >> permissions;
    const auto dash = range.find('-');
    const std::uintptr_t low = std::stoull(range.substr(0, dash), nullptr, 16);
    const std::uintptr_t high = std::stoull(range.substr(dash + 1), nullptr, 16);
    if (address >= low && address < high) return permissions;
  }
  return std::nullopt;
}

TEST(StackGrowth, AFreshSegmentEndsInAPageThatNothingMayTouch) {
  struct Seen {
    std::optional<std::string> segment;  // the mapping at the segment's low end
    std::optional<std::string> below;    // the one just below it
    std::size_t left = 0;
  } seen;
  run_on_new_stack(
      [](void* context) {
        auto& out = *static_cast<Seen*>(context);
        char here = 0;
        out.left = remaining_stack();
        // The segment starts on a page boundary; this frame's address is a few bytes off the
        // probe's inside remaining_stack.
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const std::uintptr_t low = (reinterpret_cast<std::uintptr_t>(&here) - out.left) & ~(page - 1);
        out.segment = mapping_permissions(low);
        out.below = mapping_permissions(low - 1);
      },
      &seen);
  ASSERT_TRUE(seen.segment);
  EXPECT_EQ(seen.segment->substr(0, 2), "rw");
  // An overflow of the segment stops at the guard page instead of writing into whatever is
  // mapped below it.
  ASSERT_TRUE(seen.below);
  EXPECT_EQ(seen.below->substr(0, 3), "---");
  EXPECT_GT(seen.left, kStackSegmentSize - 64 * 1024);
  EXPECT_LE(seen.left, kStackSegmentSize);
}

}  // namespace
}  // namespace dore
