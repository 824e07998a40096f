// Front matter: a metadata block at the very start of a message, fenced by "---" lines (the
// closing one may also be "...") or by "+++" lines. The first content line must not be blank, so
// that a message opening with a rule is not taken for one.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

struct FrontMatter {
  MetadataStyle style = MetadataStyle::YamlStyle;
  std::size_t content_start = 0;  // the line after the opening fence
  std::size_t content_end = 0;    // the start of the closing fence's line
  std::size_t end = 0;            // past the closing fence's line feed
};

std::optional<FrontMatter> find_front_matter(std::string_view source);

}  // namespace headless::rich_text
