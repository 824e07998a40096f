/*
 * Checks that backtrace text becomes frames, that an event becomes an envelope, and that the
 * record of a signal handler becomes an event again. The envelope tests write with `envelope` and
 * read the result back through the test reader, so they compare parsed fields and not the exact
 * JSON text. The record test builds its input by hand in the layout the handler writes, so no real
 * signal is raised.
 */
#include "xcrash-reporter/reporter/event.h"

#include <signal.h>

#include <gtest/gtest.h>

#include "xcrash-reporter/reporter/report_queue.h"
#include "xcrash-reporter/test_support/envelope_reader.h"

namespace xcrash_reporter {
namespace {

TEST(Event, ReadsBacktraceLines) {
  struct Case {
    std::string_view line;
    std::optional<Frame> frame;
  };
  // The first case expects a mangled name to come out demangled; the second has only an offset, so
  // the function is empty while module and address are kept. The last case is refused although its
  // module and function could be read: without a valid address there is no frame.
  const Case cases[] = {
      {"/usr/bin/app(_ZN4vara5panicESt17basic_string_viewIcSt11char_traitsIcEENS_14SourceLocationE+0x4a) "
       "[0x555c9c8a8438]",
       Frame{"vara::panic(std::basic_string_view<char, std::char_traits<char> >, vara::SourceLocation)", "/usr/bin/app",
             0x555c9c8a8438}},
      {"/usr/bin/app(+0xd91cf9) [0x555c9c54bcf9]", Frame{"", "/usr/bin/app", 0x555c9c54bcf9}},
      {"/lib/x86_64-linux-gnu/libc.so.6(__libc_start_main+0x85) [0x7f00aa]",
       Frame{"__libc_start_main", "/lib/x86_64-linux-gnu/libc.so.6", 0x7f00aa}},
      // As a signal handler writes them.
      {"/usr/bin/app(main+0x235)[0x55e5709acc94]", Frame{"main", "/usr/bin/app", 0x55e5709acc94}},
      {"no address here", std::nullopt},
      {"/usr/bin/app(main) [0xnothex]", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_frame_line(c.line), c.frame) << c.line;
}

TEST(Event, EnvelopeCarriesTheReportAndNothingElse) {
  CrashEvent event;
  event.kind = CrashEvent::Kind::Signal;
  event.signal = SIGSEGV;
  event.timestamp = 1700000000;
  // Given innermost first, as a capture delivers them; the envelope is expected to list them the
  // other way round.
  event.frames = {{"inner", "/app", 0x10}, {"outer", "/app", 0x20}};
  // The first argument has the form of an os-release file: its NAME and VERSION_ID are expected
  // back as os_name and os_version.
  ReportSettings settings{"0.13.0", "staging", xtelemetry::read_context("NAME=Debian\nVERSION_ID=12\n", "6.1")};
  std::string text = envelope(event, settings, breadcrumbs_json({{"lifecycle", "App initialized", 1.5}}));

  auto report = test::read_envelope(text);
  ASSERT_TRUE(report) << text;
  EXPECT_EQ(report->header_event_id, report->event_id);
  EXPECT_EQ(report->event_id.size(), 32u);
  EXPECT_EQ(report->release, "0.13.0");
  EXPECT_EQ(report->environment, "staging");
  EXPECT_EQ(report->exception_type, "SIGSEGV");
  EXPECT_EQ(report->exception_value, "Segmentation fault");
  EXPECT_EQ(report->functions, (std::vector<std::string>{"outer", "inner"})) << "outermost first";
  EXPECT_EQ(report->os_name, "Debian");
  EXPECT_EQ(report->os_version, "12");
  EXPECT_EQ(report->arch, "x86_64");
  EXPECT_EQ(report->breadcrumbs, (std::vector<std::string>{"lifecycle: App initialized"}));
}

TEST(Event, TextThatIsNotUtf8IsReplacedSoTheReportStaysJson) {
  CrashEvent event;
  // A lone 0xba is a continuation byte without a start, and 0xff never occurs in UTF-8; each is
  // expected to become one '?'.
  event.message = "bad \xba byte";
  event.frames = {{"f\xff", "/ap\xba/app", 0x10}};
  ReportSettings settings{"0.13.0", "production", xtelemetry::read_context("", "")};
  auto report = test::read_envelope(envelope(event, settings, ""));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->exception_value, "bad ? byte");
  EXPECT_EQ(report->functions, (std::vector<std::string>{"f?"}));
}

TEST(Event, SignalRecordsRoundTripAndBrokenOnesAreRefused) {
  std::string breadcrumbs = breadcrumbs_json({{"lifecycle", "App initialized", 2}});
  // The length counts the JSON alone, without the newline that follows it.
  std::string record = "signal 11\ntime 1700000000\nbreadcrumbs " + std::to_string(breadcrumbs.size()) + "\n" +
                       breadcrumbs + "\nframes\n/app(main+0x1) [0x401000]\n/app(+0x2) [0x401002]\n";
  auto parsed = parse_signal_record(record);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->event.signal, 11);
  EXPECT_EQ(parsed->event.timestamp, 1700000000);
  EXPECT_EQ(parsed->breadcrumbs, breadcrumbs);
  ASSERT_EQ(parsed->event.frames.size(), 2u);
  EXPECT_EQ(parsed->event.frames[0].function, "main");

  // Breadcrumbs that are not JSON stay out of the report; a cut record is no record.
  auto not_json = parse_signal_record("signal 6\ntime 1\nbreadcrumbs 3\n{{{\nframes\n");
  ASSERT_TRUE(not_json);
  EXPECT_EQ(not_json->breadcrumbs, "");
  // In order: an empty text, no time line, a signal that is not a number, a length of 99 for two
  // bytes, and no "frames" line.
  for (std::string_view cut :
       {"", "signal 11\n", "signal x\ntime 1\nbreadcrumbs 0\n\nframes\n",
        "signal 11\ntime 1\nbreadcrumbs 99\n{}\nframes\n", "signal 11\ntime 1\nbreadcrumbs 0\n\n"}) {
    EXPECT_FALSE(parse_signal_record(cut)) << cut;
  }
}

}  // namespace
}  // namespace xcrash_reporter
