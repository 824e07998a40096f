// Credentials in a real gnome-keyring on a private session bus.
#include "dore-linux/credentials/secret_store.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/test_support/session_bus.h"

namespace dore_linux {
namespace {

// A plain literal converts to a `string_view` only up to its first NUL, so data with a NUL inside
// needs an explicit length.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

struct Credentials : ::testing::Test {
  void SetUp() override { test::keyring_session(); }
  // A URL of this test's own.
  std::string url(std::string_view name) {
    return "https://" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/" +
           std::string(name);
  }
};

TEST_F(Credentials, AreStoredAndReadBackByteForByte) {
  // Eight bytes: "sk-", a NUL, "abc" and 0xFF. The NUL would cut a C string short after three, and
  // 0xFF is never valid in UTF-8.
  std::vector<std::uint8_t> key = bytes(std::string("sk-\0abc\xFF", 8));
  ASSERT_TRUE(write_secret(url("v1"), "Bearer", key));
  auto read = read_secret(url("v1"));
  ASSERT_TRUE(read) << read.error().chain();
  // Two layers: the result says whether the store answered, the optional inside it whether the URL
  // has an item.
  ASSERT_TRUE(read->has_value());
  EXPECT_EQ((*read)->username, "Bearer");
  EXPECT_EQ((*read)->password, key) << "NUL and any other byte survive";
}

TEST_F(Credentials, AMissingEntryReadsAsNoneAndDeletesAsAnError) {
  auto read = read_secret(url("never-written"));
  ASSERT_TRUE(read) << read.error().chain();
  EXPECT_EQ(*read, std::nullopt);
  auto deleted = delete_secret(url("never-written"));
  ASSERT_FALSE(deleted);
  EXPECT_EQ(deleted.error().message(), "No credentials are stored for " + url("never-written"));
}

TEST_F(Credentials, WritingAgainReplacesAndDeletingRemoves) {
  ASSERT_TRUE(write_secret(url("v1"), "first", bytes("one")));
  // The other user name is the point: the two items differ in an attribute, so only the clear by
  // target inside `write_secret` removes the first.
  ASSERT_TRUE(write_secret(url("v1"), "Bearer", bytes("two")));
  auto read = read_secret(url("v1"));
  ASSERT_TRUE(read && read->has_value());
  EXPECT_EQ((*read)->username, "Bearer");
  EXPECT_EQ((*read)->password, bytes("two"));
  ASSERT_TRUE(delete_secret(url("v1")));
  EXPECT_EQ(*read_secret(url("v1")), std::nullopt) << "one item per URL: nothing is left";
}

TEST_F(Credentials, TheItemsTargetIsThePrefixAndTheUrlUnchanged) {
  // The escape, the capitals and the query would each show a change if the URL were decoded or
  // normalised on its way into the attribute.
  std::string plain = url("A%20b?Q=1");
  ASSERT_TRUE(write_secret(plain, "Bearer", bytes("key")));
  // Looked up by the attribute alone, as any Secret Service client can.
  static const SecretSchema kByTarget = [] {
    SecretSchema schema{};
    schema.name = "any";
    // With this flag the schema name is not compared, so "any" still finds an item stored under
    // another name.
    schema.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    schema.attributes[0] = {"target", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
  }();
  // The prefix is spelled out here, so a change to `credential_target` alone makes the lookup
  // fail.
  std::string target = "korrin:url=" + plain;
  GError* error = nullptr;
  // The attribute names and values are variadic and end with the null pointer.
  gchar* found = secret_password_lookup_sync(&kByTarget, nullptr, &error, "target", target.c_str(), nullptr);
  ASSERT_NE(found, nullptr) << (error ? error->message : "no item");
  EXPECT_STREQ(found, "key");
  secret_password_free(found);
  EXPECT_EQ(credential_target("https://x.y/Z"), "korrin:url=https://x.y/Z");
}

TEST_F(Credentials, ThePlatformsTasksReachTheStore) {
  test::PlatformFixture fixture;
  // Awaits a platform task on the foreground executor and pumps the fixture until its result is
  // there.
  auto run = [&](auto task) {
    using T = decltype(std::move(task).take_ready());
    // Empty until the task ends, so it doubles as the signal that `wait_for` polls.
    std::optional<T> result;
    fixture.platform->foreground_executor()
        .spawn([&, task = std::move(task)]() mutable -> scheduler::Task<void> { result.emplace(co_await task); })
        .detach();
    // The detached coroutine writes to `result` by reference, so this frame must not return before
    // it has done so.
    fixture.wait_for([&] { return result.has_value(); });
    return std::move(*result);
  };
  ASSERT_TRUE(run(fixture.platform->write_credentials(url("api"), "Bearer", bytes("secret"))));
  auto read = run(fixture.platform->read_credentials(url("api")));
  ASSERT_TRUE(read && read->has_value());
  EXPECT_EQ((*read)->password, bytes("secret"));
  EXPECT_TRUE(run(fixture.platform->delete_credentials(url("api"))));
}

TEST(CredentialsDeathTest, WithoutASecretServiceEveryOperationFailsClearly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process, which keeps the changed bus address out of the other
  // tests. It passes only with exit code 0 and the message on stderr. `std::exit` does not destroy
  // locals, so the inner block ends the bus first.
  EXPECT_EXIT(
      {
        bool clear = false;
        {
          // A bus on which nothing answers for the Secret Service.
          auto bus = test::SessionBus::start(false);
          setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
          auto written = write_secret("https://x", "Bearer", bytes("key"));
          auto read = read_secret("https://x");
          auto deleted = delete_secret("https://x");
          clear = !written && !read && !deleted;
          for (const auto& error : {written.error(), read.error(), deleted.error()}) {
            clear = clear && error.message().starts_with("No Secret Service is available: ");
          }
          std::fprintf(stderr, "%s\n", written ? "written" : written.error().chain().c_str());
        }
        std::exit(clear ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "No Secret Service is available");
}

}  // namespace
}  // namespace dore_linux
