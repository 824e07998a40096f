// Reads an envelope the way the crash-reporting service would, for the tests: the header's event
// id and the fields of its one event.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xcrash_reporter::test {

struct ReadEnvelope {
  std::string header_event_id;
  std::string event_id;
  std::string release;
  std::string environment;
  std::string level;
  std::string exception_type;
  std::string exception_value;
  std::vector<std::string> functions;  // of the frames, as listed (outermost first)
  std::string os_name;
  std::string os_version;
  std::string arch;
  std::vector<std::string> breadcrumbs;  // "category: message"
  std::string event_text;                // the event's JSON
};

// None when the text is not an envelope of one event with a correct length.
std::optional<ReadEnvelope> read_envelope(std::string_view text);

}  // namespace xcrash_reporter::test
