#include <pthread.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/element/stack_growth.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace {

constexpr std::size_t kLittle = 100 * 1024;

// Spends this thread's stack until less than kLittle is left, then runs `f`.
[[gnu::noinline]] void with_little_stack(const std::function<void()>& f) {
  if (remaining_stack() < kLittle) {
    f();
    return;
  }
  volatile char pad[4096];
  pad[0] = 1;
  with_little_stack(f);
  pad[1] = pad[0];
}

// Records the stack left in each of its phases.
struct StackProbe {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;
  std::shared_ptr<std::vector<std::size_t>> seen;

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App&) {
    seen->push_back(remaining_stack());
    return {window.request_leaf_layout(test::sized(10, 10)), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window&, App&) {
    seen->push_back(remaining_stack());
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
             App&) {
    seen->push_back(remaining_stack());
  }
};

// Runs every phase of its child with little stack left.
struct LittleStack {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;
  std::optional<AnyElement> child;

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app) {
    LayoutNodeId id;
    with_little_stack([&] { id = child->request_layout(window, app); });
    return {id, {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window& window,
                         App& app) {
    with_little_stack([&] { child->prepaint(window, app); });
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window& window,
             App& app) {
    with_little_stack([&] { child->paint(window, app); });
  }
};

// Runs `f` on a thread of its own with a 1 MiB stack, whose bounds are known exactly.
void on_thread_with_small_stack(std::function<void()> f) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 1024 * 1024), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* context) -> void* {
                  (*static_cast<std::function<void()>*>(context))();
                  return nullptr;
                },
                &f),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(DivStackGrowth, PhasesEnteredWithLittleStackRunOnAFreshSegment) {
  auto in_div = std::make_shared<std::vector<std::size_t>>();
  auto bare = std::make_shared<std::vector<std::size_t>>();
  on_thread_with_small_stack([&] {
    test::DivWindow window([&](Window&, App&) {
      return into_any_element(div()
                                  .child(LittleStack{into_any_element(div().child(StackProbe{in_div}))})
                                  .child(LittleStack{into_any_element(StackProbe{bare})}));
    });
  });
  // The first frame: request layout, prepaint and paint.
  ASSERT_EQ(bare->size(), 3u);
  ASSERT_EQ(in_div->size(), 3u);
  for (std::size_t left : *bare) EXPECT_LT(left, kStackRedZone);
  // Beneath the div the phases ran on a 2 MiB segment, far from the thread's own 1 MiB stack.
  for (std::size_t left : *in_div) EXPECT_GT(left, kStackSegmentSize - 256 * 1024);
}

}  // namespace
}  // namespace dore
