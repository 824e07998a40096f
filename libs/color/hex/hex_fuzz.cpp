// Fuzzes the colour text reader and the JSON form of colours: a text that reads gives channels
// within 0..1 and writes back as eight digits that read to the same colour.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "color/hex/hex.h"
#include "color/json/color_json.h"
#include "xjson/xjson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto color = color::try_from_hex(text)) {
    for (float channel : {color->r, color->g, color->b, color->a})
      if (!(channel >= 0 && channel <= 1)) std::abort();
    (void)color::fmt_debug(*color);
    std::string hex = color::to_hex(dore::rgba_to_hsla(*color));
    auto again = color::try_from_hex(hex);
    if (!again || color::to_hex(dore::rgba_to_hsla(*again)) != hex) std::abort();
  }
  if (auto color = xjson::from_str<dore::Hsla>(text)) (void)color::fmt_display(*color);
  return 0;
}
