// The web addresses written in a text, in the order they stand and as often as they occur, each
// exactly as written (no scheme added, nothing decoded). An address is one written with "http://"
// or "https://", or a dotted domain name (internationalised names included) with a path behind
// it; without a path, only a name behind "www." or with a well-known or non-ASCII top-level
// domain is one, so that file names ("main.cpp", "README.md") are not; e-mail addresses are not
// links. Trailing punctuation of the sentence
// around an address ("example.com." or "(see example.com)") is not part of it.
#pragma once

#include <string_view>
#include <vector>

#include "vara/shared_string/shared_string.h"

namespace ai::xmessage_content {

std::vector<vara::SharedString> find_links(std::string_view text);

}  // namespace ai::xmessage_content
