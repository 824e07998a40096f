/*
 * Drives the reading, saving and deleting of a provider's key against the credential store of a
 * test platform. The fixture owns the platform and the app, and its helper spawns a task and pumps
 * the dispatcher until it parks, so that a test reads an asynchronous result on the next line. The
 * first case goes from the store to a provider entity; the second saves through the API and looks
 * at the raw entry.
 */
#include "vantrel-ui/xkeychain/api_key.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"
#include "xkeychain/keychain/keychain.h"

namespace vantrel_ui::xkeychain {
namespace {

using ai::provider::Provider;
using ai::provider::ProviderKind;

class ApiKeyTest : public ::testing::Test {
 protected:
  // Keychain::global is used by the helpers below, so the keychain is set up before a test body
  // runs.
  ApiKeyTest() { ::xkeychain::init(*app); }

  // Reads the key into a fresh provider of the kind, with `stored` (if any) in the store first.
  Provider read_into(ProviderKind kind, std::optional<std::vector<std::uint8_t>> stored,
                     std::optional<vara::SharedString> environment_token = std::nullopt) {
    auto provider = app->new_entity<Provider>(Provider::with_defaults(kind, nullptr, environment_token));
    std::string url = provider.read(*app).api_url().str();
    (void)run(::xkeychain::Keychain::global(*app).remove(*platform, url));  // left by an earlier case
    // Without a stored secret the removal above leaves the URL with no entry, which is the
    // nothing-stored case.
    if (stored) {
      EXPECT_TRUE(run(::xkeychain::Keychain::global(*app).write(*platform, url, "Bearer", *stored)));
    }
    auto task = app->spawn([provider](dore::AsyncApp cx) { return read_api_key(provider, std::move(cx)); });
    platform->dispatcher().run_until_parked();
    EXPECT_TRUE(task.is_ready());
    EXPECT_TRUE(std::move(task).take_ready());
    return provider.read(*app).clone();
  }
  template <typename T>
  T run(scheduler::Task<T> task) {
    auto spawned = app->foreground_executor().spawn(std::move(task));
    platform->dispatcher().run_until_parked();
    EXPECT_TRUE(spawned.is_ready());
    return std::move(spawned).take_ready();
  }
  // Declared before the app, whose initializer takes it: members are built in declaration order.
  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  std::shared_ptr<dore::App> app = dore::App::create(platform);
};

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST_F(ApiKeyTest, AStoredKeyLandsOnTheProvider) {
  EXPECT_EQ(read_into(ProviderKind::OpenAI, bytes("sk-live")).api_key(), vara::SharedString("sk-live"));
  EXPECT_EQ(read_into(ProviderKind::OpenAI, std::nullopt).api_key(), std::nullopt);
  // A secret that is not UTF-8 gives no key; Ollama takes none at all.
  EXPECT_EQ(read_into(ProviderKind::DeepSeek, std::vector<std::uint8_t>{0xFF, 0xFE}).api_key(), std::nullopt);
  EXPECT_EQ(read_into(ProviderKind::Ollama, bytes("k")).api_key(), std::nullopt);
  // GitHub Copilot keeps its environment token when nothing usable is stored.
  EXPECT_EQ(read_into(ProviderKind::GithubCopilot, std::vector<std::uint8_t>{0xFF}, vara::SharedString("gh")).api_key(),
            vara::SharedString("gh"));
}

TEST_F(ApiKeyTest, SavedKeysAreStoredAsBearerEntriesAndDeletedAgain) {
  ASSERT_TRUE(run(create_api_key(*app, "https://api.deepseek.com", "sk-ds")));
  // The platform is asked directly, past the keychain, so the name has the suffix that the bare
  // URL gets on its way to the store.
  auto entry = run(platform->read_credentials("https://api.deepseek.com#vantrel-ai-chat"));
  ASSERT_TRUE(entry && *entry);
  EXPECT_EQ((*entry)->username, "Bearer");
  EXPECT_EQ((*entry)->password, bytes("sk-ds"));
  EXPECT_TRUE(run(delete_api_key(*app, "https://api.deepseek.com")));
  // The first deletion took the entry, and deleting what is not there is an error. Clearing a key
  // in the form therefore looks for an entry first.
  EXPECT_FALSE(run(delete_api_key(*app, "https://api.deepseek.com")));
}

}  // namespace
}  // namespace vantrel_ui::xkeychain
