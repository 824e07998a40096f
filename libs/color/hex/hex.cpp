/*
 * Converts colours between text, packed numbers and float channels. Parsing picks a form from the
 * text's length, then reads the channels one by one at byte offsets and returns the first error
 * met. The two formatters go the other way, for output, and the pixel swap checks the buffer's
 * length before handing it on.
 */
#include "color/hex/hex.h"

#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "dore/image/image_codecs.h"

namespace color {

namespace {

struct Form {
  std::size_t digits_per_channel;
  bool has_alpha;
  std::string_view name;        // as the unicode error names the form of r, g and b
  std::string_view alpha_name;  // and of the alpha
};

// The count excludes the '#'. Other counts, such as 5 or 7, have no form.
std::optional<Form> form_of(std::size_t digits) {
  switch (digits) {
    case 3: return Form{1, false, "#rgb/#rgba", "#rgba"};
    case 4: return Form{1, true, "#rgb/#rgba", "#rgba"};
    case 6: return Form{2, false, "#rrggbb/#rrggbbaa", "#rrggbbaa"};
    case 8: return Form{2, true, "#rrggbb/#rrggbbaa", "#rrggbbaa"};
    default: return std::nullopt;
  }
}

// UTF-8 continuation bytes have the bits 10xxxxxx, so an index at one of them lies inside a
// character. The end of the text counts as a boundary; anything beyond it does not.
bool is_char_boundary(std::string_view text, std::size_t index) {
  if (index >= text.size()) return index == text.size();
  return (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One channel's byte; `start` is a byte index into the whole text.
vara::Result<std::uint8_t> channel(std::string_view text, std::size_t start, const Form& form, char name) {
  std::size_t end = start + form.digits_per_channel;
  // The length was counted in bytes, so a multi-byte character can pass as digits. In "#aé" the
  // green channel ends inside the é and fails here; in "#éabcd" the é fills the red channel
  // exactly and fails below as an invalid digit.
  if (!is_char_boundary(text, start) || !is_char_boundary(text, end)) {
    return vara::fail("invalid unicode characters in color: {} component of {} for value: '{}'", name,
                      name == 'a' ? form.alpha_name : form.name, text);
  }
  unsigned value = 0;
  for (std::size_t i = start; i < end; ++i) {
    int digit = hex_value(text[i]);
    if (digit < 0) return vara::fail("invalid digit found in string");
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // A short form's digit v stands for v × 17, so 0xf becomes 0xff.
  if (form.digits_per_channel == 1) value *= 17;
  // Two digits give at most 255, and one digit at most 15 × 17 = 255, so the cast loses nothing.
  return static_cast<std::uint8_t>(value);
}

// Channel × 255 truncated toward zero into an unsigned 32-bit value (negative gives 0).
std::uint32_t channel_bits(float value) {
  float scaled = value * 255.0f;
  // Written as a negation so that NaN, for which every comparison is false, also gives 0.
  if (!(scaled > 0)) return 0;
  // Converting a float that does not fit the integer type is undefined in C++, so large values are
  // capped first.
  if (scaled >= 4294967296.0f) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(scaled);
}

}  // namespace

// For example, 0x0060deff gives red 0, green 96/255, blue 222/255 and alpha 1.
dore::Rgba rgba(std::uint32_t hex) {
  return {static_cast<float>((hex >> 24) & 0xff) / 255.0f, static_cast<float>((hex >> 16) & 0xff) / 255.0f,
          static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f};
}

vara::Result<dore::Rgba> try_from_hex(std::string_view text) {
  std::optional<Form> form;
  // The empty check comes first because text[0] needs a character; it also keeps size() - 1 from
  // wrapping around.
  if (!text.empty() && text[0] == '#') form = form_of(text.size() - 1);
  if (!form) {
    return vara::fail("invalid RGBA hex color: '{}'. Expected #rgb, #rgba, #rrggbb, or #rrggbbaa", text);
  }
  std::size_t width = form->digits_per_channel;
  // Offsets start at 1 to skip the '#'. With two digits per channel, red, green, blue and alpha
  // begin at 1, 3, 5 and 7.
  std::uint8_t r = TRY(channel(text, 1, *form, 'r'));
  std::uint8_t g = TRY(channel(text, 1 + width, *form, 'g'));
  std::uint8_t b = TRY(channel(text, 1 + 2 * width, *form, 'b'));
  std::uint8_t a = 0xff;
  if (form->has_alpha) a = TRY(channel(text, 1 + 3 * width, *form, 'a'));
  return dore::Rgba{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::string fmt_debug(const dore::Rgba& color) {
  std::uint32_t value = (channel_bits(color.r) << 24) | (channel_bits(color.g) << 16) | (channel_bits(color.b) << 8) |
                        channel_bits(color.a);
  return fmt::format("rgba(0x{:08x})", value);
}

std::string fmt_display(const dore::Hsla& color) {
  // Hue is stored as a fraction of a turn, so 2/3 prints as 240.00.
  return fmt::format("hsla({:.2f}, {:.2f}%, {:.2f}%, {:.2f})", color.h * 360, color.s * 100, color.l * 100, color.a);
}

vara::Result<void> swap_r_and_b(std::span<std::uint8_t> pixels) {
  if (pixels.size() % 4 != 0) return vara::fail("swap_r_and_b value must be a multiple of 4");
  // The dore:: prefix is needed: without it the name would find this function itself.
  dore::swap_r_and_b(pixels);
  return {};
}

}  // namespace color
