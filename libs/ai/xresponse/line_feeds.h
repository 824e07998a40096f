// The line feeds of a run of bytes as their offsets from its first byte, in order. One
// vectorised pass over a chunk replaces a memchr call per line, so that a reader cutting many
// short lines takes each line's end from a table. The same pass can check the bytes for UTF-8, so
// that a chunk is read once for both.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ai::xresponse {

// The longest run whose offsets fit.
inline constexpr std::size_t kMaxLineFeedRun = 65536;
// The room past the offsets of a run that the search writes into: `out` holds `size` + this.
inline constexpr std::size_t kLineFeedSlack = 4;

// Writes the offsets of the line feeds of the `size` bytes at `bytes` (at most kMaxLineFeedRun)
// to `out` and answers how many there are. Uses the widest vector instructions this processor
// has.
std::size_t find_line_feeds(const char* bytes, std::size_t size, std::uint16_t* out);

// The same, checking in that pass that the bytes from `check_from` to the end of the run are
// UTF-8 as vara::is_valid_utf8 counts it. Sets `check_from` to where the bytes known valid end:
// the end of the run, or the start of a character that the end cuts short (a later run finishes
// it); to null when the bytes hold a fault. `check_from` lies before the end of the run, in the
// same buffer, and may lie before `bytes`: the run then continues a check begun there by the runs
// before it, and the few bytes before `bytes` are read again to finish a character that starts
// among them. Bytes before `check_from` are never read.
std::size_t find_line_feeds_checking_utf8(const char* bytes, std::size_t size, const char*& check_from,
                                          std::uint16_t* out);

namespace detail {
// The form for processors without AVX2, chosen by find_line_feeds_checking_utf8 at run time.
std::size_t find_line_feeds_checking_utf8_portable(const char* bytes, std::size_t size, const char*& check_from,
                                                   std::uint16_t* out);
}  // namespace detail

}  // namespace ai::xresponse
