// Crash reports of a real process (crash_probe) that panics or dereferences null on command,
// sent to a loopback server standing for the crash-reporting service.
#include "xcrash-reporter/reporter/crash_reporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "dore-linux/test_support/process.h"
#include "http-client/test_support/loopback_server.h"
#include "vara/test_support/temp_dir.h"
#include "xcrash-reporter/reporter/event.h"
#include "xcrash-reporter/test_support/envelope_reader.h"

namespace xcrash_reporter {
namespace {

namespace fs = std::filesystem;
using http_client::test::LoopbackServer;
using http_client::test::Reply;

constexpr std::string_view kEnvelopePath = "/api/42/envelope/";

class CrashReporterTest : public ::testing::Test {
 protected:
  CrashReporterTest() { server.reply(std::string(kEnvelopePath), Reply::text("{}")); }

  std::string dsn() const { return "http://public@127.0.0.1:" + std::to_string(server.port()) + "/42"; }
  fs::path queue() const { return cache.path() / "vantrel-ai-chat" / "crash-reports"; }

  // Runs the probe with `command`, the cache folder and `env` (variables to set, or "-NAME" to
  // unset); the reporting variables are unset unless given.
  dore_linux::test::ProcessResult probe(std::string_view command, std::vector<std::string> env) {
    std::vector<std::string> argv = {
        "/usr/bin/env",   "-u", "SENTRY_DSN", "-u", "SENTRY_ENVIRONMENT", "-u",
        "SENTRY_RELEASE", "-u", "HTTP_PROXY", "-u", "http_proxy",         "XDG_CACHE_HOME=" + cache.path().string()};
    for (auto& variable : env) argv.push_back(std::move(variable));
    // Under AddressSanitizer the probe's own fault handler is to run, as it does in the program.
    const char* asan = std::getenv("ASAN_OPTIONS");
    argv.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "allow_user_segv_handler=1");
    argv.push_back(CRASH_PROBE);
    argv.push_back(std::string(command));
    return dore_linux::test::run_process(argv);
  }

  std::vector<test::ReadEnvelope> reports() const {
    std::vector<test::ReadEnvelope> found;
    for (const auto& request : server.requests()) {
      EXPECT_EQ(request.target, kEnvelopePath);
      EXPECT_EQ(request.header("Content-Type"), "application/x-sentry-envelope");
      EXPECT_NE(request.header("X-Sentry-Auth").value_or("").find("sentry_key=public"), std::string::npos);
      auto read = test::read_envelope(request.body);
      EXPECT_TRUE(read) << request.body;
      if (read) found.push_back(std::move(*read));
    }
    return found;
  }

  std::vector<fs::path> queued(std::string_view extension) const {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(queue(), error)) {
      if (entry.path().extension() == extension) found.push_back(entry.path());
    }
    return found;
  }

  vara::test::TempDir cache;
  LoopbackServer server;
};

TEST_F(CrashReporterTest, APanicSendsOneReport) {
  struct Case {
    std::vector<std::string> env;
    std::string environment;
  };
  for (const auto& c :
       std::vector<Case>{{{}, "production"}, {{"SENTRY_ENVIRONMENT=staging", "SENTRY_RELEASE=9.9.9"}, "staging"}}) {
    LoopbackServer service;
    service.reply(std::string(kEnvelopePath), Reply::text("{}"));
    std::vector<std::string> env = c.env;
    env.push_back("SENTRY_DSN=http://public@127.0.0.1:" + std::to_string(service.port()) + "/42");
    auto result = probe("panic", env);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(result.err.find("probe panicked"), std::string::npos);

    auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u) << result.err;
    auto report = test::read_envelope(requests[0].body);
    ASSERT_TRUE(report) << requests[0].body;
    EXPECT_EQ(report->exception_type, "panic");
    EXPECT_EQ(report->exception_value, "probe panicked");
    EXPECT_EQ(report->level, "fatal");
    EXPECT_EQ(report->release, "0.13.0") << "whatever the environment says";
    EXPECT_EQ(report->environment, c.environment);
    EXPECT_EQ(report->os_name, xtelemetry::context().os_name);
    EXPECT_EQ(report->arch, "x86_64");
    EXPECT_EQ(report->breadcrumbs, (std::vector<std::string>{"lifecycle: App initialized"}));
    EXPECT_NE(std::find(report->functions.begin(), report->functions.end(), "main"), report->functions.end())
        << report->event_text;
    EXPECT_TRUE(queued(".envelope").empty()) << "a sent report is not kept";
  }
}

TEST_F(CrashReporterTest, AFatalSignalIsReportedAtTheNextStart) {
  auto crashed = probe("null", {"SENTRY_DSN=" + dsn()});
  EXPECT_EQ(crashed.exit_code, -1) << "it ends by the signal, as it would have";
  EXPECT_TRUE(server.requests().empty()) << "nothing is sent from the signal handler";
  EXPECT_EQ(queued(".signal").size(), 1u);

  auto next = probe("exit", {"SENTRY_DSN=" + dsn()});
  EXPECT_EQ(next.exit_code, 0);
  auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].exception_type, "SIGSEGV");
  EXPECT_EQ(sent[0].exception_value, "Segmentation fault");
  EXPECT_EQ(sent[0].breadcrumbs, (std::vector<std::string>{"lifecycle: App initialized"})) << "the crashed run's";
  EXPECT_NE(std::find(sent[0].functions.begin(), sent[0].functions.end(), "main"), sent[0].functions.end())
      << sent[0].event_text;
  EXPECT_TRUE(queued(".signal").empty());
  EXPECT_TRUE(queued(".envelope").empty());
}

TEST_F(CrashReporterTest, WithoutAnEndpointNothingIsCapturedOrSent) {
  for (const std::vector<std::string>& env :
       {std::vector<std::string>{}, {"SENTRY_DSN="}, {"SENTRY_DSN=garbage"}, {"SENTRY_DSN=ftp://key@127.0.0.1/42"}}) {
    for (std::string_view command : {"panic", "null"}) {
      auto result = probe(command, env);
      EXPECT_NE(result.exit_code, 0);
      EXPECT_NE(result.out.find("ready inert"), std::string::npos) << result.out;
    }
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(fs::exists(queue())) << "an inert reporter writes nothing";
}

TEST_F(CrashReporterTest, ReportsGoThroughTheProxyOfTheEnvironment) {
  LoopbackServer proxy(LoopbackServer::Mode::ForwardProxy);
  auto result = probe("panic", {"SENTRY_DSN=" + dsn(), "HTTP_PROXY=" + proxy.url("")});
  EXPECT_NE(result.exit_code, 0);
  auto through = proxy.requests();
  ASSERT_EQ(through.size(), 1u);
  EXPECT_EQ(through[0].target, "http://127.0.0.1:" + std::to_string(server.port()) + std::string(kEnvelopePath));
  EXPECT_EQ(reports().size(), 1u) << "the proxy forwarded it";
}

TEST_F(CrashReporterTest, AFailureInsideTheReportEndsTheProcessUnreported) {
  for (std::string_view command : {"panic-in-report", "null-in-report"}) {
    auto result = probe(command, {"SENTRY_DSN=" + dsn()});
    EXPECT_EQ(result.exit_code, -1) << command;
    EXPECT_NE(result.err.find("probe panicked"), std::string::npos);
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(queued(".signal").empty()) << "the second failure is not reported either";
  EXPECT_TRUE(queued(".envelope").empty());
}

TEST_F(CrashReporterTest, TheNewestTenQueuedReportsAreSentOldestFirst) {
  ASSERT_TRUE(fs::create_directories(queue()));
  ReportSettings settings{"0.13.0", "production", xtelemetry::context()};
  std::vector<std::string> ids;
  for (int i = 0; i < 12; ++i) {
    CrashEvent event;
    event.message = "queued " + std::to_string(i);
    std::string text = envelope(event, settings, "");
    ids.push_back(*envelope_event_id(text));
    std::ofstream(queue() / fmt::format("{:020}-1-{}.envelope", i, i)) << text;
  }
  auto result = probe("exit", {"SENTRY_DSN=" + dsn()});
  EXPECT_EQ(result.exit_code, 0);
  std::vector<std::string> sent_ids;
  for (const auto& report : reports()) sent_ids.push_back(report.event_id);
  EXPECT_EQ(sent_ids, std::vector<std::string>(ids.begin() + 2, ids.end()));
  EXPECT_TRUE(queued(".envelope").empty());
}

TEST_F(CrashReporterTest, AnUnreachableServiceDelaysExitByAtMostTheShutdownTime) {
  // The service takes the report and never answers.
  auto never = std::make_shared<http_client::test::Gate>();
  LoopbackServer silent;
  silent.reply(std::string(kEnvelopePath), Reply::stream({{"{}", never}}));
  const std::string silent_dsn = "http://public@127.0.0.1:" + std::to_string(silent.port()) + "/42";
  ASSERT_EQ(probe("null", {"SENTRY_DSN=" + silent_dsn}).exit_code, -1);
  // The crashed run's own sending thread, when it started late, may already have taken up the
  // report as the run died: only the next run's requests count here.
  const std::size_t sent_before = silent.requests().size();

  auto start = std::chrono::steady_clock::now();
  auto result = probe("exit", {"SENTRY_DSN=" + silent_dsn});
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(silent.requests().size() - sent_before, 1u);
  // Closing waits 2 s for the send, which itself would wait 10 s for the answer.
  EXPECT_LT(elapsed, std::chrono::seconds(8));
  EXPECT_EQ(queued(".envelope").size(), 1u) << "kept for the next start";
  never->open();
}

}  // namespace
}  // namespace xcrash_reporter
