/*
 * Runs the prompt edits as tasks against a real store and compares the in-memory list with the
 * prompts table. The tests call load first, and again after a restart, to fill the list from the
 * store.
 */
#include "vantrel-ai-chat/xsettings/prompt/prompt.h"

#include <algorithm>

#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xapp/app_state/app_state_operations.h"

namespace vantrel_ai_chat::xsettings {
namespace {

class PromptLibraryTest : public vid_irid::test::EngineTest {
 protected:
  // Asked of the application state on each call, so that it is the new list after a restart.
  PromptList prompts() { return app_state->read(*app).prompt_vec_entity; }
  // The task is made inside enter, where an App is at hand, and run outside it; the optional
  // carries it across.
  template <typename Edit>
  vara::Result<void> edit(Edit edit) {
    std::optional<scheduler::Task<vara::Result<void>>> task;
    app->enter([&](dore::App& a) { task.emplace(edit(a)); });
    return run(std::move(*task));
  }
  std::vector<xdb::Prompt> listed() {
    std::vector<xdb::Prompt> out;
    for (const auto& p : prompts().read(*app).items) out.push_back(p.read(*app));
    return out;
  }
  void load() {
    std::optional<scheduler::Task<void>> task;
    app->enter([&](dore::App& a) { task.emplace(xapp::read_prompt_vec_entity(a, *app_state)); });
    run(std::move(*task));
  }
  std::int64_t stored(std::int64_t id) { return count(fmt::format("SELECT count(*) FROM prompts WHERE id = {}", id)); }
};

TEST_F(PromptLibraryTest, CreatedPromptsGoLastUpdatesKeepTheirPlaceAndDeletesLeave) {
  load();
  // The store starts with prompts of its own, so positions below count from here.
  auto seeded = listed().size();
  ASSERT_GT(seeded, 0u);
  ASSERT_TRUE(edit([&](dore::App& a) { return create_prompt(a, "First", "one", prompts()); }));
  ASSERT_TRUE(edit([&](dore::App& a) { return create_prompt(a, "Second", "two", prompts()); }));
  auto list = listed();
  ASSERT_EQ(list.size(), seeded + 2);
  EXPECT_EQ(list[seeded].name, vara::SharedString("First"));
  EXPECT_EQ(list[seeded + 1].name, vara::SharedString("Second"));
  // Kept as a handle, so that the update can be shown to change this entity and not to swap it for
  // another.
  auto first = prompts().read(*app).items[seeded];

  ASSERT_TRUE(
      edit([&](dore::App& a) { return update_prompt(a, list[seeded].id, "First, renamed", "uno", prompts()); }));
  EXPECT_EQ(prompts().read(*app).items[seeded].entity_id(), first.entity_id());  // the same entity, in place
  EXPECT_EQ(listed()[seeded].content, vara::SharedString("uno"));
  EXPECT_EQ(scalar(fmt::format("SELECT name || '/' || content FROM prompts WHERE id = {}", list[seeded].id)),
            "First, renamed/uno");
  // A third entry follows before the delete, so the one taken out is in the middle: three added
  // less one leaves seeded + 2.
  ASSERT_TRUE(edit([&](dore::App& a) { return create_prompt(a, "Third", "three", prompts()); }));

  auto second = list[seeded + 1].id;
  ASSERT_TRUE(edit([&](dore::App& a) { return delete_prompt(a, second, prompts()); }));
  EXPECT_EQ(stored(second), 0);
  list = listed();
  ASSERT_EQ(list.size(), seeded + 2);
  EXPECT_EQ(list[seeded].name, vara::SharedString("First, renamed"));
  EXPECT_EQ(list[seeded + 1].name, vara::SharedString("Third"));

  // A new start loads what the store holds in the order the list had: one order for the library.
  auto before = listed();
  restart();
  load();
  EXPECT_EQ(listed(), before);
}

TEST_F(PromptLibraryTest, AnIdNotInTheListChangesNothingThere) {
  load();
  // Copies of the prompts, so an edit in place would show as well as a lost entry.
  auto before = listed();
  // The statements run and touch no row; the list keeps every entry.
  ASSERT_TRUE(edit([&](dore::App& a) { return update_prompt(a, 999999, "Ghost", "x", prompts()); }));
  ASSERT_TRUE(edit([&](dore::App& a) { return delete_prompt(a, 999999, prompts()); }));
  EXPECT_EQ(listed(), before);
  EXPECT_EQ(count("SELECT count(*) FROM prompts WHERE name = 'Ghost'"), 0);
}

}  // namespace
}  // namespace vantrel_ai_chat::xsettings
