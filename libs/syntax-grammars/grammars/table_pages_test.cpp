#include "syntax-grammars/grammars/table_pages.h"

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "syntax-grammars/grammars/grammars.h"

namespace syntax_grammars {
namespace {

bool inside_any(std::span<const std::byte> bytes, const std::vector<std::span<const std::byte>>& segments) {
  for (std::span<const std::byte> segment : segments) {
    if (bytes.data() >= segment.data() && bytes.data() + bytes.size() <= segment.data() + segment.size()) return true;
  }
  return false;
}

std::string tree_of(const TSLanguage* language, const std::string& code) {
  std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(ts_parser_new(), ts_parser_delete);
  ts_parser_set_language(parser.get(), language);
  std::unique_ptr<TSTree, decltype(&ts_tree_delete)> tree(
      ts_parser_parse_string(parser.get(), nullptr, code.data(), static_cast<std::uint32_t>(code.size())),
      ts_tree_delete);
  char* text = ts_node_string(ts_tree_root_node(tree.get()));
  std::string result = text;
  std::free(text);
  return result;
}

// Every byte the tables of each grammar span is a page that release may drop, while the data the
// loader relocated (the language record holds pointers) is never among them.
TEST(TablePages, TablesLieInNeverWrittenSegmentsAndRelocatedDataDoesNot) {
  const auto segments = never_written_segments();
  for (const Grammar& grammar : grammars()) {
    SCOPED_TRACE(std::string(grammar.name));
    const TSLanguage* language = grammar.language();
    const auto tables = parse_table_bytes(language);
    ASSERT_GE(tables.size(), 2u);
    for (std::span<const std::byte> table : tables) EXPECT_TRUE(inside_any(table, segments));
    EXPECT_FALSE(inside_any({reinterpret_cast<const std::byte*>(language), 1}, segments));
  }
}

// After release the tables' pages are gone from the process, and a parse reads them back from the
// program file and builds the same tree as before.
TEST(TablePages, ReleasedPagesAreDroppedAndParsingReadsThemAgain) {
  const TSLanguage* cpp = tree_sitter_cpp();
  const std::string code = "template <typename T> struct Box { T value; };\nint main() { return Box<int>{1}.value; }\n";
  const std::string before = tree_of(cpp, code);
  // Compiling a query walks every state, so the whole tables are mapped before the release.
  uint32_t offset = 0;
  TSQueryError error = TSQueryErrorNone;
  const std::string pattern = "(template_declaration) @t (number_literal) @n";
  TSQuery* query = ts_query_new(cpp, pattern.data(), static_cast<std::uint32_t>(pattern.size()), &offset, &error);
  ASSERT_NE(query, nullptr);
  ts_query_delete(query);
  const std::span<const std::byte> large_table = parse_table_bytes(cpp).front();
  const MappedPages compiled = mapped_pages(large_table);
  ASSERT_GT(compiled.whole, 16u);
  ASSERT_GT(compiled.mapped, compiled.whole / 2);

  const TSLanguage* languages[] = {cpp};
  EXPECT_GE(release_table_pages(languages), compiled.whole * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
  const MappedPages released = mapped_pages(beyond_fault_around(large_table));
  EXPECT_GT(released.whole, 16u);
  EXPECT_EQ(released.mapped, 0u);

  EXPECT_EQ(tree_of(cpp, code), before);
  EXPECT_GT(mapped_pages(large_table).mapped, 0u) << "the parse read some of them again";
}

// The first parse in a language maps its dropped pages back in one go, not one fault at a time.
TEST(TablePages, MappingAgainBringsBackEveryDroppedPage) {
  const TSLanguage* rust = tree_sitter_rust();
  const auto tables = parse_table_bytes(rust);  // reads them: before the release
  const TSLanguage* languages[] = {rust};
  ASSERT_GT(release_table_pages(languages), 0u);
  EXPECT_EQ(mapped_pages(beyond_fault_around(tables.front())).mapped, 0u);

  map_table_pages_again(rust);
  for (std::span<const std::byte> table : tables) {
    const MappedPages pages = mapped_pages(table);
    EXPECT_EQ(pages.mapped, pages.whole);
  }
}

}  // namespace
}  // namespace syntax_grammars
