/*
 * Checks how os-release text and a kernel string become a telemetry context. The first two tests
 * pass fixed text to read_context, so they give the same result on any Linux distribution, while
 * the last calls context() and depends on the running machine.
 */
#include "xtelemetry/telemetry/telemetry_context.h"

#include <gtest/gtest.h>

namespace xtelemetry {
namespace {

TEST(TelemetryContext, ReadsNameAndVersionFromOsRelease) {
  const std::string_view debian =
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
      "VERSION=\"12 (bookworm)\"\nID=debian\n";
  TelemetryContext context = read_context(debian, "6.1.0-18-amd64");
  EXPECT_EQ(context.app_version, "0.13.0");
  EXPECT_EQ(context.os, "linux");
  EXPECT_EQ(context.arch, "x86_64");
  EXPECT_EQ(context.os_name, "Debian GNU/Linux");
  // VERSION_ID wins over VERSION when both are present, so the result is 12 and not 12 (bookworm).
  EXPECT_EQ(context.os_version, "12");
  EXPECT_EQ(context.kernel_version, "6.1.0-18-amd64");
}

TEST(TelemetryContext, FallsBackWhenOsReleaseSaysLittle) {
  struct Case {
    std::string_view text;
    std::string name;
    std::string version;
  };
  const Case cases[] = {
      {"", "Linux", ""},
      {"NAME=Arch\nVERSION=rolling\n", "Arch", "rolling"},  // unquoted, no VERSION_ID
      {"NAME='Single quoted'\n", "Single quoted", ""},
      {"NAME=\"A \\\"quoted\\\" name\"\n", "A \"quoted\" name", ""},
      {"NAMES=wrong\nXNAME=wrong\n", "Linux", ""},  // a key is matched whole
  };
  for (const auto& c : cases) {
    TelemetryContext context = read_context(c.text, "");
    EXPECT_EQ(context.os_name, c.name) << c.text;
    EXPECT_EQ(context.os_version, c.version) << c.text;
  }
}

TEST(TelemetryContext, ThisMachineHasAName) {
  EXPECT_FALSE(context().os_name.empty());
  EXPECT_FALSE(context().kernel_version.empty());
  // Comparing addresses shows that both calls return the same object, which equal field values
  // would not prove.
  EXPECT_EQ(&context(), &context()) << "read once";
}

}  // namespace
}  // namespace xtelemetry
