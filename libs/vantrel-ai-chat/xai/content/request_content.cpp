#include "vantrel-ai-chat/xai/content/request_content.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "ai/language_model/request.h"
#include "vantrel-ai-chat/xai/content/html_to_markdown.h"
#include "vantrel-ai-chat/xai/content/pdf_text.h"
#include "vara/base64/base64.h"
#include "vara/text/utf8.h"
#include "xfile/image/image.h"
#include "xfile/pdf/pdf.h"
#include "xfile/text/text.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xai {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::xai::content";

using vara::SharedString;
using xcontent::Part;

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

std::string document_text(const xcontent::File& file, std::string_view text) {
  return fmt::format("File name: {}:\n\nFile content: {}", file.name ? file.name->view() : "", text);
}

std::optional<Part> file_part(const xcontent::File& file) {
  auto bytes = read_file(file.path.str());
  if (!bytes) {
    XLOG_ERROR(kTarget, "Check file name={} in files data, it should be available", file.name ? file.name->view() : "");
    return std::nullopt;
  }
  if (xfile::is_image_file(*bytes)) return Part{Part::Base64File{SharedString(vara::encode_base64(*bytes))}};
  if (xfile::is_pdf_file(*bytes)) {
    auto text = pdf_text(*bytes);
    XLOG_DEBUG(kTarget, "File, pdf content={}",
               text ? fmt::format("Ok({:?})", *text) : fmt::format("Err({})", text.error().message()));
    if (!text) return std::nullopt;
    return Part::text(document_text(file, *text));
  }
  if (xfile::is_text_file(*bytes)) {
    XLOG_DEBUG(kTarget, "File, plain text content={}", *bytes);
    return Part::text(document_text(file, *bytes));
  }
  return std::nullopt;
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
