/*
 * Exercises the prompt functions through their pool overloads, against the store that the fixture
 * supplies. The expected numbers rest on that store starting with 218 prompts under ids 1 to 218,
 * the same count as the table in seeded_prompts.cpp, so adding or removing a seeded prompt means
 * changing them here too. One test follows a single row through create, update and delete; the
 * other overfills the table to reach the read limit.
 */
#include "vantrel-ai-chat/xdb/prompt/prompt.h"

#include <gtest/gtest.h>

#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"

namespace vantrel_ai_chat::xdb {
namespace {

using PromptTest = test::StoreTest;

// Each step works on the row left by the one before, so the order matters: the row must exist
// before it is updated, and the final count only holds once it is deleted.
TEST_F(PromptTest, CreateUpdateDeleteRoundTrip) {
  // The quotes and the line break would damage a statement built by pasting text into SQL, so
  // reading this back unchanged shows that the content is stored as data.
  std::string text = "Line one's\nline 'two'";
  auto id = prompt::create_prompt(pool(), "Mine", text);
  // Stops the test here on failure, because the lines below dereference the result.
  ASSERT_TRUE(id);
  // The 218 rows already present take ids 1 to 218, so the first created prompt gets 219.
  EXPECT_EQ(*id, 219);
  auto prompts = *prompt::read_prompts(pool());
  // Rows come back in ascending id, so the newest one is last. The whole record is compared,
  // including the text with its quotes and line break.
  EXPECT_EQ(prompts.back(), (Prompt{219, SharedString("Mine"), SharedString(text), 0}));
  // Writing the values the row already holds must count as success, not as an error for having
  // changed nothing.
  ASSERT_TRUE(prompt::update_prompt(pool(), *id, "Mine", text));
  ASSERT_TRUE(prompt::update_prompt(pool(), *id, "Renamed", "New"));
  EXPECT_EQ(prompt::read_prompts(pool())->back().name, SharedString("Renamed"));
  ASSERT_TRUE(prompt::delete_prompt(pool(), *id));
  // No row has id 5000, since the highest id handed out here is 219. Deleting a missing prompt is
  // expected to succeed, so callers can't use the result to learn whether a row existed.
  ASSERT_TRUE(prompt::delete_prompt(pool(), 5000));
  // Back to the starting count: the created row is gone, and the delete of the missing id removed
  // nothing else.
  EXPECT_EQ(prompt::read_prompts(pool())->size(), 218u);
}

// Covers two rules with one set of rows: a read stops at 1000 prompts, and a NULL name or content
// arrives as an empty string instead of failing the read.
TEST_F(PromptTest, ReadIsLimitedTo1000AndNullTextsReadEmpty) {
  // The recursive query yields i = 1 to 1282, because the step from 1281 still passes the i < 1282
  // test and the one from 1282 does not. With the 218 rows already there, the table holds 1500,
  // well past the limit. The insert goes through the raw connection so that both columns can be
  // NULL, which create_prompt's string_view parameters don't express.
  ASSERT_TRUE(
      raw().execute_script("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1282) "
                           "INSERT INTO prompts (name, content) SELECT NULL, NULL FROM n"));
  auto prompts = prompt::read_prompts(pool());
  ASSERT_TRUE(prompts);
  // Must stop the test on a mismatch, since back() on an empty vector is undefined behaviour.
  ASSERT_EQ(prompts->size(), 1000u);
  // The limit keeps the lowest ids and cuts off the highest: of ids 1 to 1500, those from 1001 on
  // are not returned.
  EXPECT_EQ(prompts->back().id, 1000);
  // Id 1000 lies beyond the 218 initial rows, so it is the 782nd inserted row (218 + 782 = 1000)
  // and its name is NULL in the table.
  EXPECT_EQ(prompts->back().name, SharedString(""));
  EXPECT_EQ(prompts->back().content, SharedString(""));
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
