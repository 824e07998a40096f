/*
 * Finds the memory that a grammar's parse tables occupy, lets the kernel drop those pages and maps
 * them back on request. A TSLanguage records where its tables start but not how long all of them
 * are, so their ends are worked out by walking the states. A release intersects those ranges with
 * the read-only segments of the loaded images, drops the whole pages they share and records the
 * ranges per language. Mapping again consumes that record, so the drop must come first for it to
 * have any effect. The record is the one piece of shared state, guarded by a mutex with an atomic
 * flag in front.
 */
#include "syntax-grammars/grammars/table_pages.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

// tree-sitter's language layout (the runtime's copy of the header generated grammars compile
// against): the table pointers and counts of a TSLanguage.
#include "parser.h"

#ifndef MADV_POPULATE_READ
// Lets the code compile with headers that lack the constant. A kernel that does not know the
// advice refuses the call, and the caller ignores that result.
#define MADV_POPULATE_READ 22  // Linux 5.14
#endif

namespace syntax_grammars {

namespace {

// Views a table as raw bytes without copying; `count` is in elements, so 10 entries of 16 bits
// become 20 bytes.
template <typename T>
std::span<const std::byte> bytes_of(const T* data, std::size_t count) {
  return {reinterpret_cast<const std::byte*>(data), count * sizeof(T)};
}

// Where a small state's groups end: each group is a value, a symbol count and those symbols.
std::uint32_t small_state_end(const TSLanguage& language, std::uint32_t offset) {
  const std::uint16_t* table = language.small_parse_table;
  std::uint32_t at = offset;
  const std::uint16_t groups = table[at++];
  for (std::uint16_t group = 0; group < groups; ++group) {
    ++at;  // the group's value
    // Skips the count itself and its symbols. From offset 10 with two groups of 3 and 1 symbols,
    // `at` goes from 11 to 16 and then to 19, one past the last symbol.
    at += table[at] + 1u;
  }
  return at;
}

// The parse actions' length: past the last action list any terminal's entry points at.
std::size_t parse_actions_count(const TSLanguage& language) {
  std::uint32_t last = 0;
  for (std::uint32_t state = 0; state < language.large_state_count; ++state) {
    // Large states have one full row each, `symbol_count` wide. The terminals come first, so only
    // the first `token_count` columns hold action indices.
    const std::uint16_t* row = language.parse_table + static_cast<std::size_t>(state) * language.symbol_count;
    for (std::uint32_t symbol = 0; symbol < language.token_count; ++symbol) {
      last = std::max<std::uint32_t>(last, row[symbol]);
    }
  }
  // The states after the large ones are stored compressed, and the map is indexed from zero at the
  // first of them.
  const std::uint32_t small_states = language.state_count - language.large_state_count;
  for (std::uint32_t state = 0; state < small_states; ++state) {
    const std::uint16_t* table = language.small_parse_table;
    std::uint32_t at = language.small_parse_table_map[state];
    const std::uint16_t groups = table[at++];
    for (std::uint16_t group = 0; group < groups; ++group) {
      const std::uint16_t value = table[at++];
      const std::uint16_t symbols = table[at++];
      // Values of terminals are action indices; those of nonterminals are states.
      if (std::any_of(table + at, table + at + symbols, [&](std::uint16_t s) { return s < language.token_count; })) {
        last = std::max<std::uint32_t>(last, value);
      }
      at += symbols;
    }
  }
  // An action list is a header entry followed by as many actions as the header counts. If the
  // highest index is 120 and its header says 2, the list takes 120 to 122 and the length is 123.
  return last + 1u + language.parse_actions[last].entry.count;
}

// The page ranges dropped for each language and not yet mapped again. Never destroyed: a
// background thread may still be releasing while the program exits.
struct GivenBack {
  std::mutex lock;
  std::unordered_map<const TSLanguage*, std::vector<std::span<const std::byte>>> pages;
  // Written under the lock but read without it, so that a parse with nothing to map back avoids
  // the mutex.
  std::atomic<bool> any{false};
};
GivenBack& given_back() {
  static GivenBack* const pages = new GivenBack();
  return *pages;
}

struct Segments {
  std::vector<std::span<const std::byte>> read_only;
};

// Read-only PT_LOAD segments of one image, less its RELRO range (data the loader relocated and
// then made read-only); none for an image with text relocations.
int collect_segments(dl_phdr_info* info, std::size_t, void* out) {
  auto& segments = *static_cast<Segments*>(out);
  // Addresses in the program headers are relative to where the image was loaded, so the load base
  // is added.
  const auto at = [&](ElfW(Addr) vaddr) { return reinterpret_cast<const std::byte*>(info->dlpi_addr + vaddr); };
  std::vector<std::span<const std::byte>> loads, relro;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type == PT_LOAD && (header.p_flags & PF_W) == 0) {
      loads.emplace_back(at(header.p_vaddr), header.p_filesz);
    } else if (header.p_type == PT_GNU_RELRO) {
      relro.emplace_back(at(header.p_vaddr), header.p_memsz);
    } else if (header.p_type == PT_DYNAMIC) {
      for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(at(header.p_vaddr)); entry->d_tag != DT_NULL; ++entry) {
        // Text relocations may be announced by a tag of their own or by a bit in the flags.
        // Returning here discards the whole image, as its segments are added only at the end.
        if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL))) return 0;
      }
    }
  }
  // Runs after all headers are read, because a RELRO or dynamic header may follow the segments it
  // affects.
  for (std::span<const std::byte> load : loads) {
    // What of the segment lies before and after each RELRO range.
    std::vector<std::span<const std::byte>> pieces = {load};
    for (std::span<const std::byte> written : relro) {
      std::vector<std::span<const std::byte>> kept;
      for (std::span<const std::byte> piece : pieces) {
        const std::byte* begin = piece.data();
        const std::byte* end = begin + piece.size();
        const std::byte* written_begin = written.data();
        const std::byte* written_end = written_begin + written.size();
        if (written_end <= begin || end <= written_begin) {
          kept.push_back(piece);
          continue;
        }
        // A range in the middle leaves two pieces: 0x1000 to 0x9000 less 0x3000 to 0x5000 gives
        // 0x1000 to 0x3000 and 0x5000 to 0x9000. One that covers the piece leaves none.
        if (begin < written_begin) kept.emplace_back(begin, written_begin);
        if (written_end < end) kept.emplace_back(written_end, end);
      }
      pieces = std::move(kept);
    }
    segments.read_only.insert(segments.read_only.end(), pieces.begin(), pieces.end());
  }
  return 0;
}

}  // namespace

std::vector<std::span<const std::byte>> parse_table_bytes(const TSLanguage* language) {
  const TSLanguage& l = *language;
  std::vector<std::span<const std::byte>> tables;
  // The large states' table stays first in the result; the tests take it with `front()`.
  tables.push_back(bytes_of(l.parse_table, static_cast<std::size_t>(l.large_state_count) * l.symbol_count));
  const std::uint32_t small_states = l.state_count - l.large_state_count;
  if (small_states > 0 && l.small_parse_table_map) {
    tables.push_back(bytes_of(l.small_parse_table_map, small_states));
    std::uint32_t end = 0;
    for (std::uint32_t state = 0; state < small_states; ++state) {
      // The table's length is the furthest end of any state, so no order of the offsets in the map
      // is assumed.
      end = std::max(end, small_state_end(l, l.small_parse_table_map[state]));
    }
    tables.push_back(bytes_of(l.small_parse_table, end));
  }
  tables.push_back(bytes_of(l.parse_actions, parse_actions_count(l)));
  // The version is checked before the field is read, since languages of an older ABI do not have
  // it.
  if (l.abi_version >= 14 && l.primary_state_ids) tables.push_back(bytes_of(l.primary_state_ids, l.state_count));
  return tables;
}

std::vector<std::span<const std::byte>> never_written_segments() {
  Segments segments;
  dl_iterate_phdr(collect_segments, &segments);
  return segments.read_only;
}

MappedPages mapped_pages(std::span<const std::byte> bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // Rounds the start up and the end down to page numbers. With 4 KB pages, bytes 0x1800 to 0x4800
  // hold pages 2 and 3, so `whole` is 2.
  const auto first = (reinterpret_cast<std::uintptr_t>(bytes.data()) + page - 1) / page;
  const auto last = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()) / page;
  MappedPages pages;
  pages.whole = last > first ? last - first : 0;
  const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return pages;
  // One 64-bit entry per page; the top bit says the page is mapped.
  std::vector<std::uint64_t> entries(pages.whole);
  const auto size = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
  // The file is indexed by page number at 8 bytes an entry. After a failed or short read `mapped`
  // stays 0, as it does when the file cannot be opened.
  if (::pread(fd, entries.data(), entries.size() * sizeof(std::uint64_t), static_cast<off_t>(first * 8)) == size) {
    pages.mapped = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](std::uint64_t entry) { return (entry >> 63) != 0; }));
  }
  ::close(fd);
  return pages;
}

std::span<const std::byte> beyond_fault_around(std::span<const std::byte> bytes) {
  constexpr std::uintptr_t kFaultAround = 64 * 1024;
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  // For bytes 0x12000 to 0x42000 the block bounds are 0x20000 and 0x40000, so the result starts
  // 0xe000 into the span and is 0x20000 long.
  const auto first = (begin + kFaultAround - 1) / kFaultAround * kFaultAround;
  const auto last = (begin + bytes.size()) / kFaultAround * kFaultAround;
  if (last <= first) return {};
  return bytes.subspan(first - begin, last - first);
}

std::size_t release_table_pages(std::span<const TSLanguage* const> languages) {
  const std::vector<std::span<const std::byte>> segments = never_written_segments();
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  std::size_t released = 0;
  for (const TSLanguage* language : languages) {
    std::vector<std::span<const std::byte>> dropped;
    // The walk that measures the tables reads their pages, so it finishes before the first of this
    // language's pages is dropped.
    for (std::span<const std::byte> table : parse_table_bytes(language)) {
      const auto begin = reinterpret_cast<std::uintptr_t>(table.data());
      const auto end = begin + table.size();
      for (std::span<const std::byte> segment : segments) {
        const auto segment_begin = reinterpret_cast<std::uintptr_t>(segment.data());
        const auto segment_end = segment_begin + segment.size();
        // Whole pages only, inside both the table and the segment.
        const std::uintptr_t first = (std::max(begin, segment_begin) + page - 1) / page * page;
        // A table at 0x1200 to 0x5800 inside a larger segment gives 0x2000 to 0x5000 with 4 KB
        // pages, three pages in all.
        const std::uintptr_t last = std::min(end, segment_end) / page * page;
        if (last <= first) continue;
        auto* pages = reinterpret_cast<std::byte*>(first);
        // A range the kernel refuses is neither counted nor recorded.
        if (madvise(pages, last - first, MADV_DONTNEED) != 0) continue;
        released += last - first;
        dropped.emplace_back(pages, last - first);
      }
    }
    GivenBack& back = given_back();
    // Taken after the drops, so no parse waits on them. A parse that starts in between finds no
    // record and faults its pages in itself.
    std::lock_guard guard(back.lock);
    auto& pages = back.pages[language];
    // Appends, because ranges of an earlier release may still be waiting to be mapped.
    pages.insert(pages.end(), dropped.begin(), dropped.end());
    back.any.store(true, std::memory_order_release);
  }
  return released;
}

void map_table_pages_again(const TSLanguage* language) {
  GivenBack& back = given_back();
  if (!back.any.load(std::memory_order_acquire)) return;
  // Held while the pages are populated, so a second thread about to parse the same language waits
  // until they are in and then finds no record.
  std::lock_guard guard(back.lock);
  auto found = back.pages.find(language);
  if (found == back.pages.end()) return;
  // Where the kernel cannot populate a range, the parse faults its pages in as it reads them.
  for (std::span<const std::byte> pages : found->second) {
    (void)madvise(const_cast<std::byte*>(pages.data()), pages.size(), MADV_POPULATE_READ);
  }
  // Removing the record makes the next parses skip the calls until another release. The flag stays
  // set while other languages still have ranges waiting.
  back.pages.erase(found);
  back.any.store(!back.pages.empty(), std::memory_order_release);
}

}  // namespace syntax_grammars
