// The line feeds of a run of bytes as bits, 64 bytes to a word: bit i of word w is set when byte
// 64 * w + i is a line feed. One vectorised pass over a chunk replaces a memchr call per line, so
// a reader cutting many short lines pays a shift per line instead of a call.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ai::xresponse {

// Fills words [0, (size + 63) / 64) of `out`; in the last word, bits past `size` are clear. Uses
// the widest vector instructions this processor has.
void find_line_feeds(const char* bytes, std::size_t size, std::uint64_t* out);

}  // namespace ai::xresponse
