/*
 * Runs colours through the whole JSON reader and writer, checking values against the hex reader's
 * own result and error messages in full, position included.
 */
#include "color/json/color_json.h"

#include <gtest/gtest.h>

#include <optional>

#include "color/hex/hex.h"
#include "xjson/xjson.h"

namespace color {
namespace {

dore::Hsla hsla(std::string_view text) { return dore::rgba_to_hsla(try_from_hex(text).value()); }

// In the raw string, \t and \n are JSON escapes: the parser turns them into blanks before the
// colour text is trimmed.
TEST(ColorJson, ReadsColourTextsIgnoringBlanksAround) {
  EXPECT_EQ(xjson::from_str<dore::Hsla>(R"("#0060deff")").value(), hsla("#0060deff"));
  EXPECT_EQ(xjson::from_str<dore::Hsla>(R"(" \t#FFF\n ")").value(), hsla("#ffffffff"));
  EXPECT_EQ(xjson::from_str<dore::Hsla>(R"("#0008")").value().a, 0x88 / 255.0f);
  EXPECT_EQ(xjson::from_str<std::optional<dore::Hsla>>("null").value(), std::nullopt);
}

// The column is that of the value's last character: "fff" with its quotes ends at 5, 12 at 2, null
// at 4.
TEST(ColorJson, RefusalsCarryTheHexReadersMessageOrTheExpectation) {
  EXPECT_EQ(xjson::from_str<dore::Hsla>(R"("fff")").error().message(),
            "invalid RGBA hex color: 'fff'. Expected #rgb, #rgba, #rrggbb, or #rrggbbaa at line 1 column 5");
  EXPECT_EQ(xjson::from_str<dore::Hsla>("12").error().message(),
            "invalid type: integer `12`, expected a string in the format #rrggbb or #rrggbbaa at line 1 column 2");
  EXPECT_EQ(xjson::from_str<dore::Hsla>("null").error().message(),
            "invalid type: null, expected a string in the format #rrggbb or #rrggbbaa at line 1 column 4");
}

// Each text is already in the written form, lower case with eight digits, so the output must match
// it exactly after the trip through Hsla and back.
TEST(ColorJson, WritesEightDigitsThatReadBack) {
  for (std::string_view text : {"#0060deff", "#3f638b4d", "#00000000", "#ffffffff", "#91911102"}) {
    std::string json = xjson::to_string(hsla(text));
    EXPECT_EQ(json, "\"" + std::string(text) + "\"");
  }
}

}  // namespace
}  // namespace color
