#include <gtest/gtest.h>

#include "headless/test_support/input_window.h"

namespace headless::test {
namespace {

TEST(TextInputSmoke, TypesIntoAFocusedField) {
  InputWindow w;
  ASSERT_TRUE(w.renderer);
  w.focus();
  EXPECT_TRUE(w.focused());
  w.type("hello");
  EXPECT_EQ(w.text(), "hello");
  EXPECT_EQ(w.caret(), 5u);
  w.key("left");
  EXPECT_EQ(w.caret(), 4u);
  w.key("shift-left");
  EXPECT_EQ(w.selection(), (std::pair<std::size_t, std::size_t>{4, 3}));
}

}  // namespace
}  // namespace headless::test
