// The text and number forms of the framework's colours (dore::Rgba, dore::Hsla): the 0xRRGGBBAA
// number, the "#rgb", "#rgba", "#rrggbb" and "#rrggbbaa" texts, the forms colours take in logs,
// and the red/blue swap of pixel buffers.
//
//   dore::Rgba c = TRY(color::try_from_hex("#0060deff"));
//   XLOG_DEBUG("theme", "bg_rgba={}", color::fmt_debug(c));   // rgba(0x0060deff)
//
// Reading never stops the program: a bad text is an error with a fixed message.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dore/color/color.h"
#include "vara/error/error.h"

namespace color {

// Each byte of 0xRRGGBBAA divided by 255.
dore::Rgba rgba(std::uint32_t hex);

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" with hexadecimal digits of either case; a missing
// alpha is opaque. Blanks are not skipped.
vara::Result<dore::Rgba> try_from_hex(std::string_view text);

// "rgba(0xrrggbbaa)": each channel times 255, truncated.
std::string fmt_debug(const dore::Rgba& color);
// "hsla(240.00, 100.00%, 50.00%, 1.00)": hue in degrees, saturation and lightness in percent.
std::string fmt_display(const dore::Hsla& color);

// Exchanges bytes 0 and 2 of every 4-byte pixel (RGBA to BGRA and back); a buffer whose length is
// not a multiple of 4 is an error and stays unchanged.
vara::Result<void> swap_r_and_b(std::span<std::uint8_t> pixels);

}  // namespace color
