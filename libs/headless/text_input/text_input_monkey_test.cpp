// A long run of a user's mixed input into a text area, over text of every character width: keys
// of every binding, typed and pasted text, compositions, clicks and drags. After every step the
// caret, the selection and the composition lie on character boundaries within the text, and the
// layout has exactly the text's lines.
#include <gtest/gtest.h>

#include <random>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

void expect_consistent(const InputWindow& w, int step) {
  const TextInputRenderer& r = w.r();
  const rope::Rope& text = r.rope();
  auto on_boundary = [&](std::size_t offset) { return offset <= text.len() && text.is_char_boundary(offset); };
  ASSERT_TRUE(on_boundary(r.cursor().utf8_ix())) << step;
  if (auto range = r.selection().range()) {
    ASSERT_TRUE(on_boundary(range->start.utf8_ix) && on_boundary(range->end.utf8_ix)) << step;
    ASSERT_LE(range->start.utf8_ix, range->end.utf8_ix) << step;
  }
  if (auto marked = r.marked_range()) {
    ASSERT_TRUE(on_boundary(marked->start) && on_boundary(marked->end)) << step;
  }
  ASSERT_EQ(r.layout().line_count(), text.newline_count() + 1) << step;
  for (std::size_t i = 0; i < r.layout().line_count(); ++i) {
    auto line = r.layout().line(i);
    ASSERT_EQ(line->utf8_ix, text.offset_of_line(i)) << step;
    ASSERT_EQ(line->utf8_ix + line->len(), text.line_end(line->utf8_ix)) << step;
  }
}

TEST(TextInputMonkey, MixedInputKeepsEveryOffsetOnTheText) {
  InputOptions options;
  options.multiline = true;
  options.width = 120;
  options.configure = [](TextInput& s) { s.rows = text_input::RowMode::automatic(6); };
  InputWindow w(options);
  w.focus();
  const std::vector<std::string> pieces{"a",
                                        "word ",
                                        "\n",
                                        "\xC3\xA9",
                                        "\xE4\xB8\xAD\xE6\x96\x87",
                                        "\xF0\x9F\x98\x80",
                                        "e\xCC\x81",
                                        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
                                        "a-b.c",
                                        "   "};
  const std::vector<std::string> keys{"left",
                                      "right",
                                      "up",
                                      "down",
                                      "home",
                                      "end",
                                      "ctrl-left",
                                      "ctrl-right",
                                      "shift-left",
                                      "shift-right",
                                      "shift-up",
                                      "shift-down",
                                      "ctrl-shift-left",
                                      "ctrl-shift-right",
                                      "ctrl-a",
                                      "backspace",
                                      "delete",
                                      "ctrl-backspace",
                                      "ctrl-delete",
                                      "ctrl-z",
                                      "ctrl-y",
                                      "ctrl-x",
                                      "ctrl-c",
                                      "ctrl-v",
                                      "pageup",
                                      "pagedown",
                                      "shift-enter",
                                      "secondary-enter",
                                      "shift-home",
                                      "shift-end"};
  std::mt19937 random(42);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int step = 0; step < 250; ++step) {
    switch (pick(7)) {
      case 0:
      case 1: w.key(keys[pick(keys.size())]); break;
      case 2: w.type(pieces[pick(pieces.size())]); break;
      case 3: {
        std::string text;
        for (int i = 0; i < 4; ++i) text += pieces[pick(pieces.size())];
        w.app->write_to_clipboard(dore::ClipboardItem::new_string(text));
        w.key("ctrl-v");
        break;
      }
      case 4:
        w.with_handler([&](dore::PlatformInputHandler& h, dore::Window& window, dore::App& app) {
          std::string composed = pieces[pick(pieces.size())];
          std::size_t caret = pick(3);
          h.replace_and_mark_text_in_range(std::nullopt, composed, dore::Utf16Range{caret, caret}, window, app);
          if (pick(2)) h.replace_text_in_range(std::nullopt, composed, window, app);
        });
        break;
      case 5: w.click(static_cast<float>(pick(130)), static_cast<float>(pick(130)), 1 + pick(3)); break;
      case 6:
        w.press(static_cast<float>(pick(130)), static_cast<float>(pick(130)));
        w.drag_to(static_cast<float>(pick(130)), static_cast<float>(pick(130)));
        w.release(0, 0);
        break;
    }
    w.frame();
    expect_consistent(w, step);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace headless::test
