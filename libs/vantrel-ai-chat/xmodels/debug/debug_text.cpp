/*
 * Renders field values as one-line text for log records. Optional values are wrapped in Some(...)
 * or shown as None, and free text goes through one quoting helper, so a message body with line
 * feeds still takes a single log line. Structured content is walked part by part, and embedded
 * file data appears by its size alone.
 */
#include "vantrel-ai-chat/xmodels/debug/debug_text.h"

#include <fmt/format.h>

namespace vantrel_ai_chat::xmodels::debug {

namespace {

// A backslash goes in front of each quote and backslash, and a line feed becomes a backslash and
// the letter n: the input a"b gives "a\"b". Other control characters pass through unchanged.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string part(const xdb::Part& part) {
  struct Visit {
    std::string operator()(const xdb::Part::Text& text) const { return "Text(" + quoted(text.text.view()) + ")"; }
    std::string operator()(const xdb::File& file) const {
      return fmt::format("File {{ path: {}, name: {}, file_type: {} }}", quoted(file.path.view()),
                         optional_text(file.name), xdb::file_type_text(file.file_type));
    }
    std::string operator()(const xdb::Link& link) const {
      return fmt::format("Link {{ url: {}, content: {} }}", quoted(link.url.view()), quoted(link.content.view()));
    }
    std::string operator()(const xdb::Part::RemoteFile& file) const {
      return "RemoteFile(" + quoted(file.url.view()) + ")";
    }
    // The count is the length of the base64 text, not of the data it encodes: 3 bytes held as 4
    // characters are shown as 4.
    std::string operator()(const xdb::Part::Base64File& file) const {
      return fmt::format("Base64File({} bytes)", file.base64.view().size());
    }
    std::string operator()(const xdb::Part::BytesFile& file) const {
      // The bytes sit behind a pointer; a null one is shown as 0 bytes.
      return fmt::format("BytesFile({} bytes)", file.bytes ? file.bytes->size() : 0);
    }
  };
  return std::visit(Visit{}, part.kind);
}

}  // namespace

std::string optional_text(const std::optional<xdb::SharedString>& text) {
  return text ? "Some(" + quoted(text->view()) + ")" : std::string("None");
}

std::string optional_bool(const std::optional<bool>& value) {
  return value ? fmt::format("Some({})", *value) : std::string("None");
}

std::string content(const std::optional<xdb::Content>& content) {
  if (!content) return "None";
  if (const auto* text = content->as_text()) return "Some(Text(" + quoted(text->text.view()) + "))";
  std::string out = "Some(Parts([";
  bool first = true;
  // Past the text case the content holds parts, so the pointer is dereferenced directly. An empty
  // list gives Some(Parts([])).
  for (const auto& p : *content->as_parts()) {
    if (!first) out += ", ";
    first = false;
    out += part(p);
  }
  return out + "]))";
}

std::string async_status(const xdb::AsyncStatus& status) {
  switch (status.kind) {
    case xdb::AsyncStatus::Kind::Ready: return "Ready";
    case xdb::AsyncStatus::Kind::Awaiting: return "Awaiting";
    case xdb::AsyncStatus::Kind::Succeeded: return "Succeeded";
    case xdb::AsyncStatus::Kind::Errored: return "Errored(" + quoted(status.error.view()) + ")";
  }
  // Reached only by a kind outside the four cases above.
  return "Ready";
}

}  // namespace vantrel_ai_chat::xmodels::debug
