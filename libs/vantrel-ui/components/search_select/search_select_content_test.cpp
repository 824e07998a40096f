/*
 * Drives search selects through a real popup in a test window: a click opens it, typing edits the
 * field, and the recorded queries and row counts show what reached the owner. The fixture's
 * callback answers each query with a row count that depends on its length, so a count also tells
 * which query was handled last. The last test checks the header style on its own, without a
 * window.
 */
#include <gtest/gtest.h>

#include "brennet/test_support/brennet_theme.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/components/search_select/search_select_content.h"
#include "vantrel-ui/components/select/select_trigger.h"
#include "vantrel-ui/test_support/typing.h"

namespace vantrel_ui::search_select {
namespace {

using headless::test::OverlayWindow;

// The header end is found again by this fill among the scene's quads, so nothing else in the
// window may be drawn with it.
const dore::Hsla kEndColour = dore::Hsla{0.3f, 1.0f, 0.5f, 1.0f};

// A search select whose owner records every query, refills one row per query and, as the model
// picker does, sets the placeholder from inside its callback.
struct Fixture {
  // One entry per `on_search` call. Nullopt is the search with no query, and "" is a field that
  // was emptied, so the two stay distinct.
  std::vector<std::optional<std::string>> queries;
  // Empty until the popup first opens, as the content builder sets it; `rows` may be called only
  // after that.
  std::optional<dore::Entity<SearchSelectContent>> content;
  bool with_end = false;

  // The closures capture `this`, so the fixture has to outlive the window. Each test declares it
  // first, which destroys it last.
  OverlayWindow::Build build() {
    return [this](dore::Window&, dore::App&) {
      return dore::into_any_element(
          search_select_popover_root()
              .trigger(select::SelectTrigger::create().child(dore::SharedString("Pick")))
              .content(
                  [this](dore::Window&, dore::App& app) {
                    content = SearchSelectContent::create(app);
                    std::shared_ptr<SearchState> search = content->read(app).search_state();
                    search->on_search = std::make_shared<const SearchState::OnSearch>(
                        [this](const std::optional<dore::SharedString>& query, SearchSelectContent& c, dore::App&) {
                          queries.push_back(query ? std::optional(std::string(query->view())) : std::nullopt);
                          c.search_state()->placeholder = dore::SharedString("Search…");
                          // Clearing first makes the new rows count from position 0, since
                          // `push_item` numbers a row by the current list size.
                          c.select_state()->items.clear();
                          // Gives one row more than the query has bytes: no query or "" gives 1,
                          // "g" gives 2 and "gp" gives 3.
                          for (std::size_t n = 0; n <= (query ? query->view().size() : 0); ++n) {
                            select::push_item(*c.select_state(),
                                              select::SelectItem::labelled(dore::SharedString("Row"),
                                                                           [](dore::Window&, dore::App&) {}));
                          }
                        });
                    if (with_end) {
                      search->header_end =
                          std::make_shared<const SearchState::HeaderEnd>([](dore::Window&, dore::App&) {
                            return dore::into_any_element(dore::div().size(20, 20).bg(kEndColour));
                          });
                    }
                    return std::optional(*content);
                  },
                  &search_select_view));
    };
  }
};

std::size_t rows(OverlayWindow& w, const Fixture& f) { return f.content->read(*w.app).select_state()->items.size(); }

TEST(SearchSelect, SearchesOnceWithNoQueryThenWithTheWholeTextPerEdit) {
  Fixture f;
  OverlayWindow w(f.build());
  EXPECT_TRUE(f.queries.empty()) << "nothing before the popup opens";
  w.click(10, 10);
  ASSERT_TRUE(f.content);
  EXPECT_EQ(f.queries, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_TRUE(f.content->read(*w.app).search_state()->rendered);
  EXPECT_EQ(rows(w, f), 1u);
  w.redraw();
  w.redraw();
  EXPECT_EQ(f.queries.size(), 1u) << "renders without an edit search no more";

  test::type_text(w, "g");
  test::type_text(w, "p");
  EXPECT_EQ(f.queries, (std::vector<std::optional<std::string>>{std::nullopt, "g", "gp"}));
  EXPECT_EQ(rows(w, f), 3u) << "the owner's rows for the last query";
  // Replaces the range 0 to 2, all of "gp", with nothing. The owner receives an empty string
  // rather than nullopt, as the fourth query, and one row is left.
  test::type_text(w, "", dore::Utf16Range{0, 2});
  EXPECT_EQ(f.queries.back(), std::optional<std::string>(""));
  EXPECT_EQ(f.queries.size(), 4u);
  EXPECT_EQ(rows(w, f), 1u);
}

TEST(SearchSelect, WithoutACallbackTypingChangesNothing) {
  std::optional<dore::Entity<SearchSelectContent>> content;
  OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(
        search_select_popover_root()
            .trigger(select::SelectTrigger::create())
            .content(
                [&](dore::Window&, dore::App& app) {
                  content = SearchSelectContent::create(app);
                  select::push_item(
                      *content->read(app).select_state(),
                      select::SelectItem::labelled(dore::SharedString("Only"), [](dore::Window&, dore::App&) {}));
                  return std::optional(*content);
                },
                &search_select_view));
  });
  w.click(10, 10);
  // Each edit still reaches `search`, which skips the absent callback and only notifies the
  // select, so the row pushed by the builder stays.
  test::type_text(w, "abc");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->read(*w.app).select_state()->items.size(), 1u);
  EXPECT_EQ(w.layer_count(), 1u);
}

TEST(SearchSelect, TheHeaderEndIsDrawnAfterTheField) {
  for (bool with_end : {false, true}) {
    SCOPED_TRACE(testing::Message() << "header end " << with_end);
    Fixture f;
    f.with_end = with_end;
    OverlayWindow w(f.build());
    w.click(10, 10);
    std::optional<dore::DeviceBounds> end;
    // Without a header end no quad matches and `end` stays empty, which is what the first pass
    // expects.
    for (const dore::Quad& quad : w.scene().quads()) {
      if (quad.fill.color == kEndColour) end = quad.bounds;
    }
    EXPECT_EQ(end.has_value(), with_end);
    if (end) {
      // The field grows to fill the row, which pushes the 20 px square to the far side.
      EXPECT_GE(end->origin.x.value, 150.0f) << "at the row's right end, past the field";
    }
  }
}

TEST(SearchSelect, HeaderPaddingFollowsTheSelectSize) {
  const theme::Theme& theme = brennet::test::light_theme();
  struct Case {
    std::uint8_t size;
    float vertical;
  } cases[] = {{0, 4}, {1, 8}, {2, 8}};
  // Size 2 repeats the result of size 1, which pins that only size 0 is tighter.
  for (const Case& c : cases) {
    dore::StyleRefinement style = search_header_style(c.size, theme);
    EXPECT_EQ(style.padding.top, dore::RelativeLength::pixels(c.vertical));
    EXPECT_EQ(style.padding.bottom, dore::RelativeLength::pixels(c.vertical));
    EXPECT_EQ(style.padding.left, dore::RelativeLength::pixels(12));
    EXPECT_EQ(style.border_widths.bottom, dore::FixedLength::pixels(1));
    EXPECT_EQ(style.corner_radii.top_left, dore::FixedLength::pixels(6));
  }
}

}  // namespace
}  // namespace vantrel_ui::search_select
