/*
 * Takes one entry through its life on the test platform: written, read back, looked up under a
 * nearly equal URL, removed, and removed again.
 */
#include "xkeychain/keychain/keychain.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"

namespace xkeychain {
namespace {

TEST(Keychain, EntriesAreKeyedByTheExactUrlAndTheNamespace) {
  auto platform = std::make_shared<dore::test::TestPlatform>();
  auto app = dore::App::create(platform);
  auto run = [&](auto task) {
    auto spawned = app->foreground_executor().spawn(std::move(task));
    // Runs the queued work first, so that the task has finished before its result is taken.
    platform->dispatcher().run_until_parked();
    EXPECT_TRUE(spawned.is_ready());
    return std::move(spawned).take_ready();
  };
  init(*app);
  const Keychain& keychain = Keychain::global(*app);
  EXPECT_EQ(keychain.credential_key("https://api.openai.com"), "https://api.openai.com#vantrel-ai-chat");

  std::vector<std::uint8_t> secret = {'s', 'k', '-', '1'};
  ASSERT_TRUE(run(keychain.write(*platform, "https://api.openai.com", "Bearer", secret)));
  auto read = run(keychain.read(*platform, "https://api.openai.com"));
  // The first test is for the Result, the second for the optional inside it: a read can succeed
  // and still find no entry.
  ASSERT_TRUE(read && *read);
  EXPECT_EQ((*read)->username, "Bearer");
  EXPECT_EQ((*read)->password, secret);
  // Keys are exact text: a trailing slash names another entry.
  auto other = run(keychain.read(*platform, "https://api.openai.com/"));
  ASSERT_TRUE(other);
  EXPECT_EQ(*other, std::nullopt);

  ASSERT_TRUE(run(keychain.remove(*platform, "https://api.openai.com")));
  // After the removal a read still succeeds, with an empty optional, while a second removal is an
  // error.
  EXPECT_EQ(*run(keychain.read(*platform, "https://api.openai.com")), std::nullopt);
  EXPECT_FALSE(run(keychain.remove(*platform, "https://api.openai.com")));
}

}  // namespace
}  // namespace xkeychain
