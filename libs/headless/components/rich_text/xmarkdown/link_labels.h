// Link reference labels: a "[text][label]" link takes its "[label]" only when the message defines
// that label on a line of its own ("[label]: destination"); otherwise the brackets stay text.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace headless::rich_text {

// A label as labels compare: outer white space dropped, inner runs of it one space, ASCII letters
// in lower case.
std::string normalized_label(std::string_view label);

// The normalised labels of the definitions in `source`: lines that open, after blanks and block
// quote markers, with "[label]:".
std::unordered_set<std::string> definition_labels(std::string_view source);

}  // namespace headless::rich_text
