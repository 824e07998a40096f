// Message content, shared by the store, the chat engine and the provider layer: plain text or an ordered list of parts
// (text, a file on disk, a link with the text gathered for it). The last three part kinds hold files known only by URL,
// as base64 or as bytes; the chat engine writes them into the "files" folder and replaces them by file parts before
// anything is stored, so they have no stored form.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"

namespace xcontent {

using vara::SharedString;

enum class FileType { PDF, JPG, WAV, MP4, PNG, TXT, WEBP, UNKNOWN };

// "PDF", "JPG", ...; the stored text of a file type.
std::string_view file_type_text(FileType type);
std::optional<FileType> parse_file_type(std::string_view text);

struct File {
  SharedString path;
  std::optional<SharedString> name;
  FileType file_type = FileType::UNKNOWN;
  bool operator==(const File&) const = default;
};

struct Link {
  SharedString url;
  SharedString content;
  bool operator==(const Link&) const = default;
};

struct Part {
  struct Text {
    SharedString text;
    bool operator==(const Text&) const = default;
  };
  struct RemoteFile {
    SharedString url;
    bool operator==(const RemoteFile&) const = default;
  };
  struct Base64File {
    SharedString base64;
    bool operator==(const Base64File&) const = default;
  };
  struct BytesFile {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    bool operator==(const BytesFile& other) const {
      return bytes == other.bytes || (bytes && other.bytes && *bytes == *other.bytes);
    }
  };
  using Kind = std::variant<Text, File, Link, RemoteFile, Base64File, BytesFile>;

  Kind kind;

  static Part text(std::string_view text) { return Part{Text{SharedString(text)}}; }
  static Part file(File file) { return Part{std::move(file)}; }
  static Part link(Link link) { return Part{std::move(link)}; }
  bool operator==(const Part&) const = default;
};

struct Content {
  struct Text {
    SharedString text;
    bool operator==(const Text&) const = default;
  };
  using Parts = std::vector<Part>;

  std::variant<Text, Parts> value;

  static Content text(std::string_view text) { return Content{Text{SharedString(text)}}; }
  static Content parts(Parts parts) { return Content{std::move(parts)}; }
  const Text* as_text() const { return std::get_if<Text>(&value); }
  const Parts* as_parts() const { return std::get_if<Parts>(&value); }
  bool operator==(const Content&) const = default;
};

// The text of a content: plain text itself, or the texts of its text parts joined with a blank
// line ("\n\n").
std::string content_text(const Content& content);

}  // namespace xcontent
