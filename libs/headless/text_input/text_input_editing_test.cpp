// Edit sequences as a user types them into a focused text field: typed text, movement and
// selection by character and word, deletion, undo and redo, with the text, caret and selection
// after every step.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

using namespace std::chrono_literals;
using Selection = std::optional<std::pair<std::size_t, std::size_t>>;

struct Step {
  std::string action;  // "type:<text>", "key:<keystroke>" or "wait" (two seconds)
  std::string text;
  std::size_t caret;
  Selection selection = std::nullopt;  // (anchor, moving end)
};

void run(const std::vector<Step>& steps) {
  InputWindow w;
  w.focus();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.action.starts_with("type:")) {
      w.type(step.action.substr(5));
    } else if (step.action.starts_with("key:")) {
      w.key(step.action.substr(4));
      w.frame();
    } else {
      w.wait(2s);
    }
    EXPECT_EQ(w.text(), step.text) << "step " << i << ": " << step.action;
    EXPECT_EQ(w.caret(), step.caret) << "step " << i << ": " << step.action;
    EXPECT_EQ(w.selection(), step.selection) << "step " << i << ": " << step.action;
  }
}

TEST(TextInputEditing, WordsSelectionDeletionUndoAndRedo) {
  run({
      {"type:hello world", "hello world", 11},
      {"key:ctrl-left", "hello world", 6},
      {"key:ctrl-left", "hello world", 0},
      {"key:ctrl-right", "hello world", 5},
      {"key:ctrl-right", "hello world", 11},
      {"key:ctrl-shift-left", "hello world", 6, std::pair{11, 6}},
      {"key:shift-right", "hello world", 7, std::pair{11, 7}},
      {"key:left", "hello world", 7},  // a selection collapses to its start
      {"key:shift-end", "hello world", 11, std::pair{7, 11}},
      {"wait", "hello world", 11, std::pair{7, 11}},
      {"key:delete", "hello w", 7},
      {"wait", "hello w", 7},
      {"key:backspace", "hello ", 6},
      {"key:ctrl-backspace", "", 0},  // to the start of the word before the space
      {"wait", "", 0},
      {"type:a-b.c d", "a-b.c d", 7},
      {"key:ctrl-left", "a-b.c d", 6},
      {"key:ctrl-left", "a-b.c d", 0},  // "-" and "." keep a name together
      {"key:ctrl-z", "", 0},            // the typing of one burst goes at once
      {"key:ctrl-z", "hello w", 7},     // both deletions of the second burst
      {"key:ctrl-y", "", 0},
      {"key:ctrl-z", "hello w", 7},
      {"key:ctrl-z", "hello world", 11},
      {"type:!", "hello world!", 12},
      {"key:ctrl-y", "hello world!", 12},  // an edit after an undo leaves nothing to redo
      {"key:ctrl-z", "hello world", 11},   // and starts a group of its own
      {"key:ctrl-z", "", 0},
  });
}

TEST(TextInputEditing, GraphemesAndEdges) {
  run({
      {"type:ae\xCC\x81"
       "b",
       "ae\xCC\x81"
       "b",
       5},
      {"key:left",
       "ae\xCC\x81"
       "b",
       4},
      {"key:left",
       "ae\xCC\x81"
       "b",
       1},  // the letter and its combining mark are one step
      {"key:shift-right",
       "ae\xCC\x81"
       "b",
       4, std::pair{1, 4}},
      {"key:backspace", "ab", 1},
      {"type:\xF0\x9F\x98\x80",
       "a\xF0\x9F\x98\x80"
       "b",
       5},
      {"key:left",
       "a\xF0\x9F\x98\x80"
       "b",
       1},
      {"key:delete", "ab", 1},
      {"key:ctrl-a", "ab", 2, std::pair{0, 2}},
      {"key:right", "ab", 2},
      {"key:right", "ab", 2},  // at the end it stays
      {"key:home", "ab", 0},
      {"key:backspace", "ab", 0},
      {"key:ctrl-end", "ab", 2},
      {"key:ctrl-shift-home", "ab", 0, std::pair{2, 0}},
      {"key:ctrl-delete", "", 0},  // no component handles DeleteEndWord: Delete takes the key
  });
}

TEST(TextInputEditing, ASelectionWhoseEndsMetSelectsNothing) {
  InputWindow w;
  w.focus();
  w.type("abc");
  w.app->write_to_clipboard(dore::ClipboardItem::new_string("kept"));
  w.key("shift-right");  // at the end: the selection's ends meet
  ASSERT_EQ(w.selection(), (Selection{{3, 3}}));
  w.key("ctrl-c");
  w.key("ctrl-x");
  EXPECT_EQ(w.app->read_from_clipboard(), dore::ClipboardItem::new_string("kept"));
  w.key("backspace");  // acts at the caret
  EXPECT_EQ(w.text(), "ab");
  w.key("shift-left");
  w.key("shift-right");
  w.key("left");  // moves from the caret, where a collapse would stay
  EXPECT_EQ(w.caret(), 1u);
  EXPECT_EQ(w.selection(), std::nullopt);
}

TEST(TextInputEditing, AnEditThatChangesNothingRecordsNoEntry) {
  InputWindow w;
  w.focus();
  w.type("ab");
  std::size_t entries = w.r().history().undo_stack().size();
  w.key("home");
  w.key("backspace");
  w.key("end");
  w.key("delete");
  EXPECT_EQ(w.r().history().undo_stack().size(), entries);
}

}  // namespace
}  // namespace headless::test
