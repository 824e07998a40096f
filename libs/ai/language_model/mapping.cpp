/*
 * Turns a request's conversation into role-tagged lists of text and image elements, and rescales
 * single values into provider ranges. conversation_history runs convert_content on each message,
 * which asks media_type_of_base64 what a Base64 part holds; that decodes only a short prefix and
 * compares it with known file signatures. Nothing here keeps state between calls, so they can come
 * in any order.
 */
#include "ai/language_model/mapping.h"

#include <algorithm>
#include <array>

#include "vara/text/text.h"
#include "xjson/describe/context.h"

namespace ai::language_model {
namespace {

// Accepts the standard and the URL-safe alphabet alike; -1 marks a character outside both, "="
// included.
int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

// The first bytes that `base64` decodes to (up to 12), enough to read a file signature.
std::string decoded_prefix(std::string_view base64) {
  std::string out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : base64) {
    if (out.size() >= 12) break;
    int v = base64_value(c);
    if (v < 0) break;  // padding or anything else ends the data
    // Each character adds six bits, and every full eight leave as a byte: over four characters
    // count goes 6, 12 to 4, 10 to 2, 8 to 0, which gives three bytes. Bits shifted off the top of
    // the unsigned value have already been written out.
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

}  // namespace

// Clamping comes before doubling, so 1.3 gives 2.0 and not 2.6. NaN fails both comparisons and
// comes back as NaN.
double scale_double(double x) { return 2.0 * std::min(std::max(x, 0.0), 1.0); }

double scale_double_signed(double x) {
  double c = std::min(std::max(x, -1.0), 1.0);
  return (c + 1.0) * 2.0 - 2.0;
}

double clamp_unit(double x) { return std::min(std::max(x, 0.0), 1.0); }

std::uint64_t non_negative(std::int64_t n) { return n < 0 ? 0 : static_cast<std::uint64_t>(n); }

std::string_view media_type_of_base64(std::string_view base64) {
  std::string head = decoded_prefix(base64);
  auto starts = [&](std::string_view magic) { return std::string_view(head).substr(0, magic.size()) == magic; };
  if (starts("\x89PNG\r\n\x1a\n")) return "image/png";
  if (starts("\xFF\xD8\xFF")) return "image/jpeg";
  if (starts("GIF87a") || starts("GIF89a")) return "image/gif";
  // The size check must stand before substr(8, 4), which throws when head is shorter than eight
  // bytes.
  if (starts("RIFF") && head.size() >= 12 && std::string_view(head).substr(8, 4) == "WEBP") return "image/webp";
  if (starts("%PDF-")) return "application/pdf";
  return "application/octet-stream";
}

std::vector<ContentElement> convert_content(const xcontent::Content& content) {
  std::vector<ContentElement> out;
  if (const auto* text = content.as_text()) {
    out.push_back(TextElement{text->text});
    return out;
  }
  for (const auto& part : *content.as_parts()) {
    if (const auto* text = std::get_if<xcontent::Part::Text>(&part.kind)) {
      out.push_back(TextElement{text->text});
    } else if (const auto* data = std::get_if<xcontent::Part::Base64File>(&part.kind)) {
      // Every Base64 part becomes an image element, a PDF or unrecognised data too; only
      // media_type tells them apart.
      out.push_back(ImageElement{media_type_of_base64(data->base64), data->base64});
    }
  }
  return out;
}

std::string image_data_url(const ImageElement& image) {
  std::string out;
  // 13 is the length of "data:" (5) plus that of ";base64," (8).
  out.reserve(image.media_type.size() + image.base64.size() + 13);
  out += "data:";
  out += image.media_type;
  out += ";base64,";
  out += image.base64.view();
  return out;
}

void debug_base64(const SharedString& data, std::string& out) {
  xjson::append_debug_quoted(out, vara::truncate_with_ellipsis(data.view(), 16));
}

std::vector<HistoryMessage> conversation_history(const LanguageModelRequest& request, SystemPromptPlacement system) {
  std::vector<HistoryMessage> out;
  out.reserve(request.messages.size() + 1);
  // Presence decides, not length: a prompt that is set but empty still opens the list.
  if (system == SystemPromptPlacement::First && request.system_prompt)
    out.push_back(HistoryMessage{Role::System, {TextElement{*request.system_prompt}}});
  for (const auto& message : request.messages)
    out.push_back(
        HistoryMessage{is_user(message) ? Role::User : Role::Assistant, convert_content(message_content(message))});
  return out;
}

}  // namespace ai::language_model
