// What every provider family shares when it turns a LanguageModelRequest into its own record:
// the value rescaling and clamping, and the conversion of the conversation into role-tagged
// messages of text and image elements. Each family then writes these elements in its own shape.
// Pure functions: they read the request and nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ai/language_model/request.h"
#include "xcontent/content/content.h"

namespace ai::language_model {

// 2 × min(max(x, 0), 1): temperature on providers whose range is 0 to 2.
double scale_double(double x);
// (c + 1) × 2 − 2 with c = min(max(x, −1), 1): penalties on providers whose range is −2 to 2.
double scale_double_signed(double x);
// min(max(x, 0), 1)
double clamp_unit(double x);
// max(n, 0), for records holding an unsigned count.
std::uint64_t non_negative(std::int64_t n);

template <typename T, typename F>
auto map_optional(const std::optional<T>& value, F f) -> std::optional<decltype(f(*value))> {
  if (!value) return std::nullopt;
  return f(*value);
}

struct TextElement {
  SharedString text;
  bool operator==(const TextElement&) const = default;
};
struct ImageElement {
  std::string_view media_type;  // e.g. "image/jpeg", read from the data itself
  SharedString base64;
  bool operator==(const ImageElement&) const = default;
};
using ContentElement = std::variant<TextElement, ImageElement>;

// Plain text becomes one text element; of a list of parts, text parts become text elements and
// parts holding Base64 data become image elements, in order; every other part is left out.
std::vector<ContentElement> convert_content(const xcontent::Content& content);

// "data:" + media type + ";base64," + data
std::string image_data_url(const ImageElement& image);

// The media type of Base64 data, from the magic bytes of what it decodes to: PNG, JPEG, GIF,
// WebP and PDF are recognised; anything else is "application/octet-stream".
std::string_view media_type_of_base64(std::string_view base64);

// Diagnostic text of base64 data: its first 16 characters, quoted, and "..." when there is more.
void debug_base64(const SharedString& data, std::string& out);

// The text of a content: plain text unchanged; for a list of parts the texts of its text parts
// joined with two line feeds, other parts left out.
using xcontent::content_text;

enum class Role : std::uint8_t { System, User, Assistant };

struct HistoryMessage {
  Role role;
  std::vector<ContentElement> elements;
  bool operator==(const HistoryMessage&) const = default;
};

enum class SystemPromptPlacement : std::uint8_t { Omit, First };

// The whole conversation, oldest first, each message converted; with `First`, a present system
// prompt opens the list as a System message.
std::vector<HistoryMessage> conversation_history(const LanguageModelRequest& request, SystemPromptPlacement system);

}  // namespace ai::language_model
