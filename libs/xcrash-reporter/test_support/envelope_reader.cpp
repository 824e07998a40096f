/*
 * Takes an envelope apart for the tests: two JSON lines, then an event whose length the second
 * line gives. A break in that framing gives no result at all, whereas a missing field inside the
 * event merely stays empty, so a test fails on the comparison that names it. `take_line` moves
 * through the raw text; `member` and `text_at` search the parsed values.
 */
#include "xcrash-reporter/test_support/envelope_reader.h"

#include <charconv>

#include "xjson/value/document.h"

namespace xcrash_reporter::test {
namespace {

// Asking a value that is not an object is an ordinary miss. If a key is repeated, the first one
// counts.
std::optional<xjson::Value> member(const xjson::Value& object, std::string_view key) {
  if (object.kind() != xjson::Kind::Object) return std::nullopt;
  for (xjson::Value child : object.children()) {
    if (child.key() == key) return child;
  }
  return std::nullopt;
}

// Follows the keys downwards: {"contexts", "os", "name"} reads the name inside os inside contexts.
// A missing step and a last value that is not a string both give an empty text, which looks the
// same as an empty string in the event.
std::string text_at(const xjson::Value& root, std::initializer_list<std::string_view> path) {
  std::optional<xjson::Value> at = root;
  for (std::string_view key : path) {
    if (!at) return {};
    at = member(*at, key);
  }
  return at && at->kind() == xjson::Kind::String ? std::string(at->string()) : std::string();
}

std::string_view take_line(std::string_view& text) {
  std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  // Without a newline the rest is the line and `text` becomes empty, so a further call gives an
  // empty line.
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  return line;
}

}  // namespace

std::optional<ReadEnvelope> read_envelope(std::string_view text) {
  ReadEnvelope read;
  std::string_view header_line = take_line(text);
  std::string_view item_line = take_line(text);
  auto header = xjson::parse(header_line);
  auto item = xjson::parse(item_line);
  if (!header || !item) return std::nullopt;
  read.header_event_id = text_at(header->root(), {"event_id"});
  if (text_at(item->root(), {"type"}) != "event") return std::nullopt;
  auto length = member(item->root(), "length");
  if (!length || text.size() < length->u64() + 1 || text[length->u64()] != '\n') return std::nullopt;
  // The length leaves out the newline that closes the event; what follows that newline is not
  // looked at.
  read.event_text = std::string(text.substr(0, length->u64()));
  auto event = xjson::parse(read.event_text);
  if (!event) return std::nullopt;
  xjson::Value root = event->root();
  read.event_id = text_at(root, {"event_id"});
  read.release = text_at(root, {"release"});
  read.environment = text_at(root, {"environment"});
  read.level = text_at(root, {"level"});
  read.os_name = text_at(root, {"contexts", "os", "name"});
  read.os_version = text_at(root, {"contexts", "os", "version"});
  read.arch = text_at(root, {"contexts", "device", "arch"});
  if (auto exception = member(root, "exception"); exception) {
    // Expects exactly one exception; with none or several, its type, value and functions stay
    // empty.
    if (auto values = member(*exception, "values"); values && values->size() == 1) {
      xjson::Value first = *values->children().begin();
      read.exception_type = text_at(first, {"type"});
      read.exception_value = text_at(first, {"value"});
      if (auto stack = member(first, "stacktrace")) {
        if (auto frames = member(*stack, "frames")) {
          // A frame without a function adds an empty text, so positions still match the event's
          // frames.
          for (xjson::Value frame : frames->children()) read.functions.push_back(text_at(frame, {"function"}));
        }
      }
    }
  }
  if (auto crumbs = member(root, "breadcrumbs")) {
    if (auto values = member(*crumbs, "values")) {
      for (xjson::Value crumb : values->children()) {
        read.breadcrumbs.push_back(text_at(crumb, {"category"}) + ": " + text_at(crumb, {"message"}));
      }
    }
  }
  return read;
}

}  // namespace xcrash_reporter::test
