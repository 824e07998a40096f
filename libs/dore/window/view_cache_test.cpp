#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/element/deferred.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::ProbeView;
using test::sized;
using test::WindowFixture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A root holding one cached child view whose leaf counts, in its element state, the frames in
// which it was prepainted or replayed.
struct CachedChild {
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::optional<Entity<ProbeView>> child;
  float child_width = 100;
  std::vector<int> counts;

  std::unique_ptr<WindowFixture> open() {
    auto fx = std::make_unique<WindowFixture>([this](Window&, App& app) {
      if (!child) {
        child = app.new_entity<ProbeView>(ProbeView{[this](Window&, App&) {
          Probe leaf("leaf", log, sized(10, 10));
          leaf.element_id = ElementId::integer(1);
          leaf.on_prepaint = [this](const std::optional<UniqueElementId>& id, Window& window, App&) {
            counts.push_back(window.with_element_state<int>(*id, [](std::optional<int> state, Window&) {
              int next = state.value_or(0) + 1;
              return std::pair{next, next};
            }));
          };
          return into_any_element(std::move(leaf));
        }});
      }
      auto style = std::make_shared<StyleRefinement>();
      style->size.width = Length::pixels(child_width);
      style->size.height = Length::pixels(50);
      std::vector<AnyElement> children;
      children.push_back(AnyView::from(*child).cached(style).into_any_element());
      return into_any_element(Probe("root", log, sized(400, 300), std::move(children)));
    });
    return fx;
  }
  int child_renders(WindowFixture& fx) const { return fx.app->read(*child).renders; }
  ~CachedChild() { child.reset(); }
};

TEST(ViewCache, AnUnchangedViewReplaysItsOutputAndKeepsItsState) {
  CachedChild tree;
  auto fx = tree.open();
  EXPECT_EQ(tree.child_renders(*fx), 1);
  EXPECT_EQ(tree.log->bounds["leaf"].size.width, Pixels{10});

  // The root renders again; the child's bounds, clip and text style are the same: replayed.
  fx->app->notify(fx->root->entity_id());
  fx->frame();
  fx->app->notify(fx->root->entity_id());
  fx->frame();
  EXPECT_EQ(fx->renders(), 3);
  EXPECT_EQ(tree.child_renders(*fx), 1);
  // The leaf's state rode along with the replayed output: it continues where it was.
  fx->app->notify(tree.child->entity_id());
  fx->frame();
  EXPECT_EQ(tree.child_renders(*fx), 2);
  EXPECT_THAT(tree.counts, ElementsAre(1, 2));
}

TEST(ViewCache, NotifyRefreshAndNewBoundsRenderAnew) {
  CachedChild tree;
  auto fx = tree.open();
  fx->app->notify(tree.child->entity_id());
  fx->frame();
  EXPECT_EQ(tree.child_renders(*fx), 2);
  EXPECT_EQ(fx->renders(), 2);  // the root is above the notified view: dirty as well

  fx->window->refresh();
  fx->frame();
  EXPECT_EQ(tree.child_renders(*fx), 3);

  tree.child_width = 101;
  fx->app->notify(fx->root->entity_id());
  fx->frame();
  EXPECT_EQ(tree.child_renders(*fx), 4);

  fx->app->notify(fx->root->entity_id());
  fx->frame();
  EXPECT_EQ(tree.child_renders(*fx), 4);
}

// A cached child view that shows a plain entity's value, which the root may read before it.
struct CachedReader {
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::optional<Entity<int>> value;
  std::optional<Entity<int>> other;
  std::optional<Entity<ProbeView>> child;
  bool root_reads_first = false;
  std::vector<int> shown;

  std::unique_ptr<WindowFixture> open() {
    return std::make_unique<WindowFixture>([this](Window&, App& app) {
      if (!value) {
        value = app.new_entity<int>(1);
        other = app.new_entity<int>(0);
        child = app.new_entity<ProbeView>(ProbeView{[this](Window&, App& app) {
          shown.push_back(app.read(*value));
          return into_any_element(Probe("leaf", log, sized(10, 10)));
        }});
      }
      if (root_reads_first) (void)app.read(*value);
      (void)app.read(*other);
      auto style = std::make_shared<StyleRefinement>();
      style->size.width = Length::pixels(100);
      style->size.height = Length::pixels(50);
      std::vector<AnyElement> children;
      children.push_back(AnyView::from(*child).cached(style).into_any_element());
      return into_any_element(Probe("root", log, sized(400, 300), std::move(children)));
    });
  }
  void set(WindowFixture& fx, const Entity<int>& entity, int to) {
    fx.app->update(entity, [to](int& v, Context<int>& cx) {
      v = to;
      cx.notify();
    });
    fx.frame();
  }
  ~CachedReader() {
    child.reset();
    value.reset();
    other.reset();
  }
};

TEST(ViewCache, ANotifiedEntityTheViewReadRendersItAnew) {
  for (bool root_reads_first : {false, true}) {
    SCOPED_TRACE(root_reads_first ? "the root reads it first" : "only the view reads it");
    CachedReader tree;
    tree.root_reads_first = root_reads_first;
    auto fx = tree.open();
    EXPECT_THAT(tree.shown, ElementsAre(1));

    // The root renders again for an entity only it read: the child replays.
    tree.set(*fx, *tree.other, 5);
    EXPECT_THAT(tree.shown, ElementsAre(1));
    // The value the child shows changes: it renders with the new one, and replays after.
    tree.set(*fx, *tree.value, 2);
    EXPECT_THAT(tree.shown, ElementsAre(1, 2));
    fx->frame({false, true});
    EXPECT_THAT(tree.shown, ElementsAre(1, 2));
    // A replay keeps the child registered for the value.
    tree.set(*fx, *tree.value, 3);
    EXPECT_THAT(tree.shown, ElementsAre(1, 2, 3));
  }
}

TEST(DeferredDraws, DrawnAfterTheTreeInPriorityOrder) {
  auto log = std::make_shared<ProbeLog>();
  WindowFixture fx([log](Window&, App&) {
    std::vector<AnyElement> children;
    children.push_back(into_any_element(Deferred(into_any_element(Probe("late", log, sized(10, 10))), 2)));
    children.push_back(into_any_element(Deferred(into_any_element(Probe("early", log, sized(10, 10))), 1)));
    children.push_back(into_any_element(Deferred(into_any_element(Probe("early too", log, sized(10, 10))), 1)));
    children.push_back(into_any_element(Probe("main", log, sized(10, 10))));
    Style column = sized(100, 100);
    column.display = Display::Flex;
    return into_any_element(Probe("root", log, column, std::move(children)));
  });
  std::vector<std::string> prepaints, paints;
  for (const std::string& phase : log->phases) {
    if (phase.starts_with("prepaint ")) prepaints.push_back(phase.substr(9));
    if (phase.starts_with("paint ")) paints.push_back(phase.substr(6));
  }
  EXPECT_THAT(prepaints, ElementsAre("root", "main", "early", "early too", "late"));
  EXPECT_THAT(paints, ElementsAre("root", "main", "early", "early too", "late"));
  // Laid out in its place in the tree: the third child of a row.
  EXPECT_EQ(log->bounds["late"].origin.x, Pixels{0});
  EXPECT_EQ(log->bounds["early too"].origin.x, Pixels{20});
}

using DeferredDrawsDeathTest = ::testing::Test;

TEST_F(DeferredDrawsDeathTest, DeferringDuringDeferredDrawingIsFatal) {
  auto log = std::make_shared<ProbeLog>();
  EXPECT_DEATH(WindowFixture fx([log](Window&, App&) {
                 AnyElement inner = into_any_element(Deferred(into_any_element(Probe("x", log, sized(1, 1))), 0));
                 return into_any_element(Deferred(std::move(inner), 0));
               }),
               "cannot call defer_draw during deferred drawing");
}

}  // namespace
}  // namespace dore
