/*
 * Finds an attribute in Gumbo's parsed list and turns a size attribute into a length. A missing
 * attribute passes through length_from_attribute as no length, so the two can be chained without a
 * check between them.
 */
#include "headless/components/rich_text/xmarkdown/xhtml/xhelper/xattribute.h"

#include <charconv>
#include <cmath>

namespace headless::rich_text {

std::optional<dore::SharedString> xattribute(const GumboVector& attributes, std::string_view name) {
  for (unsigned int i = 0; i < attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
    // The value is copied into a string, so the result does not depend on the parse tree staying
    // alive.
    if (attribute->name && name == attribute->name) return dore::SharedString(std::string(attribute->value));
  }
  return std::nullopt;
}

namespace {

// The whole text as a finite float; a leading "+" is allowed.
std::optional<float> parse_float(std::string_view text) {
  // std::from_chars does not accept a leading "+" itself.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses leftovers as in "40em", and the finite check refuses "inf" and "nan",
  // which from_chars reads.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Removes repeats too, so "50%%" reads as 50. The suffix must not be empty, or the loop would not
// end.
std::string_view strip_trailing(std::string_view text, std::string_view suffix) {
  while (text.ends_with(suffix)) text.remove_suffix(suffix.size());
  return text;
}

}  // namespace

std::optional<dore::Length> length_from_attribute(const std::optional<dore::SharedString>& value) {
  if (!value) return std::nullopt;
  std::string_view text = value->view();
  if (text.ends_with('%')) {
    std::optional<float> percent = parse_float(strip_trailing(text, "%"));
    if (!percent) return std::nullopt;
    return dore::Length::fraction_of(*percent / 100.0f);
  }
  std::optional<float> pixels = parse_float(strip_trailing(text, "px"));
  if (!pixels) return std::nullopt;
  return dore::Length::pixels(*pixels);
}

}  // namespace headless::rich_text
