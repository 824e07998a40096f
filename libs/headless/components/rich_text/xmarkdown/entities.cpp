/*
 * Turns one character reference into UTF-8 text. decode_entity sorts its input by form: text
 * without the "&...;" shape comes back unchanged, numeric references are computed directly, and
 * names go through a per-thread cache to the HTML parser.
 */
#include "headless/components/rich_text/xmarkdown/entities.h"

#include <gumbo.h>

#include <charconv>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vara/text/text.h"

namespace headless::rich_text {
namespace {

std::string decode_numeric(std::string_view digits, int base) {
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // The whole digit string must be consumed, so "12a" is invalid and not read as 12; a number too
  // large for 32 bits fails through `error`.
  bool valid = error == std::errc() && end == digits.data() + digits.size() && !digits.empty() && value != 0 &&
               value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
  std::string out;
  vara::append_utf8(out, valid ? static_cast<char32_t>(value) : U'\uFFFD');
  return out;
}

// The first text of the parsed reference, or the reference itself.
std::string decode_named(std::string_view entity) {
  std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
      gumbo_parse_with_options(&kGumboDefaultOptions, entity.data(), entity.size()),
      [](GumboOutput* o) { gumbo_destroy_output(&kGumboDefaultOptions, o); });
  if (!output) return std::string(entity);
  // The reference alone parses as <html><head></head><body>text</body></html>.
  std::vector<const GumboNode*> stack{output->root};
  while (!stack.empty()) {
    const GumboNode* node = stack.back();
    stack.pop_back();
    if (node->type == GUMBO_NODE_TEXT) return std::string(node->v.text.text);
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    const GumboVector& children = node->v.element.children;
    // Children are pushed last to first, so the stack yields them in document order.
    for (unsigned int i = children.length; i > 0; --i) stack.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
  }
  return std::string(entity);
}

}  // namespace

std::string decode_entity(std::string_view entity) {
  if (entity.size() < 3 || entity.front() != '&' || entity.back() != ';') return std::string(entity);
  std::string_view inner = entity.substr(1, entity.size() - 2);
  // The hex forms also start with "#", so they are tested first: "#x42" gives 66, "B", while the
  // decimal branch would reject the "x".
  if (inner.starts_with("#x") || inner.starts_with("#X")) return decode_numeric(inner.substr(2), 16);
  if (inner.starts_with("#")) return decode_numeric(inner.substr(1), 10);
  // Messages repeat the same few names; each is looked up once per thread.
  thread_local std::unordered_map<std::string, std::string> cache;
  // A new key starts with an empty value that is filled at once; the key is a copy, independent of
  // the caller's buffer.
  auto [it, inserted] = cache.try_emplace(std::string(entity));
  if (inserted) it->second = decode_named(entity);
  return it->second;
}

}  // namespace headless::rich_text
