/*
 * Checks how failures travel through TRY, map_error and context, and how a panic ends the process.
 * Small helpers call one another through TRY, so the tests can tell an error passed on unchanged
 * from one wrapped on its way out.
 */
#include "vara/error/error.h"

#include <gtest/gtest.h>

#include "vara/panic/panic.h"

namespace vara {
namespace {

Result<int> parse_digit(char c) {
  if (c < '0' || c > '9') return fail("not a digit: {}", c);
  return c - '0';
}

Result<int> sum_two(char a, char b) {
  int first = TRY(parse_digit(a));
  // The error is wrapped before TRY sees it: for 'y' the caller gets this text as the message and
  // "not a digit: y" as the first cause.
  int second = TRY(parse_digit(b).map_error(context("Reading the second digit")));
  return first + second;
}

Result<void> check_positive(int value) {
  if (value <= 0) return fail("{} is not positive", value);
  return {};
}

Result<int> doubled_if_positive(int value) {
  // For a void Result the TRY expression itself has type void, so it stands as a plain statement.
  TRY(check_positive(value));
  return value * 2;
}

TEST(Error, TryPropagatesTheFirstFailureAndYieldsValues) {
  EXPECT_EQ(sum_two('3', '4'), 7);
  EXPECT_EQ(sum_two('x', '4').error().message(), "not a digit: x");
  auto failed = sum_two('1', 'y');
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "Reading the second digit");
  EXPECT_EQ(failed.error().causes(), std::vector<std::string>{"not a digit: y"});
}

TEST(Error, TryWorksOnVoidResults) {
  EXPECT_EQ(doubled_if_positive(5), 10);
  EXPECT_EQ(doubled_if_positive(-1).error().message(), "-1 is not positive");
}

TEST(Error, ContextChainsOutermostFirst) {
  Error error = Error("connection refused").context("Sending request").context("Refreshing models");
  EXPECT_EQ(error.message(), "Refreshing models");
  EXPECT_EQ(error.causes(), (std::vector<std::string>{"Sending request", "connection refused"}));
  EXPECT_EQ(error.chain(), "Refreshing models: Sending request: connection refused");
  EXPECT_EQ(fmt::format("{}", error), error.chain());
}

TEST(PanicDeathTest, PanicPrintsTheMessageAndLocationAndAborts) {
  // The statement runs in a child process, so its abort does not end the test run.
  EXPECT_DEATH(panic("Data directory must exist"), "panicked at .*error_test.cpp:[0-9]+: Data directory must exist");
}

}  // namespace
}  // namespace vara
