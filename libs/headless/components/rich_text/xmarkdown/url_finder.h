// Finding web and e-mail addresses in plain text, so that a message's bare addresses become
// links. A web address needs a scheme ("https://x.com"); international characters may follow it.
// An e-mail address needs a dot in its domain. Punctuation that ends a sentence (".", ",", "!",
// "?", ...) and closing brackets without their opening one are not part of an address.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace headless::rich_text {

struct FoundLink {
  std::size_t start = 0;  // byte offsets into the searched text
  std::size_t end = 0;
  bool is_email = false;
  friend bool operator==(const FoundLink&, const FoundLink&) = default;
};

// The addresses in `text`, in order, never overlapping.
std::vector<FoundLink> find_links(std::string_view text);

}  // namespace headless::rich_text
