/*
 * Reads a JSON string into a colour by trimming blanks, passing the rest to the hex reader and
 * converting its Rgba to Hsla; writing goes back through Rgba to bytes.
 */
#include "color/json/color_json.h"

#include <algorithm>
#include <cmath>

#include "color/hex/hex.h"

namespace color {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Capping comes before scaling, so the result stays within 0..255; 0.5 gives 127.5, which rounds
// to 128 (80 in hex).
unsigned to_byte(float channel) {
  if (!(channel > 0)) return 0;  // NaN too
  return static_cast<unsigned>(std::lround(std::min(channel, 1.0f) * 255));
}

}  // namespace

std::string to_hex(const dore::Hsla& color) {
  dore::Rgba c = dore::hsla_to_rgba(color);
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
}

}  // namespace color

bool xjson::Codec<dore::Hsla>::decode(Value v, dore::Hsla& out, DecodeContext& cx) {
  if (v.kind() != Kind::String) return cx.fail(v, invalid_type(v, color::kColorExpectation));
  // Trimmed first, so an error message quotes the text without its blanks. `out` is assigned on
  // success alone.
  auto parsed = color::try_from_hex(color::trim_blanks(v.string()));
  if (!parsed) return cx.fail(v, parsed.error().message());
  out = dore::rgba_to_hsla(*parsed);
  return true;
}
