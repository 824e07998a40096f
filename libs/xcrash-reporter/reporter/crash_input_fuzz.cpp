// What the reporter reads from outside: the endpoint text of the environment, and the signal
// records a crashed run left in the cache folder (which anything with access to the folder can
// write). Neither may crash the reader; a record that parses becomes an envelope whose event is
// JSON.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vara/panic/panic.h"
#include "xcrash-reporter/reporter/dsn.h"
#include "xcrash-reporter/reporter/report_queue.h"
#include "xjson/value/document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto dsn = xcrash_reporter::Dsn::parse(text)) {
    if (dsn->envelope_url().empty()) vara::panic("a parsed endpoint has a URL");
  }
  if (auto record = xcrash_reporter::parse_signal_record(text)) {
    xcrash_reporter::ReportSettings settings{"0.13.0", "production", {}};
    std::string envelope = xcrash_reporter::envelope(record->event, settings, record->breadcrumbs);
    std::string_view rest = envelope;
    rest.remove_prefix(rest.find('\n') + 1);
    rest.remove_prefix(rest.find('\n') + 1);
    rest.remove_suffix(1);
    if (!xjson::parse(rest)) vara::panic("the event of a parsed record is JSON");
  }
  return 0;
}
