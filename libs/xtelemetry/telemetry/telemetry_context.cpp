/*
 * Gathers facts about the program and its machine into one TelemetryContext. read_context() builds
 * it from texts passed in and touches no files, while context() reads the files and uname once and
 * keeps the result. init() hands that result to the App, and global() panics unless this has
 * happened first.
 */
#include "xtelemetry/telemetry/telemetry_context.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "dore/app/app.h"
#include "dore/entity/type_id.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace xtelemetry {
namespace {

constexpr std::string_view kAppVersion = "0.13.0";

std::string read_file(const char* path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// os-release values may be quoted with " or ', with backslash escapes inside double quotes.
std::string unquote(std::string_view value) {
  // The size check keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    const char quote = value.front();
    value = value.substr(1, value.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
      // Skips the backslash and copies the next character as it is: "a\"b" becomes a"b. Inside
      // single quotes a backslash is ordinary text.
      if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
      out += value[i];
    }
    return out;
  }
  return std::string(value);
}

}  // namespace

std::string os_release_value(std::string_view os_release, std::string_view key) {
  while (!os_release.empty()) {
    std::size_t end = os_release.find('\n');
    std::string_view line = os_release.substr(0, end);
    // A last line without a newline ends the loop here; npos + 1 would wrap to 0 and read the same
    // text forever.
    os_release = end == std::string_view::npos ? std::string_view{} : os_release.substr(end + 1);
    // The '=' must follow the key directly, so VERSION does not match a VERSION_ID line. The first
    // matching line wins.
    if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=') {
      return unquote(line.substr(key.size() + 1));
    }
  }
  return {};
}

TelemetryContext read_context(std::string_view os_release, std::string_view kernel_release) {
  TelemetryContext context;
  context.app_version = std::string(kAppVersion);
  context.os = "linux";
  context.arch = "x86_64";
  context.os_name = os_release_value(os_release, "NAME");
  if (context.os_name.empty()) context.os_name = "Linux";
  context.os_version = os_release_value(os_release, "VERSION_ID");
  if (context.os_version.empty()) context.os_version = os_release_value(os_release, "VERSION");
  context.kernel_version = std::string(kernel_release);
  return context;
}

const TelemetryContext& context() {
  // A local static is initialized once even when several threads arrive together; later changes to
  // the files go unseen.
  static const TelemetryContext context = [] {
    // The os-release rules: /etc/os-release, else /usr/lib/os-release.
    std::string os_release = read_file("/etc/os-release");
    if (os_release.empty()) os_release = read_file("/usr/lib/os-release");
    utsname names{};
    std::string kernel = ::uname(&names) == 0 ? std::string(names.release) : std::string();
    return read_context(os_release, kernel);
  }();
  return context;
}

const TelemetryContext& TelemetryContext::global(const dore::App& app) {
  const TelemetryContext* found = app.try_global<TelemetryContext>();
  if (!found) vara::panic(fmt::format("no global of type {} exists", dore::type_name_of<TelemetryContext>()));
  return *found;
}

void init(dore::App& app) {
  app.insert_global(context());
  XLOG_DEBUG("xtelemetry::telemetry", "telemetry is initialized");
}

}  // namespace xtelemetry
