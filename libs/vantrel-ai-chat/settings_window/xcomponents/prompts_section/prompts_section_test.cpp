// The Prompts tab over the real store: the grid's rows, the search by name and the drawers'
// writes, seen at once in the grid and in the library the quick prompt menu reads.
#include <gtest/gtest.h>

#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompt_drawer.h"
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompt_store.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xapp/app_state/app_state_operations.h"
#include "xdb/connection/connection.h"

namespace vantrel_ai_chat::settings_window::prompts_section {
namespace {

// Gives each test an empty prompt table, a library list loaded from it, and a section renderer
// over that list. The helpers drive the same functions as the interface, without drawing anything.
class PromptsSectionTest : public vid_irid::test::EngineTest {
 protected:
  PromptsSectionTest() {
    // The table is emptied before the list is read. In the other order the list in memory would
    // still hold prompts whose rows are gone from the database.
    exec("DELETE FROM prompts");
    std::optional<scheduler::Task<void>> task;
    // The task is created while the app is entered but run after that call has returned, so the
    // optional carries it out of the callback.
    app->enter([&](dore::App& a) { task.emplace(xapp::read_prompt_vec_entity(a, *app_state)); });
    run(std::move(*task));
    app->enter([&](dore::App& a) { renderer.emplace(new_prompts_section_renderer(a, prompts())); });
  }
  // Runs SQL over a connection of its own, apart from the app's list, so the list does not learn
  // of such changes by itself. ASSERT_TRUE leaves this helper only; the calling test goes on.
  void exec(const std::string& sql) {
    auto connection = sqlite::Connection::open((root / "main.sqlite").string());
    ASSERT_TRUE(connection);
    auto done = connection->execute_script(sql);
    EXPECT_TRUE(done) << done.error().chain();
  }
  xsettings::PromptList prompts() { return app_state->read(*app).prompt_vec_entity; }
  // Reads the derived rows through the renderer's store, while library_names reads the list
  // itself. Comparing both shows that a write reached the library and that the observer rebuilt
  // the grid.
  std::vector<std::string> row_names() {
    std::vector<std::string> names;
    for (const auto& row : renderer->read(*app).prompt_store_entity->read(*app).rows) names.push_back(row.name.str());
    return names;
  }
  std::vector<std::string> library_names() {
    std::vector<std::string> names;
    for (const auto& p : prompts().read(*app).items) names.push_back(p.read(*app).name.str());
    return names;
  }
  void search(std::string text) {
    app->enter([&](dore::App& a) { set_search_text(a, *renderer, vara::SharedString(text)); });
  }
  // Types into a drawer and confirms; waits for the write to end.
  void write(const dore::Entity<PromptDrawer>& drawer, std::optional<std::string> name,
             std::optional<std::string> content) {
    // An absent name or content leaves the drawer's own value untouched, which lets a test change
    // one field or simply confirm again.
    app->enter([&](dore::App& a) {
      if (name) set_name(a, drawer, vara::SharedString(*name));
      if (content) set_content(a, drawer, vara::SharedString(*content));
      confirm_prompt_drawer(a, drawer, prompts());
    });
    // Writing ends on success and on failure alike, so callers check is_open or error to tell
    // which it was.
    EXPECT_TRUE(pump_until([&] { return !drawer.read(*app).is_writing; }));
  }
  dore::Entity<PromptDrawer> new_drawer() {
    // The entity can be made only inside the callback, so the optional holds its place until enter
    // has returned.
    std::optional<dore::Entity<PromptDrawer>> made;
    app->enter([&](dore::App& a) { made.emplace(open_new_prompt_drawer(a)); });
    return *made;
  }
  dore::Entity<PromptDrawer> edit_drawer(std::int64_t id) {
    std::optional<dore::Entity<PromptDrawer>> made;
    app->enter([&](dore::App& a) { made.emplace(open_edit_prompt_drawer(a, prompts(), id)); });
    return *made;
  }
  // Gives the id of the first prompt with exactly this name, or -1 if there is none.
  std::int64_t id_of(std::string_view name) {
    for (const auto& p : prompts().read(*app).items) {
      if (p.read(*app).name == vara::SharedString(name)) return p.read(*app).id;
    }
    return -1;
  }
  // Optional because it is made in the constructor's body, once the list is loaded; a second
  // emplace replaces the section with a new one.
  std::optional<dore::Entity<PromptsSectionRenderer>> renderer;
};

using Names = std::vector<std::string>;

TEST_F(PromptsSectionTest, CreatedAndEditedPromptsReachTheGridAtOnce) {
  EXPECT_EQ(row_names(), Names{});
  auto first = new_drawer();
  write(first, "Translate", "Translate into French");
  EXPECT_FALSE(first.read(*app).is_open);
  write(new_drawer(), "Summarise", "Summarise this:\nin three lines");
  EXPECT_EQ(row_names(), (Names{"Translate", "Summarise"}));
  EXPECT_EQ(library_names(), (Names{"Translate", "Summarise"}));

  auto edit = edit_drawer(id_of("Translate"));
  EXPECT_EQ(edit.read(*app).name, vara::SharedString("Translate"));
  EXPECT_EQ(edit.read(*app).content, vara::SharedString("Translate into French"));
  write(edit, "Translate to German", "Translate into German");
  EXPECT_FALSE(edit.read(*app).is_open);
  EXPECT_EQ(row_names(), (Names{"Translate to German", "Summarise"}));
  EXPECT_EQ(renderer->read(*app).prompt_store_entity->read(*app).rows[0].content,
            vara::SharedString("Translate into German"));
  // The database is queried as well, since the grid and the list could agree with each other
  // without the edit having been stored.
  EXPECT_EQ(scalar("SELECT content FROM prompts WHERE name = 'Translate to German'"), "Translate into German");

  // An empty prompt is allowed.
  write(new_drawer(), std::nullopt, std::nullopt);
  // The unnamed prompt still gets a row, last in library order, with "" as its name.
  EXPECT_EQ(row_names(), (Names{"Translate to German", "Summarise", ""}));

  std::optional<dore::Entity<PromptDrawer>> dialog = edit_drawer(id_of("Summarise"));
  // Deletion starts from the edit state, as in the dialog. Waiting for is_open to turn false also
  // proves success, because a refused write would leave it true.
  app->enter([&](dore::App& a) { confirm_delete_prompt(a, *dialog, prompts()); });
  EXPECT_TRUE(pump_until([&] { return !dialog->read(*app).is_open; }));
  EXPECT_EQ(row_names(), (Names{"Translate to German", ""}));
  EXPECT_EQ(count("SELECT count(*) FROM prompts WHERE name = 'Summarise'"), 0);
}

TEST_F(PromptsSectionTest, SearchMatchesNamesOnlyBestFirstAndAnEmptyTextShowsAllInOrder) {
  for (auto [name, content] : {std::pair{"code review", "look at the diff"}, std::pair{"recipe", "cook it"},
                               std::pair{"Review notes", "notes"}, std::pair{"unrelated", "review everything"}}) {
    write(new_drawer(), name, content);
  }
  EXPECT_EQ(row_names(), (Names{"code review", "recipe", "Review notes", "unrelated"}));
  // "unrelated" has the searched word in its content alone, so its absence from the result shows
  // that contents are left out.
  search("review");
  // A word head match scores above a match inside a name; contents are not searched.
  EXPECT_EQ(row_names(), (Names{"Review notes", "code review"}));
  search("zzz");
  EXPECT_EQ(row_names(), Names{});
  search("rec");
  EXPECT_EQ(row_names(), (Names{"recipe"}));
  // A deletion keeps the search.
  std::optional<dore::Entity<PromptDrawer>> dialog = edit_drawer(id_of("code review"));
  // The deleted prompt is not among the rows for "rec", so the unchanged result shows that the
  // rebuild after a library change applies the current search again.
  app->enter([&](dore::App& a) { confirm_delete_prompt(a, *dialog, prompts()); });
  EXPECT_TRUE(pump_until([&] { return !dialog->read(*app).is_open; }));
  EXPECT_EQ(row_names(), (Names{"recipe"}));
  // This stores a present but empty text, unlike the nullopt of a fresh renderer; both list every
  // prompt.
  search("");
  EXPECT_EQ(row_names(), (Names{"recipe", "Review notes", "unrelated"}));
  // A section drawn anew starts without a search.
  app->enter([&](dore::App& a) { renderer.emplace(new_prompts_section_renderer(a, prompts())); });
  EXPECT_EQ(renderer->read(*app).search_text, std::nullopt);
  EXPECT_EQ(row_names().size(), 3u);
}

TEST_F(PromptsSectionTest, AFailedWriteKeepsTheDrawerWithItsTextAndTheError) {
  // Stored before the triggers exist, so there is a prompt whose update can be refused later.
  write(new_drawer(), "Kept", "as it was");
  // The trigger makes SQLite abort each insert with this message, which gives a real failure from
  // the store that the drawer has to report.
  exec(
      "CREATE TRIGGER refuse_insert BEFORE INSERT ON prompts BEGIN SELECT RAISE(ABORT, 'the library is read-only'); END");
  exec(
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON prompts BEGIN SELECT RAISE(ABORT, 'the library is read-only'); END");

  auto drawer = new_drawer();
  write(drawer, "Lost?", "typed text");
  const auto& shown = drawer.read(*app);
  EXPECT_TRUE(shown.is_open);
  EXPECT_EQ(shown.name, vara::SharedString("Lost?"));
  EXPECT_EQ(shown.content, vara::SharedString("typed text"));
  ASSERT_TRUE(shown.error);
  // A substring search, so the error may carry further context around SQLite's message.
  EXPECT_NE(shown.error->view().find("the library is read-only"), std::string_view::npos) << shown.error->view();
  EXPECT_EQ(row_names(), Names{"Kept"});

  auto edit = edit_drawer(id_of("Kept"));
  write(edit, "Changed", std::nullopt);
  EXPECT_TRUE(edit.read(*app).is_open);
  EXPECT_TRUE(edit.read(*app).error);
  // Neither the rows nor the library may show "Changed": a refused update must leave no trace in
  // memory.
  EXPECT_EQ(row_names(), Names{"Kept"});
  EXPECT_EQ(library_names(), Names{"Kept"});

  // Once the store accepts it again, the same drawer's retry closes it.
  exec("DROP TRIGGER refuse_insert");
  // No text is passed, so the "Lost?" that gets stored is what the drawer kept from the failed
  // attempt. The update trigger is still in place but does not affect an insert.
  write(drawer, std::nullopt, std::nullopt);
  EXPECT_FALSE(drawer.read(*app).is_open);
  EXPECT_EQ(row_names(), (Names{"Kept", "Lost?"}));
}

}  // namespace
}  // namespace vantrel_ai_chat::settings_window::prompts_section
