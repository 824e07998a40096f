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

// Whether `source` may hold a definition of a link label anywhere (one defined later changes
// links written before it): a line that opens, after blanks, block quote markers and list item
// markers, with "[", and "]:" follows before a blank line and within a label's length. Lines
// that only look so (in code, say) count too.
bool may_define_link(std::string_view source);

}  // namespace headless::rich_text
