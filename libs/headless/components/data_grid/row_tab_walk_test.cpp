// Tab and Shift-Tab walk every row of a data grid taller than its view, as a user presses them:
// rows below and above the drawn ones scroll in and their controls take the focus in order, and
// past the last row (the first) the keys leave the grid for the window's next control.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "dore/focus/focus_tab.h"
#include "dore/interactivity/tab_stop.h"
#include "dore/keymap/key_binding.h"
#include "dore/test_support/element_bounds.h"
#include "headless/components/data_grid/data_grid.h"
#include "headless/test_support/overlay_window.h"

namespace headless::data_grid {
namespace {

using dore::px;

Column column(const char* id, float width, bool pinned = false) {
  Column out;
  out.id = dore::SharedString::from_static(id);
  out.name = out.id;
  out.default_width = width;
  out.is_pinned = pinned;
  return out;
}

// A 400 by 160 grid of `rows` rows between two controls, "before" and "after"; each row holds
// two controls, "<row>.0" and "<row>.1", one in each data column. Five rows fit in its view.
struct WalkWindow {
  explicit WalkWindow(std::size_t rows)
      : w(
            [this, rows](dore::Window&, dore::App& app) {
              auto grid = DataGrid()
                              .base(dore::div().size(400, 160).flex_col())
                              .columns([](dore::App&) {
                                return std::vector<Column>{column("ix", 50, true), column("a", 100), column("b", 100)};
                              })
                              .row_count([rows](dore::App&) { return rows; })
                              .render_cell([this](dore::Div cell, std::size_t row, const ColumnRenderer& c,
                                                  dore::Window&, dore::App& app) {
                                if (c.column.ix == 0) return cell;
                                return std::move(cell).child(control(fmt::format("{}.{}", row, c.column.ix - 1), app));
                              });
              return dore::into_any_element(dore::div()
                                                .flex_col()
                                                .child(control("before", app))
                                                .child(std::move(grid))
                                                .child(control("after", app)));
            },
            {px(400), px(300)}) {
    w.app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{}),
                      dore::KeyBinding::make("shift-tab", dore::focus_tab::ShiftTab{})});
    drawn = dore::test::ElementBounds::record(*w.window);
    w.redraw();
  }

  // A 30 by 16 tab stop with a handle of its own name.
  dore::Div control(const std::string& name, dore::App& app) {
    auto found = handles.find(name);
    if (found == handles.end()) found = handles.emplace(name, app.focus_handle().tab_stop(true)).first;
    dore::Div div = dore::div().id(name).size(30, 16).track_focus(found->second);
    dore::set_tab_stop(div.interactivity, 0);
    return div;
  }
  std::string focused() const {
    for (const auto& [name, handle] : handles) {
      if (w.focused() == handle.id()) return name;
    }
    return "(other)";
  }
  // A key and the frames a row scrolled in takes to be drawn and focused.
  void press(std::string_view key) {
    w.key(key);
    for (int i = 0; i < 3; ++i) w.frame();
  }
  // Whether the focused control lies wholly inside the grid's body, under its 26 px head.
  bool focused_in_view() const {
    std::optional<dore::Bounds<dore::DeviceUnits>> at = drawn->of(focused());
    if (!at) return false;
    return at->origin.y.value >= 16 + 26 && at->origin.y.value + at->size.height.value <= 16 + 160;
  }
  // Presses `key` from `from` until the focus reaches `to`, at most `limit` times; every row's
  // control it reaches is in view.
  std::vector<std::string> walk(std::string_view key, const char* from, const char* to, int limit = 100) {
    w.in_window([&](dore::Window& window, dore::App&) { window.focus(handles.at(from).id()); });
    w.frame();
    std::vector<std::string> seen;
    for (int i = 0; i < limit && (seen.empty() || seen.back() != to); ++i) {
      press(key);
      seen.push_back(focused());
      if (seen.back() != to && seen.back() != "before" && seen.back() != "after") {
        EXPECT_TRUE(focused_in_view()) << seen.back() << " is out of view";
      }
    }
    return seen;
  }

  std::map<std::string, dore::FocusHandle> handles;
  test::OverlayWindow w;
  std::shared_ptr<dore::test::ElementBounds> drawn;
};

std::vector<std::string> every_control(std::size_t rows) {
  std::vector<std::string> names;
  for (std::size_t row = 0; row < rows; ++row) {
    names.push_back(fmt::format("{}.0", row));
    names.push_back(fmt::format("{}.1", row));
  }
  return names;
}

TEST(RowTabWalk, TabAndShiftTabReachEveryRowInOrderAndThenLeaveTheGrid) {
  constexpr std::size_t kRows = 30;
  WalkWindow grid(kRows);
  std::vector<std::string> forward = every_control(kRows);
  forward.push_back("after");
  EXPECT_EQ(grid.walk("tab", "before", "after"), forward);

  std::vector<std::string> backward(forward.rbegin() + 1, forward.rend());
  backward.push_back("before");
  EXPECT_EQ(grid.walk("shift-tab", "after", "before"), backward);
}

// Shift-Tab from the window's first control wraps to the grid's last row, however far down.
TEST(RowTabWalk, WrappingBackwardsLandsOnTheLastRow) {
  WalkWindow grid(30);
  EXPECT_EQ(grid.walk("shift-tab", "before", "29.1", 2), (std::vector<std::string>{"after", "29.1"}));
}

// A grid whose rows fit its view walks the same way, without a pause.
TEST(RowTabWalk, AGridThatFitsWalksStraightThrough) {
  WalkWindow grid(2);
  EXPECT_EQ(grid.walk("tab", "before", "after"), (std::vector<std::string>{"0.0", "0.1", "1.0", "1.1", "after"}));
  EXPECT_EQ(grid.walk("shift-tab", "after", "before"),
            (std::vector<std::string>{"1.1", "1.0", "0.1", "0.0", "before"}));
}

}  // namespace
}  // namespace headless::data_grid
