/*
 * Checks that replaying a cached view keeps its laid-out lines in the window's line cache although
 * nothing looks them up during the replay. A root view wraps one cached child: notifying the root
 * replays the child, and notifying the child renders it anew. The fake text system counts real
 * shaping calls, so an unchanged count means the line was still cached. The last test covers the
 * opposite case, where a frame without the child lets its line go.
 */
#include <functional>

#include <gtest/gtest.h>

#include "dore/test_support/fake_text_system.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::ProbeView;
using test::sized;
using test::WindowFixture;

// A leaf that lays out the line "painted" while it paints, as painting an ellipsis does.
struct ShapesWhilePainting {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App&) {
    // The size is fixed, so layout shapes no text and the line laid out in paint is the only one
    // this leaf produces.
    return {window.request_leaf_layout(sized(50, 20)), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window&, App&) {
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window& window,
             App&) {
    WindowTextContext& text = window.text_context();
    Font font;
    font.family = SharedString(kGenericFontFamily);
    // The run covers all 7 bytes of "painted".
    std::vector<LineLayoutRun> runs{{7, text.text_system->resolve_font_id(font), px(10), px(20)}};
    (void)text.line_box_state_cache.compute_line_box_state(
        LineCacheKeyRef{"painted", runs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr});
  }
};

// A root over one cached child view whose content `build` makes.
struct CachedText {
  std::function<AnyElement()> build;
  std::optional<Entity<ProbeView>> child;
  std::unique_ptr<WindowFixture> fx;

  explicit CachedText(std::function<AnyElement()> content) : build(std::move(content)) {
    fx = std::make_unique<WindowFixture>([this](Window&, App& app) {
      // The child is created once and kept, because a new entity on each render would have no
      // earlier output to replay and would restart its render count.
      if (!child) child = app.new_entity<ProbeView>(ProbeView{[this](Window&, App&) { return build(); }});
      auto style = std::make_shared<StyleRefinement>();
      style->size.width = Length::pixels(200);
      style->size.height = Length::pixels(50);
      std::vector<AnyElement> children;
      children.push_back(AnyView::from(*child).cached(style).into_any_element());
      return into_any_element(Probe("root", std::make_shared<ProbeLog>(), sized(400, 300), std::move(children)));
    });
  }
  ~CachedText() {
    // The child handle is released while the app that owns the entity still exists. Left to member
    // order, the fixture would be destroyed first, being declared last.
    child.reset();
    fx.reset();
  }
  // Counts lines actually shaped; a line found in the cache does not add to it.
  std::size_t shaped() { return fx->platform->fake_text_system().layout_line_calls(); }
  int child_renders() const { return fx->app->read(*child).renders; }
  void notify(EntityId view) {
    fx->app->notify(view);
    fx->frame();
  }
};

struct ReplayCase {
  const char* name;
  std::function<AnyElement()> content;
};

// Covers lines from both layout and paint, since a frame records the two ranges in separate marks
// and a replay has to carry over each of them.
TEST(LineCacheReuse, AReplayedViewKeepsItsLinesForItsNextRender) {
  const ReplayCase cases[] = {
      {"lines laid out with the view's layout", [] { return into_any_element("cached text"); }},
      {"lines laid out while the view paints", [] { return into_any_element(ShapesWhilePainting{}); }},
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    CachedText tree(c.content);
    std::size_t first = tree.shaped();
    ASSERT_GT(first, 0u);
    // Replayed three times: nothing asks for the line, and nothing shapes it.
    for (int i = 0; i < 3; ++i) tree.notify(tree.fx->root->entity_id());
    EXPECT_EQ(tree.child_renders(), 1);
    EXPECT_EQ(tree.shaped(), first);
    // Rendered anew, the view finds its line still cached.
    tree.notify(tree.child->entity_id());
    // The second render proves that the view really ran again, so the unchanged shaping count
    // below comes from the cache and not from another replay.
    EXPECT_EQ(tree.child_renders(), 2);
    EXPECT_EQ(tree.shaped(), first);
  }
}

// A line lasts only while each frame uses or replays it; one frame without the view is enough to
// drop it.
TEST(LineCacheReuse, ALineOfAViewNoLongerDrawnIsShapedAgain) {
  bool shown = true;
  std::optional<Entity<ProbeView>> child;
  WindowFixture fx([&](Window&, App& app) {
    if (!child)
      child = app.new_entity<ProbeView>(ProbeView{[](Window&, App&) { return into_any_element("cached text"); }});
    auto style = std::make_shared<StyleRefinement>();
    style->size.width = Length::pixels(200);
    style->size.height = Length::pixels(50);
    std::vector<AnyElement> children;
    if (shown) children.push_back(AnyView::from(*child).cached(style).into_any_element());
    return into_any_element(Probe("root", std::make_shared<ProbeLog>(), sized(400, 300), std::move(children)));
  });
  auto& fake = fx.platform->fake_text_system();
  std::size_t first = fake.layout_line_calls();
  fx.app->notify(fx.root->entity_id());
  fx.frame();  // replayed
  shown = false;
  fx.app->notify(fx.root->entity_id());
  fx.frame();  // not drawn: its line goes
  shown = true;
  fx.app->notify(fx.root->entity_id());
  fx.frame();
  // Exactly one more: the first draw shaped the line, the replay did not, and the return after the
  // gap had to shape it again.
  EXPECT_EQ(fake.layout_line_calls(), first + 1);
  // Locals are destroyed in reverse order, so without this the handle would outlive the fixture
  // and its app.
  child.reset();
}

}  // namespace
}  // namespace dore
