#include "vantrel-ai-chat/xai/content/request_content.h"

#include <fstream>
#include <optional>

#include "ai/language_model/request.h"
#include "vantrel-ai-chat/xai/content/html_to_markdown.h"
#include "vantrel-ai-chat/xai/content/pdf_text.h"
#include "vara/base64/base64.h"
#include "vara/text/utf8.h"
#include "xfile/text/text.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xai {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::xai::content";

using vara::SharedString;
using xcontent::Part;

// The whole file, read straight into one buffer of its size.
std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  auto size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

std::string document_text(const xcontent::File& file, std::string_view text) {
  return fmt::format("File name: {}:\n\nFile content: {}", file.name ? file.name->view() : "", text);
}

// The kinds a model reads: images as data, documents as text. Audio, video and unknown files are
// never read: nothing of them is sent.
bool is_sent(xcontent::FileType type) {
  switch (type) {
    case xcontent::FileType::JPG:
    case xcontent::FileType::PNG:
    case xcontent::FileType::WEBP:
    case xcontent::FileType::PDF:
    case xcontent::FileType::TXT: return true;
    case xcontent::FileType::WAV:
    case xcontent::FileType::MP4:
    case xcontent::FileType::UNKNOWN: return false;
  }
  return false;
}

// The stored kind decides, as the file's content was detected when it was stored.
std::optional<Part> file_part(const xcontent::File& file) {
  if (!is_sent(file.file_type)) return std::nullopt;
  auto bytes = read_file(file.path.str());
  if (!bytes) {
    XLOG_ERROR(kTarget, "Check file name={} in files data, it should be available", file.name ? file.name->view() : "");
    return std::nullopt;
  }
  switch (file.file_type) {
    case xcontent::FileType::PDF: {
      auto text = pdf_text(*bytes);
      XLOG_DEBUG(kTarget, "File, pdf content={}",
                 text ? fmt::format("Ok({:?})", *text) : fmt::format("Err({})", text.error().message()));
      if (!text) return std::nullopt;
      return Part::text(document_text(file, *text));
    }
    case xcontent::FileType::TXT:
      // A file changed since it was stored may no longer be text, which a request cannot carry.
      if (!xfile::is_text_file(*bytes)) return std::nullopt;
      XLOG_DEBUG(kTarget, "File, plain text content={}", *bytes);
      return Part::text(document_text(file, *bytes));
    default: return Part{Part::Base64File{SharedString(vara::encode_base64(*bytes))}};
  }
}

std::optional<Part> request_part(const Part& part) {
  if (std::holds_alternative<Part::Text>(part.kind)) return part;
  if (const auto* file = std::get_if<xcontent::File>(&part.kind)) return file_part(*file);
  if (const auto* link = std::get_if<xcontent::Link>(&part.kind)) {
    return Part::text(
        fmt::format("Link url: {}\n\nLink content: {}", link->url.view(), html_to_markdown(link->content.view())));
  }
  return std::nullopt;
}

}  // namespace

xcontent::Content to_request_content(const xcontent::Content& content) {
  const auto* parts = content.as_parts();
  if (!parts) return content;
  xcontent::Content::Parts converted;
  for (const Part& part : *parts) {
    if (auto request = request_part(part)) converted.push_back(std::move(*request));
  }
  xcontent::Content result = xcontent::Content::parts(std::move(converted));
  XLOG_DEBUG(kTarget, "new_parts={}", ai::language_model::debug_text(result));
  return result;
}

}  // namespace vantrel_ai_chat::xai
