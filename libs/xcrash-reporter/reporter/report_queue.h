// The reports waiting to be sent, as files in one folder (the cache folder's "crash-reports"):
// "<time>-<pid>-<n>.envelope" holds a ready envelope; "<...>.signal" the record a fatal-signal
// handler wrote, made into an envelope at the next start. Newer names sort after older ones. At
// most 10 reports are kept: older ones are deleted first.
//
// A signal record, written without allocating by the handler:
//   signal <number>\n time <seconds>\n breadcrumbs <length>\n <json>\n frames\n <backtrace lines>
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "xcrash-reporter/reporter/event.h"

namespace xcrash_reporter {

inline constexpr std::size_t kKeptReports = 10;

struct SignalRecord {
  CrashEvent event;
  std::string breadcrumbs;  // breadcrumbs_json's text, checked to be JSON; empty when it was not
};

// The record of a signal file's text; none when it is not one.
std::optional<SignalRecord> parse_signal_record(std::string_view text);

class ReportQueue {
 public:
  explicit ReportQueue(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  // Creates the folder; false when it cannot.
  bool create() const;
  // A new file name with the extension (".envelope", ".signal"), later than those before it.
  static std::string new_name(std::string_view extension);
  // Writes an envelope under a new name (through a temporary file); its path.
  std::optional<std::filesystem::path> add(std::string_view envelope) const;
  // Turns every signal record into an envelope file (dropping those that do not parse), deletes
  // all but the newest 10 reports and the leftovers of writes cut short (by a process that no
  // longer runs), and answers the envelope files oldest first.
  std::vector<std::filesystem::path> prepare(const ReportSettings& settings) const;

 private:
  std::filesystem::path folder_;
};

std::optional<std::string> read_text_file(const std::filesystem::path& path);

}  // namespace xcrash_reporter
