// The JSON form of a colour, shared by every theme file: a "#rgb", "#rgba", "#rrggbb" or
// "#rrggbbaa" text (blanks around it are ignored), held as dore::Hsla. A text the hex reader
// refuses fails with that reader's message; any other JSON value, null included, is a type error
// expecting "a string in the format #rrggbb or #rrggbbaa" (std::optional<Hsla> reads null as
// unset). Written as "#rrggbbaa"; shown in diagnostic texts in the colour type's own form.
#pragma once

#include <string>

#include "dore/color/color.h"
#include "xjson/describe/codec.h"

namespace color {

inline constexpr std::string_view kColorExpectation = "a string in the format #rrggbb or #rrggbbaa";

// "#rrggbbaa", each channel rounded to the nearest byte.
std::string to_hex(const dore::Hsla& color);

}  // namespace color

template <>
struct xjson::Codec<dore::Hsla> {
  static bool decode(Value v, dore::Hsla& out, DecodeContext& cx);
  static void write(const dore::Hsla& value, Writer& out) { out.string(color::to_hex(value)); }
  static void debug(const dore::Hsla& value, std::string& out) { out += fmt::format("{}", value); }
};
