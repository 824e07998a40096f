// The line feeds of a run of bytes as bits, 64 bytes to a word: bit i of word w is set when byte
// 64 * w + i is a line feed. One vectorised pass over a chunk replaces a memchr call per line, so
// a reader cutting many short lines pays a shift per line instead of a call. The same pass can
// check the bytes for UTF-8, so that a chunk is read once for both.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ai::xresponse {

// Fills words [0, (size + 63) / 64) of `out`; in the last word, bits past `size` are clear. Uses
// the widest vector instructions this processor has.
void find_line_feeds(const char* bytes, std::size_t size, std::uint64_t* out);

// The same, checking in that pass that the bytes from `check_from` to the end of the run are
// UTF-8 as vara::is_valid_utf8 counts it. Answers where the bytes known valid end: the end of the
// run, or the start of a character that the end cuts short (a later run finishes it); null when
// the bytes hold a fault. `check_from` lies before the end of the run, in the same buffer, and
// may lie before `bytes`: the run then continues a check begun there by the runs before it, and
// the few bytes before `bytes` are read again to finish a character that starts among them.
// Bytes before `check_from` are never read.
const char* find_line_feeds_checking_utf8(const char* bytes, std::size_t size, const char* check_from,
                                          std::uint64_t* out);

namespace detail {
// The form for processors without AVX2, chosen by find_line_feeds_checking_utf8 at run time.
const char* find_line_feeds_checking_utf8_portable(const char* bytes, std::size_t size, const char* check_from,
                                                   std::uint64_t* out);
}  // namespace detail

}  // namespace ai::xresponse
