#include "dore/list/list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::WindowFixture;

// A list of `count` items in a 200 x 100 list; item i is `height(i)` pixels high and of auto width.
struct ListFixture {
  ListFixture(std::size_t count, ListAnchor anchor, float overdraw, std::function<float(std::size_t)> height = {})
      : state(count, anchor, Pixels{overdraw}),
        item_height(height ? std::move(height) : [](std::size_t) { return 30.0f; }) {
    fx.emplace([this](Window&, App&) {
      StyleRefinement size;
      size.size.width = Length::pixels(width);
      size.size.height = Length::pixels(100);
      List list(state, [this](std::size_t ix, Window&, App&) {
        rendered.insert(ix);
        ++renders[ix];
        Style style;
        style.size = {Length::from(RelativeLength::fraction_of(1.0f)), Length::pixels(item_height(ix))};
        Probe probe{name(ix), log, style};
        if (decorate) decorate(ix, probe);
        return into_any_element(std::move(probe));
      });
      return into_any_element(std::move(list).style(size));
    });
  }

  static std::string name(std::size_t ix) { return "item" + std::to_string(ix); }
  // Draws the next frame; `rendered` and the log then hold that frame's items.
  void frame() {
    rendered.clear();
    renders.clear();
    log->phases.clear();
    log->bounds.clear();
    fx->window->refresh();
    fx->frame();
  }
  std::set<std::size_t> prepainted() const {
    std::set<std::size_t> out;
    for (const auto& [name, bounds] : log->bounds) out.insert(std::stoul(name.substr(4)));
    return out;
  }
  float top_of(std::size_t ix) { return log->bounds.at(name(ix)).origin.y.value; }

  ListState state;
  std::function<float(std::size_t)> item_height;
  std::function<void(std::size_t, Probe&)> decorate;
  float width = 200;
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::set<std::size_t> rendered;
  // How many times each item was built in the frame.
  std::map<std::size_t, int> renders;
  std::optional<WindowFixture> fx;
};

TEST(List, OnlyVisibleItemsAreLaidOutAndUnrenderedOnesCountAsZero) {
  ListFixture list(100, ListAnchor::Top, 0);
  EXPECT_EQ(list.prepainted(), (std::set<std::size_t>{0, 1, 2, 3}));
  EXPECT_EQ(list.top_of(2), 60);
  ListItemSummary summary = list.state.summary();
  EXPECT_EQ(summary.rendered_count, 4u);
  EXPECT_EQ(summary.unrendered_count, 96u);
  EXPECT_EQ(summary.height, Pixels{120});
  EXPECT_EQ(list.state.item_size(3), (Size<Pixels>{Pixels{200}, Pixels{30}}));
  EXPECT_EQ(list.state.item_size(4), std::nullopt);
  EXPECT_EQ(list.state.scroll_range().height, Pixels{20});
}

TEST(List, OverdrawMeasuresItemsBelowOnceAndNeverRendersThemAgain) {
  ListFixture list(100, ListAnchor::Top, 60);
  EXPECT_EQ(list.prepainted(), (std::set<std::size_t>{0, 1, 2, 3}));
  EXPECT_TRUE(list.rendered.count(5));
  EXPECT_TRUE(list.state.item_size(5).has_value());
  EXPECT_FALSE(list.state.item_size(6).has_value());
  list.frame();
  EXPECT_EQ(list.rendered, (std::set<std::size_t>{0, 1, 2, 3}));
}

TEST(List, EachVisibleItemIsBuiltAndLaidOutOnceAFrame) {
  ListFixture list(100, ListAnchor::Top, 60);
  list.state.scroll_to({10, Pixels{15}});
  list.frame();
  // Items 10 to 13 are shown; 8 and 9 above and 14 and 15 below are measured once in the overdraw.
  EXPECT_EQ(list.renders,
            (std::map<std::size_t, int>{{8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}}));
  list.frame();
  EXPECT_EQ(list.renders, (std::map<std::size_t, int>{{10, 1}, {11, 1}, {12, 1}, {13, 1}}));
  EXPECT_EQ(list.prepainted(), (std::set<std::size_t>{10, 11, 12, 13}));
  EXPECT_EQ(list.top_of(10), -15);
}

TEST(List, AVisibleItemThatChangedIsMeasuredAgainInTheSameFrame) {
  ListFixture list(100, ListAnchor::Top, 60);
  float grown = 30;
  list.item_height = [&grown](std::size_t ix) { return ix == 1 ? grown : 30.0f; };
  list.frame();
  grown = 50;
  list.frame();
  EXPECT_EQ(list.state.item_size(1)->height, Pixels{50});
  EXPECT_EQ(list.top_of(2), 80);
  EXPECT_EQ(list.prepainted(), (std::set<std::size_t>{0, 1, 2}));
  EXPECT_EQ(list.renders.at(1), 1);
}

TEST(List, AWidthChangeBuildsTheShownItemsAgainAtTheNewWidth) {
  ListFixture list(100, ListAnchor::Top, 0);
  list.width = 150;
  list.frame();
  // Laid out once at the old width before the list knew its new one, then at the new width.
  EXPECT_EQ(list.renders, (std::map<std::size_t, int>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(list.log->bounds.at(ListFixture::name(0)).size.width, Pixels{150});
  list.frame();
  EXPECT_EQ(list.renders, (std::map<std::size_t, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

TEST(List, MeasuredHeightsDriveTheEstimateUntilEveryItemIsMeasured) {
  ListFixture list(50, ListAnchor::Top, 0, [](std::size_t ix) { return ix % 2 ? 10.0f : 40.0f; });
  EXPECT_EQ(list.state.summary().height, Pixels{40 + 10 + 40 + 10});
  list.state.measure_all();
  list.frame();
  EXPECT_EQ(list.state.summary().rendered_count, 50u);
  EXPECT_EQ(list.state.summary().height, Pixels{25 * 50});
  EXPECT_EQ(list.state.scroll_range().height, Pixels{25 * 50 - 100});
  // Once only.
  list.frame();
  EXPECT_EQ(list.rendered.size(), 4u);
}

TEST(List, ScrollingToAnItemPlacesItAtTheTopMinusItsOffset) {
  ListFixture list(100, ListAnchor::Top, 0);
  list.state.scroll_to({10, Pixels{15}});
  list.frame();
  EXPECT_EQ(list.prepainted(), (std::set<std::size_t>{10, 11, 12, 13}));
  EXPECT_EQ(list.top_of(10), -15);
  EXPECT_EQ(list.top_of(13), 75);
  EXPECT_EQ(list.state.content_offset().y, Pixels{-(4 * 30 + 15)}) << "only items 0..3 and 10..13 are measured";
}

TEST(List, ScrollingByAWheelDeltaMovesThePixelTopWithinTheMaximum) {
  ListFixture list(100, ListAnchor::Top, 0);
  list.state.measure_all();
  list.frame();
  ASSERT_TRUE(
      scroll_list_by(list.state, list.state.scroll_top(), Pixels{-45}, Pixels{100}, *list.fx->window, *list.fx->app));
  EXPECT_EQ(list.state.scroll_top(), (ListOffset{1, Pixels{15}}));
  list.frame();
  EXPECT_EQ(list.top_of(1), -15);
  // Far past either end: clamped.
  scroll_list_by(list.state, list.state.scroll_top(), Pixels{1000}, Pixels{100}, *list.fx->window, *list.fx->app);
  EXPECT_EQ(list.state.scroll_top(), (ListOffset{0, Pixels{0}}));
  scroll_list_by(list.state, list.state.scroll_top(), Pixels{-1e6f}, Pixels{100}, *list.fx->window, *list.fx->app);
  EXPECT_EQ(list.state.scroll_top(), (ListOffset{96, Pixels{20}}));
  // The scrollbar's form of the same position.
  list.state.scroll_to_pixel({Pixels{0}, Pixels{-95}});
  EXPECT_EQ(list.state.scroll_top(), (ListOffset{3, Pixels{5}}));
}

TEST(List, TheWheelOverTheListScrollsItFrameByFrame) {
  ListFixture list(100, ListAnchor::Top, 0);
  list.state.measure_all();
  list.frame();
  auto wheel = [&](float x, float y, float dy) {
    list.fx->platform_window->simulate_input(ScrollWheelEvent{{px(x), px(y)}, WheelDelta::pixels(0, dy), {}, 0});
  };
  int renders = list.fx->renders();
  wheel(10, 10, -45);
  EXPECT_EQ(list.state.scroll_top(), (ListOffset{1, Pixels{15}}));
  EXPECT_GT(list.fx->renders(), renders) << "the list's view is notified";
  list.frame();
  EXPECT_EQ(list.top_of(1), -15);

  wheel(10, 10, -30);
  list.frame();
  EXPECT_EQ(list.top_of(2), -15);
  wheel(250, 10, -300);  // beside the list: nothing
  list.frame();
  EXPECT_EQ(list.state.scroll_top(), (ListOffset{2, Pixels{15}}));
  // Lines are the window's line height each.
  list.fx->platform_window->simulate_input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::lines(0, 1), {}, 0});
  list.frame();
  Pixels line{std::round(list.fx->window->text_style().line_height_in_pixels(list.fx->window->rem_size()).value)};
  EXPECT_EQ(list.top_of(2), -15 + line.value);
}

TEST(List, TheScrollHandlerHearsTheRangeVisibleBeforeTheEvent) {
  ListFixture list(100, ListAnchor::Top, 0);
  list.state.measure_all();
  list.frame();
  std::optional<ListScrolled> heard;
  list.state.set_scroll_handler([&](const ListScrolled& event, Window&, App&) { heard = event; });
  scroll_list_by(list.state, {2, Pixels{10}}, Pixels{-30}, Pixels{100}, *list.fx->window, *list.fx->app);
  ASSERT_TRUE(heard);
  // Pixel top 70: items 2 to 5 were visible (5 holds pixel 170).
  EXPECT_EQ(heard->visible_range, (IndexRange{2, 6}));
  EXPECT_EQ(heard->item_count, 100u);
  EXPECT_TRUE(heard->is_scrolled);
}

TEST(List, ATopListScrolledPastItsEndSnapsBackToTheLastItem) {
  ListFixture list(100, ListAnchor::Top, 0);
  list.state.scroll_to({98, Pixels{0}});
  list.frame();
  EXPECT_EQ(list.state.scroll_top(), (ListOffset{96, Pixels{20}}));
  EXPECT_EQ(list.top_of(99) + 30, 100);
}

TEST(List, ABottomListShorterThanTheViewportSitsAtTheBottomUnscrolled) {
  ListFixture list(2, ListAnchor::Bottom, 0);
  EXPECT_EQ(list.top_of(0), 40);
  EXPECT_EQ(list.top_of(1), 70);
  EXPECT_FALSE(list.state.is_scrolled());
}

// What a scrollbar reads: at the end the top lies the whole range down, scrolled up it follows.
TEST(List, ABottomListAtItsEndIsScrolledItsWholeRange) {
  ListFixture list(10, ListAnchor::Bottom, 0);
  list.state.measure_all();
  list.frame();
  ASSERT_EQ(list.state.scroll_range().height, Pixels{10 * 30 - 100});
  EXPECT_EQ(list.state.content_offset().y, Pixels{-200});
  scroll_list_by(list.state, ListOffset{6, Pixels{20}}, Pixels{30}, Pixels{100}, *list.fx->window, *list.fx->app);
  EXPECT_EQ(list.state.content_offset().y, Pixels{-170});
}

// A scrollbar's thumb dragged to the top of its track, while items get measured on the way.
TEST(List, ScrolledToItsTopPixelAListShowsItsFirstItemThoughItsHeightIsNotKnownYet) {
  ListFixture list(10, ListAnchor::Bottom, 30);
  const Pixels measured = list.state.summary().height;
  list.state.freeze_height();
  list.state.scroll_to_pixel({Pixels{}, Pixels{-10}});
  list.frame();
  ASSERT_GT(list.state.summary().height, measured) << "more measured than when the drag began";
  ASSERT_FALSE(list.state.item_size(0).has_value());
  list.state.scroll_to_pixel({Pixels{}, Pixels{}});
  EXPECT_EQ(list.state.scroll_top(), ListOffset{});
  list.frame();
  EXPECT_EQ(list.top_of(0), 0);
}

TEST(List, ABottomListAtItsEndKeepsTheEndInViewAsItemsArrive) {
  ListFixture list(10, ListAnchor::Bottom, 0);
  EXPECT_EQ(list.top_of(9), 70);
  list.state.replace_items({10, 10}, 1);
  list.frame();
  EXPECT_EQ(list.top_of(10), 70);
  EXPECT_TRUE(list.prepainted().count(9));

  // Scrolled up, the position stays on its item as more arrive; scrolled back down it sticks again.
  // The scroll top the list laid out with: items 7 to 10 fill the viewport, 20 pixels into item 7.
  ListOffset shown{7, Pixels{20}};
  scroll_list_by(list.state, shown, Pixels{30}, Pixels{100}, *list.fx->window, *list.fx->app);
  ASSERT_TRUE(list.state.is_scrolled());
  ListOffset held = list.state.scroll_top();
  list.state.replace_items({11, 11}, 1);
  EXPECT_EQ(list.state.scroll_top(), held);
  list.frame();
  scroll_list_by(list.state, list.state.scroll_top(), Pixels{-1000}, Pixels{100}, *list.fx->window, *list.fx->app);
  EXPECT_FALSE(list.state.is_scrolled());
  list.state.replace_items({12, 12}, 1);
  list.frame();
  EXPECT_EQ(list.top_of(12), 70);
}

TEST(List, SplicingMovesTheScrollTopWithItsItem) {
  struct Case {
    IndexRange range;
    std::size_t count;
    ListOffset expected;
  };
  for (const Case& c : {Case{{3, 7}, 0, {3, Pixels{0}}},    // removed with its item: start of the range
                        Case{{0, 0}, 2, {7, Pixels{10}}},   // inserted before
                        Case{{2, 4}, 5, {8, Pixels{10}}},   // replaced before by more
                        Case{{6, 9}, 0, {5, Pixels{10}}},   // removed after
                        Case{{0, 20}, 3, {0, Pixels{0}}}})  // everything replaced
  {
    ListState state(20, ListAnchor::Top, Pixels{0});
    state.scroll_to({5, Pixels{10}});
    state.replace_items(c.range, c.count);
    EXPECT_EQ(state.scroll_top(), c.expected) << c.range.start << ".." << c.range.end << " by " << c.count;
    EXPECT_EQ(state.item_count(), 20 - (c.range.end - c.range.start) + c.count);
  }
}

TEST(List, ReplacingEveryItemRemeasuresThemAndKeepsABottomListAtItsEnd) {
  ListFixture list(10, ListAnchor::Bottom, 0);
  list.item_height = [](std::size_t) { return 20.0f; };
  list.state.replace_items({0, 10}, 3);
  EXPECT_EQ(list.state.summary().rendered_count, 0u);
  list.frame();
  EXPECT_EQ(list.top_of(2), 80);
  EXPECT_EQ(list.top_of(0), 40);
  EXPECT_FALSE(list.state.is_scrolled());
}

TEST(List, AWidthChangeRemeasuresItemsAtTheNewWidth) {
  ListFixture list(100, ListAnchor::Top, 60);
  EXPECT_EQ(list.state.item_size(5)->width, Pixels{200});
  list.width = 150;
  list.frame();
  EXPECT_EQ(list.state.item_size(0)->width, Pixels{150});
  EXPECT_EQ(list.state.item_size(5)->width, Pixels{150});
  EXPECT_EQ(list.state.summary().rendered_count, 6u);
}

TEST(List, AnItemHoldingTheFocusStaysRenderedOutOfView) {
  ListFixture list(100, ListAnchor::Top, 0);
  FocusHandle focus = list.fx->app->focus_handle();
  FocusId id = focus.id();
  list.state.set_focus_handle(0, focus);
  // Item 0 carries the focused element.
  list.decorate = [id](std::size_t ix, Probe& probe) {
    if (ix == 0)
      probe.on_prepaint = [id](const std::optional<UniqueElementId>&, Window& w, App&) { w.register_focus(id); };
  };
  list.fx->window->focus(id);
  list.frame();
  list.state.scroll_to({50, Pixels{0}});
  list.frame();
  EXPECT_EQ(list.prepainted(), (std::set<std::size_t>{0, 50, 51, 52, 53}));
  list.state.set_focus_handle(0, std::nullopt);
  list.frame();
  EXPECT_EQ(list.prepainted(), (std::set<std::size_t>{50, 51, 52, 53}));
}

TEST(List, WheelEventsBetweenTwoFramesAddUp) {
  ListFixture list(100, ListAnchor::Top, 0);
  list.state.measure_all();
  list.frame();
  Window& window = *list.fx->window;
  // The pointer over the list, so that its hitbox takes the wheel.
  list.fx->platform_window->simulate_input(MouseMoveEvent{{px(10), px(10)}, std::nullopt, {}});
  ASSERT_EQ(window.rendered_frame().mouse_listeners.size(), 1u);
  const MouseListener& listener = window.rendered_frame().mouse_listeners[0];
  std::vector<IndexRange> heard;
  list.state.set_scroll_handler(
      [&](const ListScrolled& event, Window&, App&) { heard.push_back(event.visible_range); });
  // Delivered straight to this frame's listener: no frame is drawn between the two.
  for (float dy : {-45.0f, -30.0f}) {
    ScrollWheelEvent wheel{{px(10), px(10)}, WheelDelta::pixels(0, dy), {}, 0};
    listener(InputEventRef(wheel), ListenerPhase::Bubble, window, *list.fx->app);
  }
  EXPECT_EQ(list.state.scroll_top(), (ListOffset{2, Pixels{15}}));
  // Each event reports what was visible before it: pixel tops 0, then 45.
  EXPECT_EQ(heard, (std::vector<IndexRange>{{0, 4}, {1, 5}}));
  list.frame();
  EXPECT_EQ(list.top_of(2), -15);
}

// Item `asker` of a 30-pixel list asks, in every prepaint, that its own bounds be scrolled into view.
// Every item also records a hitbox and a dispatch node with a key context, which a retried pass
// must not leave behind twice.
struct AutoscrollFixture : ListFixture {
  explicit AutoscrollFixture(std::size_t asker) : ListFixture(100, ListAnchor::Top, 0) {
    decorate = [this, asker](std::size_t ix, Probe& probe) {
      probe.on_prepaint = [this, ix, asker](const std::optional<UniqueElementId>&, Window& w, App&) {
        Bounds<Pixels> bounds = log->bounds.at(name(ix));
        w.insert_hitbox(bounds, HitboxBlocking::PassThrough);
        w.next_frame().dispatch_tree.push_node();
        w.next_frame().dispatch_tree.set_key_context(KeyContext::parse("Item"));
        w.next_frame().dispatch_tree.pop_node();
        if (ix == asker) w.request_autoscroll(bounds);
      };
    };
  }
  std::size_t hitboxes() const { return fx->window->rendered_frame().hitboxes.size(); }
  std::size_t nodes() const { return fx->window->rendered_frame().dispatch_tree.node_count(); }
};

TEST(List, AutoscrollBringsAnItemIntoViewWithoutLeavingTheFirstPassBehind) {
  struct Case {
    const char* what;
    ListOffset start;
    std::size_t asker;
    ListOffset expected;
  };
  for (const Case& c : {
           // Bottom at 120: the items above fill the 100 pixels over it from 20 into item 10.
           Case{"below the bottom", {10, Pixels{0}}, 13, {10, Pixels{20}}},
           // Top at -15: the list starts at the item's top.
           Case{"above the top", {10, Pixels{15}}, 10, {10, Pixels{0}}},
           // Already in view: nothing moves.
           Case{"in view", {10, Pixels{0}}, 12, {10, Pixels{0}}},
       }) {
    AutoscrollFixture list(c.asker);
    list.state.scroll_to(c.start);
    list.frame();
    EXPECT_EQ(list.state.scroll_top(), c.expected) << c.what;
    float asker_top = list.top_of(c.asker);
    EXPECT_GE(asker_top, 0) << c.what;
    EXPECT_LE(asker_top + 30, 100) << c.what;
    std::size_t hitboxes = list.hitboxes(), nodes = list.nodes();
    EXPECT_EQ(list.fx->window->take_autoscroll_request(), std::nullopt) << c.what << ": taken by the list";

    // The next frame needs no retry and records exactly as much.
    list.frame();
    EXPECT_EQ(list.state.scroll_top(), c.expected) << c.what;
    EXPECT_EQ(list.top_of(c.asker), asker_top) << c.what;
    EXPECT_EQ(list.hitboxes(), hitboxes) << c.what;
    EXPECT_EQ(list.nodes(), nodes) << c.what;
    EXPECT_EQ(list.prepainted().size(), 4u) << c.what;
  }
}

TEST(List, ItemsAreDrawnUnderTheListsOwnDispatchNode) {
  AutoscrollFixture list(1000);  // nobody asks
  list.frame();
  const DispatchTree& tree = list.fx->window->rendered_frame().dispatch_tree;
  std::optional<DispatchNodeId> list_node;
  std::size_t items = 0;
  for (DispatchNodeId id = 0; id < tree.node_count(); ++id) {
    if (!tree.node(id).context) continue;
    ++items;
    // The item's context node, the item's element node, then the list's own node inside the list
    // element's node, which sits in the view's.
    DispatchPath path = tree.dispatch_path(id);
    ASSERT_GE(path.size(), 5u);
    DispatchNodeId own = path[path.size() - 3];
    if (!list_node) list_node = own;
    EXPECT_EQ(own, *list_node) << "one node holds every item";
    EXPECT_EQ(path[path.size() - 5], tree.view_node_id(list.fx->root->entity_id()));
    EXPECT_EQ(tree.context_stack(path).size(), 1u);
  }
  EXPECT_EQ(items, 4u);
}

}  // namespace
}  // namespace dore
