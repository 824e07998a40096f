// Giving back the pages of grammar tables that only start-up reads through.
//
// Compiling a highlight query walks every state of its grammar's parse tables: tens of megabytes
// of read-only data in the program image, of which parsing a code block later reads only the
// states it visits. Once the queries are compiled, `release_table_pages` drops those pages from
// the process: they are clean pages of the program file, so the next read maps them again from
// the file (the kernel keeps them among its reclaimable file cache meanwhile). The first parse in
// a language calls `map_table_pages_again`, which maps that language's dropped pages back in one
// call rather than one fault at a time, so that a language in use costs what it did before and
// the languages never used stay out.
//
// Only whole pages of a loaded image's read-only segments that the loader never writes (no
// relocated data, no image with text relocations) are dropped; nothing the program or the loader
// wrote is ever touched, so what the tables read stays exactly what the file holds.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <tree_sitter/api.h>

namespace syntax_grammars {

// The bytes of a language's parse tables: the large states' table, the small states' table and
// its map, the parse actions and the primary state ids. Finding where they end reads them.
std::vector<std::span<const std::byte>> parse_table_bytes(const TSLanguage* language);

// The address ranges of the loaded images that hold only read-only data never written after
// loading.
std::vector<std::span<const std::byte>> never_written_segments();

// How many of the whole pages inside `bytes` the process has mapped now (what a release lowers),
// and how many whole pages there are.
struct MappedPages {
  std::size_t mapped = 0;
  std::size_t whole = 0;
};
MappedPages mapped_pages(std::span<const std::byte> bytes);

// The part of `bytes` that no read outside it maps again: a read fault on a file page also maps
// the cached pages around it (the kernel's fault-around, up to 64 KB, aligned), so a read of the
// data beside a dropped table can bring back the table's pages near its ends. What remains are the
// whole 64 KB blocks inside `bytes`; empty when there is none.
std::span<const std::byte> beyond_fault_around(std::span<const std::byte> bytes);

// Drops the resident pages of the languages' parse tables that lie wholly inside a never-written
// segment; answers how many bytes of pages it asked the kernel to drop. Any thread.
std::size_t release_table_pages(std::span<const TSLanguage* const> languages);

// Maps again, in one go, the pages of the language's tables that a release dropped and that no
// call has mapped again since; nothing when there are none. Call before parsing. Any thread.
void map_table_pages_again(const TSLanguage* language);

}  // namespace syntax_grammars
