// The sidebar's order and search over names of every kind (capitalised, inside a word, lower
// case, none, empty) in every group (pinned, temporary, neither).
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/xrenderer/ai_chat_sidebar_renderer.h"

#include <gtest/gtest.h>

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {
namespace {

PreviewSnapshot preview(std::int64_t id, std::optional<const char*> name, bool pinned = false, bool temporary = false) {
  PreviewSnapshot p;
  p.id = id;
  if (name) p.name = vara::SharedString(*name);
  p.is_pinned = pinned;
  p.is_temporary = temporary;
  return p;
}

std::vector<std::int64_t> ids(const std::vector<PreviewSnapshot>& previews) {
  std::vector<std::int64_t> result;
  for (const auto& p : previews) result.push_back(p.id);
  return result;
}

// The store's order (most recently updated first), ids 1 to 15: each name once plain, once
// pinned and once temporary.
std::vector<PreviewSnapshot> store_order() {
  const std::optional<const char*> names[] = {"Project", "my prototype", "project", std::nullopt, ""};
  std::vector<PreviewSnapshot> list;
  std::int64_t id = 1;
  for (const auto& name : names) {
    list.push_back(preview(id++, name));
    list.push_back(preview(id++, name, true));
    list.push_back(preview(id++, name, false, true));
  }
  return list;
}

TEST(SidebarOrder, GroupsThenScoreThenTheStoresOrder) {
  struct Case {
    std::optional<const char*> search;
    std::vector<std::int64_t> expected;
  };
  // Temporary: 3 6 9 12 15, pinned: 2 5 8 11 14, others: 1 4 7 10 13. Within a group "pro" scores
  // "project" (its head, same case) above "Project" (the head, other case) above "my prototype"
  // (a later word's head); an unnamed or empty name never matches it.
  const Case cases[] = {
      {std::nullopt, {3, 6, 9, 12, 15, 2, 5, 8, 11, 14, 1, 4, 7, 10, 13}},
      {"", {3, 6, 9, 12, 15, 2, 5, 8, 11, 14, 1, 4, 7, 10, 13}},
      {"pro", {9, 3, 6, 8, 2, 5, 7, 1, 4}},
      {"Pro", {3, 2, 1}},
      {"zzz", {}},
  };
  fuzzy::FuzzyMatcher matcher;
  const auto list = store_order();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search ? *c.search : "<none>");
    std::optional<std::string_view> search;
    if (c.search) search = *c.search;
    auto result = filter_and_order_previews(list, search, matcher);
    EXPECT_EQ(ids(result), c.expected);
    if (!c.search || !**c.search) {
      for (const auto& p : result) EXPECT_EQ(p.score, 0);
    }
  }
}

TEST(SidebarOrder, APinnedMatchStaysAboveABetterUnpinnedOne) {
  fuzzy::FuzzyMatcher matcher;
  std::vector<PreviewSnapshot> list = {preview(1, "pro"), preview(2, "p-r-o", true)};
  auto result = filter_and_order_previews(list, "pro", matcher);
  ASSERT_EQ(ids(result), (std::vector<std::int64_t>{2, 1}));
  EXPECT_LT(result[0].score, result[1].score);
}

TEST(SidebarOrder, RegexCharactersAreMatchedLiterally) {
  fuzzy::FuzzyMatcher matcher;
  std::vector<PreviewSnapshot> list = {preview(1, "a.b"), preview(2, "axb"), preview(3, "(a+b)*"), preview(4, "ab")};
  EXPECT_EQ(ids(filter_and_order_previews(list, "a.b", matcher)), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(ids(filter_and_order_previews(list, "(a+", matcher)), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(ids(filter_and_order_previews(list, ".*", matcher)), (std::vector<std::int64_t>{}));
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
