/*
 * Checks parsing through a table of texts and their expected entries, then the lookups and the
 * rule that the first entry of a key wins.
 */
#include "dore/key_context/key_context.h"

#include <gtest/gtest.h>

namespace dore {
namespace {

using Entries = std::vector<std::pair<std::string_view, std::optional<std::string_view>>>;

TEST(KeyContextParse, Entries) {
  // Entries are compared by position, so each row also fixes their order. In "a ! b" the "!" is no
  // identifier character and is stepped over, which leaves two entries.
  const std::pair<std::string_view, Entries> cases[] = {
      {"TextInput", {{"TextInput", std::nullopt}}},
      {"Editor mode=insert", {{"Editor", std::nullopt}, {"mode", "insert"}}},
      {"  mode =  insert  Editor ", {{"mode", "insert"}, {"Editor", std::nullopt}}},
      {"a a=1 a=2", {{"a", std::nullopt}}},  // the first entry of a key is kept
      {"menu_item-2 Größe=groß", {{"menu_item-2", std::nullopt}, {"Größe", "groß"}}},
      {"a ! b", {{"a", std::nullopt}, {"b", std::nullopt}}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    KeyContext context = KeyContext::parse(text);
    // Stops the test on a size mismatch, since the loop below indexes both lists up to
    // expected.size().
    ASSERT_EQ(context.entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(context.entries()[i].key, expected[i].first);
      std::optional<std::string_view> value;
      if (context.entries()[i].value) value = context.entries()[i].value->view();
      EXPECT_EQ(value, expected[i].second);
    }
  }
}

TEST(KeyContext, ContainsAndGet) {
  KeyContext context = KeyContext::parse("Editor mode=insert");
  EXPECT_TRUE(context.contains("Editor"));
  // Keys are compared exactly, so case matters.
  EXPECT_FALSE(context.contains("editor"));
  EXPECT_EQ(context.get("mode"), SharedString::from_static("insert"));
  EXPECT_EQ(context.get("Editor"), std::nullopt);
  EXPECT_EQ(context.get("missing"), std::nullopt);
  // The key is present already, so this add changes nothing and "insert" stays.
  context.add(SharedString::from_static("mode"), SharedString::from_static("normal"));
  EXPECT_EQ(context.get("mode"), SharedString::from_static("insert"));
}

}  // namespace
}  // namespace dore
