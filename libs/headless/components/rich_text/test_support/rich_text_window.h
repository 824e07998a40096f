// RichTextWindow: one rich text alone in a window of the test platform, shown with plain divs for
// its blocks (DivBlock) at a 10-pixel font on 20-pixel lines, so that every character is 10
// pixels wide: the text of the first line spans y 0 to 20, character i x 10i to 10i + 10. The
// rich text's key bindings are loaded; clicks, drags and keys arrive as platform input.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dore/test_support/div_window.h"
#include "headless/components/rich_text/rich_text.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_table.h"

namespace headless::rich_text::test {

using dore::px;

// Every kind is a div that keeps its children.
struct DivBlock {
  dore::Div div;

  static DivBlock root(dore::Div container) { return {std::move(container)}; }
  void append_child(dore::AnyElement child) { div.children.push_back(std::move(child)); }
  dore::Div* plain_div() { return &div; }
  dore::AnyElement into_any_element() && { return dore::into_any_element(std::move(div)); }
};

// Blocks as divs, tables as rows of cells, code as a span laid out into its tag's layout, rules
// as a one-pixel line, and bold spans in weight 700.
inline RichTextBuilders<DivBlock> div_builders() {
  RichTextBuilders<DivBlock> b;
  b.root = [](dore::App&) { return DivBlock::root(dore::div()); };
  auto block = [](auto&&...) { return DivBlock{dore::div()}; };
  b.paragraph = block;
  b.heading = block;
  b.blockquote = block;
  b.list = block;
  b.list_item = block;
  b.table = block;
  b.table_head = [](dore::App&) { return DivBlock{rich_text_table_row({}, {})}; };
  b.table_row = [](const TableRowTag&, const TableTag&, dore::App&) { return DivBlock{rich_text_table_row({}, {})}; };
  b.table_cell = [](const TableCellTag& cell, const TableTag& table, dore::App&) {
    std::optional<ColumnAlignment> alignment;
    if (cell.column_ix < table.column_alignments.size()) alignment = table.column_alignments[cell.column_ix];
    return DivBlock{rich_text_table_cell({}, {}, table.column_alignments.size(), alignment)};
  };
  b.code_block = [](SharedString code, const CodeBlockTag& tag, dore::App&) {
    return DivBlock{dore::div().child(dore::Span(std::move(code)).bind_layout(tag.span_layout))};
  };
  b.rule = [](dore::App&) { return DivBlock{dore::div().size(100, 1)}; };
  b.strong_style = [](dore::App&) {
    dore::TextStyleRefinement style;
    style.font_weight = dore::FontWeight{700};
    return style;
  };
  return b;
}

struct RichTextOptions {
  float width = 400;
  bool selectable = true;
  LinkHandler link_handler = {};
  // Changes the div builders, for example to fill the math slots.
  std::function<void(RichTextBuilders<DivBlock>&)> builders = {};
};

class RichTextWindow {
 public:
  explicit RichTextWindow(std::string markdown, RichTextOptions options = {})
      : options_(std::move(options)),
        window_([this](dore::Window&, dore::App&) { return build(); }, {px(600), px(400)}) {
    app().bind_keys(key_bindings());
    renderer_ = RichTextRenderer::create(app());
    set_markdown(std::move(markdown));
  }
  ~RichTextWindow() {
    window_.dispatcher().drop_queued_work();
    renderer_.reset();
  }

  dore::App& app() { return window_.app(); }
  dore::Window& window() { return window_.window(); }
  dore::test::TestPlatform& platform() { return *window_.fixture.platform; }
  void frame() { window_.redraw(); }

  // The owner's update of the text, then a frame.
  void set_markdown(std::string markdown) {
    app().update(*renderer_, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>& cx) {
      r.set_markdown(SharedString(std::move(markdown)));
      cx.notify();
    });
    frame();
  }

  // ---- What the user does ----
  void move(float x, float y, bool dragging = false) {
    window_.input(
        dore::MouseMoveEvent{{px(x), px(y)}, dragging ? std::optional(dore::MouseButton::left()) : std::nullopt, {}});
  }
  void press(float x, float y, std::size_t clicks = 1) {
    move(x, y);
    window_.input(dore::MouseDownEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, clicks, false});
  }
  void release(float x, float y) {
    window_.input(dore::MouseUpEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1});
    frame();
  }
  void click(float x, float y, std::size_t clicks = 1) {
    press(x, y, clicks);
    release(x, y);
  }
  void drag(float from_x, float from_y, float to_x, float to_y) {
    press(from_x, from_y);
    frame();
    move(to_x, to_y, true);
    frame();
    release(to_x, to_y);
  }
  void key(std::string_view keystroke) {
    window_.key_down(keystroke);
    frame();
  }

  // ---- What it shows ----
  // The selection as rich-text offsets, start first.
  std::optional<std::pair<std::size_t, std::size_t>> selection() {
    std::optional<text::TextSelectionRange> range = app().read(*renderer_).text_selection().range();
    if (!range) return std::nullopt;
    return std::pair{range->start.utf8_ix, range->end.utf8_ix};
  }
  bool is_reversed() { return app().read(*renderer_).text_selection().is_reversed(); }
  // The highlighted rows of the selection, in window coordinates.
  std::vector<dore::Bounds<dore::Pixels>> selection_lines() {
    return app().read(*renderer_).text_selection().state().lines;
  }
  // Where the caret at the selection's start is drawn, in window coordinates.
  std::optional<dore::Point<dore::Pixels>> selection_start() {
    std::optional<text::TextSelectionRange> range = app().read(*renderer_).text_selection().range();
    if (!range) return std::nullopt;
    return range->start.position;
  }
  std::optional<std::string> clipboard() {
    std::optional<dore::ClipboardItem> item = app().read_from_clipboard();
    if (!item) return std::nullopt;
    return item->text();
  }
  void set_clipboard(std::string text) { app().write_to_clipboard(dore::ClipboardItem::new_string(std::move(text))); }
  // The text copied by Ctrl+C and by Ctrl+Shift+C for the current selection.
  std::string copy() {
    key("ctrl-c");
    return clipboard().value_or("<nothing>");
  }
  std::string copy_rich_text() {
    key("ctrl-shift-c");
    return clipboard().value_or("<nothing>");
  }

  const dore::Entity<RichTextRenderer>& renderer() const { return *renderer_; }

 private:
  dore::AnyElement build() {
    if (!renderer_) return dore::into_any_element(dore::Empty{});
    dore::StyleRefinement style;
    style.size.width = dore::Length::pixels(options_.width);
    style.text.font_size = dore::FixedLength::pixels(10);
    style.text.line_height = dore::RelativeLength::pixels(20);
    RichText<DivBlock> text;
    text.element_id = dore::ElementId::name(SharedString::from_static("message"));
    text.renderer = renderer_->downgrade();
    text.selectable = options_.selectable;
    text.builders = div_builders();
    if (options_.builders) options_.builders(text.builders);
    text.link_handler = options_.link_handler;
    return dore::into_any_element(dore::Div(style).child(std::move(text)));
  }

  RichTextOptions options_;
  std::optional<dore::Entity<RichTextRenderer>> renderer_;
  dore::test::DivWindow window_;
};

}  // namespace headless::rich_text::test
