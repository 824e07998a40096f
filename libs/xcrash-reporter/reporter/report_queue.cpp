/*
 * Stores crash reports as files in one folder and, at a later start, puts that folder in order for
 * sending. File names carry the state: the time comes first, so sorting by name sorts by age, and
 * the process id second, so a leftover ".partial" can be traced to its writer. `prepare` turns
 * signal records into envelopes by way of `parse_signal_record` and `envelope`, and only then
 * applies the limit, so converted records count towards it.
 */
#include "xcrash-reporter/reporter/report_queue.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "xjson/value/document.h"

namespace xcrash_reporter {
namespace {

namespace fs = std::filesystem;

// Takes "<word> <value>\n" off the front of `text`.
std::optional<std::string_view> take_field(std::string_view& text, std::string_view word) {
  // From "signal 11\ntime 1\n" the word "signal" takes "11" and leaves "time 1\n". When nothing
  // matches, `text` stays as it was.
  if (!text.starts_with(word) || text.size() <= word.size() || text[word.size()] != ' ') return std::nullopt;
  std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(word.size() + 1, end - word.size() - 1);
  text.remove_prefix(end + 1);
  return value;
}

// The whole text must be the number: "11" gives 11, while "11x", " 11", an empty text and a value
// too large for T give none.
template <typename T>
std::optional<T> number(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Whether the process that names the file ("<time>-<pid>-...") still runs: this process's own
// handler may be writing it right now.
bool writer_alive(const fs::path& path) {
  std::string name = path.filename().string();
  std::size_t first = name.find('-');
  std::size_t second = first == std::string::npos ? std::string::npos : name.find('-', first + 1);
  // A name of another form has no known writer and counts as dead, so `prepare` deletes such a
  // partial file.
  if (second == std::string::npos) return false;
  auto pid = number<pid_t>(std::string_view(name).substr(first + 1, second - first - 1));
  // kill reads 0 and negative ids as groups of processes, which would tell nothing about a single
  // one.
  if (!pid || *pid <= 0) return false;
  // Signal 0 delivers nothing and only checks. A failure other than ESRCH, such as EPERM for
  // another user's process, still means that the process exists.
  return *pid == ::getpid() || ::kill(*pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string ReportQueue::new_name(std::string_view extension) {
  static std::atomic<unsigned> counter{0};
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Padding to 20 digits makes text order equal time order, as in
  // "00001700000000000000-42-0.envelope". The counter tells apart names that one process makes
  // within the same microsecond.
  return fmt::format("{:020}-{}-{}{}", std::chrono::duration_cast<std::chrono::microseconds>(now).count(), ::getpid(),
                     counter++, extension);
}

std::optional<std::string> read_text_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<SignalRecord> parse_signal_record(std::string_view text) {
  SignalRecord record;
  record.event.kind = CrashEvent::Kind::Signal;
  // The order of the fields is fixed, and each is taken only if the one before it was found; a
  // present `length` therefore means that all three are.
  auto signal = take_field(text, "signal");
  auto time = signal ? take_field(text, "time") : std::nullopt;
  auto length = time ? take_field(text, "breadcrumbs") : std::nullopt;
  if (!length) return std::nullopt;
  auto signal_number = number<int>(*signal);
  auto seconds = number<long long>(*time);
  auto size = number<std::size_t>(*length);
  if (!signal_number || !seconds || !size || *size + 1 > text.size() || text[*size] != '\n') return std::nullopt;
  record.event.signal = *signal_number;
  record.event.timestamp = static_cast<double>(*seconds);
  // The stated length ends the breadcrumbs, not a search for a newline, so the text itself may
  // contain newlines.
  std::string_view breadcrumbs = text.substr(0, *size);
  // Written by the crashed run; it goes into the report only if it is JSON.
  if (xjson::parse(breadcrumbs)) record.breadcrumbs = std::string(breadcrumbs);
  text.remove_prefix(*size + 1);
  if (!text.starts_with("frames\n")) return std::nullopt;
  // Skips the seven characters of "frames\n". A record with no frame lines after it is still a
  // record.
  record.event.frames = parse_frame_lines(text.substr(7));
  return record;
}

bool ReportQueue::create() const {
  // A folder that already exists is no error here, so calling this at every start works.
  std::error_code error;
  fs::create_directories(folder_, error);
  return !error;
}

std::optional<fs::path> ReportQueue::add(std::string_view envelope) const {
  const fs::path path = folder_ / new_name(".envelope");
  // Gives "<name>.envelope.partial", whose extension is ".partial", so `prepare` does not take a
  // file still being written for a ready envelope.
  const fs::path partial = fs::path(path).concat(".partial");
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return std::nullopt;
    out.write(envelope.data(), static_cast<std::streamsize>(envelope.size()));
    if (!out) return std::nullopt;
  }
  std::error_code error;
  fs::rename(partial, path, error);
  if (error) return std::nullopt;
  return path;
}

std::vector<fs::path> ReportQueue::prepare(const ReportSettings& settings) const {
  std::error_code error;
  // Records are converted after the loop, because files added to a folder during iteration may or
  // may not turn up in it.
  std::vector<fs::path> signals, envelopes;
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    const fs::path& path = entry.path();
    if (path.extension() == ".signal") {
      signals.push_back(path);
    } else if (path.extension() == ".envelope") {
      envelopes.push_back(path);
    } else if (path.extension() == ".partial" && !writer_alive(path)) {
      fs::remove(path, error);  // a write that was cut short
    }
  }
  for (const fs::path& path : signals) {
    auto text = read_text_file(path);
    auto record = text ? parse_signal_record(*text) : std::nullopt;
    if (record) {
      // Named after the signal file, so that it keeps its place among the others.
      const fs::path target = fs::path(path).replace_extension(".envelope");
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      std::string text_of = envelope(record->event, settings, record->breadcrumbs);
      out.write(text_of.data(), static_cast<std::streamsize>(text_of.size()));
      if (out) envelopes.push_back(target);
    }
    // Removed even when it did not parse; it would fail again at every start.
    fs::remove(path, error);
  }
  // A folder is listed in no particular order. Once sorted, the oldest are in front: of 12
  // envelopes the loop deletes the first two.
  std::sort(envelopes.begin(), envelopes.end());
  while (envelopes.size() > kKeptReports) {
    fs::remove(envelopes.front(), error);
    envelopes.erase(envelopes.begin());
  }
  return envelopes;
}

}  // namespace xcrash_reporter
