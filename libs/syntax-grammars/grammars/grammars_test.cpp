/*
 * Checks the compiled grammar table against one list of cases that holds, per grammar, a sample
 * program and its highlight query files. The list drives three tests: its names must equal the
 * table's, each sample must parse without errors, and the joined query files must compile for that
 * language. A fourth test feeds the sql grammar dollar-quoted function bodies and counts the tag
 * nodes in the trees. Query files are read from the installed packages at run time, so the tests
 * need the node_modules folder as well as the linked grammars. The tests share no mutable state
 * and can run in any order.
 */
#include "syntax-grammars/grammars/grammars.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace syntax_grammars {
namespace {

namespace fs = std::filesystem;

// One row of the test data. The name and the package are separate because one package can hold two
// grammars: markdown and markdown_inline share a package folder, as do tsx and typescript.
struct Case {
  // Must equal `Grammar::name` exactly, since it is both the lookup key and what the table test
  // compares.
  const char* name;
  const char* package;  // the grammar's package folder under node_modules
  const char* sample;   // a small, valid program of the language
  // The highlight queries in the order the package composes them, relative to the package.
  // "node_modules/<pkg>/..." resolves as node does: the package's own copy first, then the
  // top-level one.
  std::vector<const char*> highlights;
};

// Rows stay sorted by name, with one row per compiled grammar: the first test compares them with
// the table position by position. A new grammar therefore needs a row here at its sorted place.
// The list is built on the first call and shared by the tests afterwards.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"bash", "tree-sitter-bash", "for f in *.txt; do\n  echo \"$f\" | wc -l\ndone\n", {"queries/highlights.scm"}},
      {"c",
       "tree-sitter-c",
       "#include <stdio.h>\nint main(void) { printf(\"%d\\n\", 1); }\n",
       {"queries/highlights.scm"}},
      {"c_sharp", "tree-sitter-c-sharp", "class A { static int F(int x) => x + 1; }\n", {"queries/highlights.scm"}},
      {"cpp",
       "tree-sitter-cpp",
       "template <typename T> struct Box { T value; };\nauto f() -> int { return 1; }\n",
       {"node_modules/tree-sitter-c/queries/highlights.scm", "queries/highlights.scm"}},
      {"css", "tree-sitter-css", "a:hover > b { color: #fff; margin: 0 auto; }\n", {"queries/highlights.scm"}},
      {"elixir", "tree-sitter-elixir", "defmodule M do\n  def f(x), do: x + 1\nend\n", {"queries/highlights.scm"}},
      {"embedded_template",
       "tree-sitter-embedded-template",
       "<p><%= user.name %></p>\n<% if ok %>yes<% end %>\n",
       {"queries/highlights.scm"}},
      {"go",
       "tree-sitter-go",
       "package main\n\nfunc main() {\n\tx := []int{1, 2}\n\t_ = x\n}\n",
       {"queries/highlights.scm"}},
      {"html",
       "tree-sitter-html",
       "<!DOCTYPE html>\n<p class=\"a\">Hi <b>there</b></p>\n<script>let x = 1;</script>\n",
       {"queries/highlights.scm"}},
      {"java",
       "tree-sitter-java",
       "class A {\n  public static void main(String[] args) { System.out.println(1); }\n}\n",
       {"queries/highlights.scm"}},
      {"javascript",
       "tree-sitter-javascript",
       "const f = (a, b = 2) => a + b;\nconst el = <div id=\"x\">{f(1)}</div>;\n",
       {"queries/highlights.scm", "queries/highlights-jsx.scm", "queries/highlights-params.scm"}},
      {"jsdoc",
       "tree-sitter-jsdoc",
       "/**\n * Adds two numbers.\n * @param {number} a the first\n */",
       {"queries/highlights.scm"}},
      {"json",
       "tree-sitter-json",
       "{\"a\": [1, 2.5, true, null], \"b\": {\"c\": \"d\"}}\n",
       {"queries/highlights.scm"}},
      {"make", "tree-sitter-make", "CC := cc\napp: main.o\n\t$(CC) -o $@ $^\n", {"queries/highlights.scm"}},
      {"markdown",
       "@tree-sitter-grammars/tree-sitter-markdown",
       "# Title\n\nSome text.\n\n- item\n- item\n\n```c\nint x;\n```\n",
       {"tree-sitter-markdown/queries/highlights.scm"}},
      {"markdown_inline",
       "@tree-sitter-grammars/tree-sitter-markdown",
       "Some *emphasis*, `code` and a [link](http://example.com).",
       {"tree-sitter-markdown-inline/queries/highlights.scm"}},
      {"python",
       "tree-sitter-python",
       "def f(x: int) -> int:\n    return [i for i in range(x)]\n",
       {"queries/highlights.scm"}},
      {"ruby",
       "tree-sitter-ruby",
       "class A\n  def f(x)\n    x.map { |y| y * 2 }\n  end\nend\n",
       {"queries/highlights.scm"}},
      {"rust",
       "tree-sitter-rust",
       "fn main() {\n    let v: Vec<u8> = vec![1, 2];\n    println!(\"{}\", v.len());\n}\n",
       {"queries/highlights.scm"}},
      {"scala", "tree-sitter-scala", "object Main {\n  def f(x: Int): Int = x + 1\n}\n", {"queries/highlights.scm"}},
      {"sql",
       "@derekstride/tree-sitter-sql",
       "SELECT id, name FROM users WHERE id = 1 ORDER BY name;\n",
       {"queries/highlights.scm"}},
      {"swift", "tree-sitter-swift", "let x = 1\nfunc f(a: Int) -> Int { return a + x }\n", {"queries/highlights.scm"}},
      {"toml",
       "@tree-sitter-grammars/tree-sitter-toml",
       "[server]\nport = 8080\nhosts = [\"a\"]\n",
       {"queries/highlights.scm"}},
      {"tsx",
       "tree-sitter-typescript",
       "const f = (a: number): JSX.Element => <div>{a}</div>;\n",
       {"queries/highlights.scm", "node_modules/tree-sitter-javascript/queries/highlights-jsx.scm",
        "node_modules/tree-sitter-javascript/queries/highlights.scm"}},
      {"typescript",
       "tree-sitter-typescript",
       "interface A { x: number }\nfunction f<T>(a: T): T { return a; }\n",
       {"queries/highlights.scm", "node_modules/tree-sitter-javascript/queries/highlights.scm"}},
      {"yaml", "@tree-sitter-grammars/tree-sitter-yaml", "a: 1\nb:\n  - x\n  - \"y\"\n", {"queries/highlights.scm"}},
      {"zig",
       "@tree-sitter-grammars/tree-sitter-zig",
       "const std = @import(\"std\");\npub fn main() void {}\n",
       {"queries/highlights.scm"}},
  };
  return all;
}

// Scans the table from the start and answers a pointer into the storage behind `grammars()`, not
// to a copy. An unknown name gives null.
const Grammar* find_grammar(std::string_view name) {
  for (const auto& grammar : grammars()) {
    if (grammar.name == name) return &grammar;
  }
  return nullptr;
}

// For cpp, "node_modules/tree-sitter-c/queries/highlights.scm" is looked for first under
// tree-sitter-cpp/node_modules/tree-sitter-c and, if absent there, under the top-level
// tree-sitter-c. Only the nested copy is tested for existence; a wrong path from the other
// branches shows up when `read_file` opens it.
fs::path resolve(const Case& c, const std::string& relative) {
  const fs::path root = VANTREL_NODE_MODULES;
  const std::string nested = "node_modules/";
  if (relative.starts_with(nested)) {
    fs::path own = root / c.package / relative;
    if (fs::exists(own)) return own;
    // The root already is the node_modules folder, so that prefix is cut off before joining.
    return root / relative.substr(nested.size());
  }
  return root / c.package / relative;
}

// Reads in binary mode so that the bytes, and with them the offsets a query error reports, are
// those of the file. A file that cannot be opened records a failure with its path but does not
// stop the test; the result is then empty.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* query_error_kind(TSQueryError error) {
  switch (error) {
    case TSQueryErrorNone: return "none";
    case TSQueryErrorSyntax: return "syntax";
    case TSQueryErrorNodeType: return "node type";
    case TSQueryErrorField: return "field";
    case TSQueryErrorCapture: return "capture";
    case TSQueryErrorStructure: return "structure";
    case TSQueryErrorLanguage: return "language";
  }
  // Reached only for a value outside the enumerators above. With no default case, a compiler that
  // checks enum switches can point out an enumerator added later.
  return "unknown";
}

// The tree-sitter objects come from a C API and need their own delete functions. Holding them in a
// unique_ptr with these deleters frees them even when a fatal assertion leaves the test early; a
// null pointer is never passed to the deleter.
struct ParserDeleter {
  void operator()(TSParser* parser) const { ts_parser_delete(parser); }
};
struct TreeDeleter {
  void operator()(TSTree* tree) const { ts_tree_delete(tree); }
};
struct QueryDeleter {
  void operator()(TSQuery* query) const { ts_query_delete(query); }
};

// Comparing whole vectors catches a missing, extra, repeated or misplaced name in one check, and
// the failure prints both lists.
TEST(Grammars, TableListsEveryTestedGrammarOnceInNameOrder) {
  std::vector<std::string> expected;
  for (const auto& c : cases()) expected.emplace_back(c.name);
  std::vector<std::string> actual;
  for (const auto& grammar : grammars()) actual.emplace_back(grammar.name);
  EXPECT_EQ(actual, expected);
}

TEST(Grammars, EveryGrammarParsesItsSampleWithoutErrors) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    const Grammar* grammar = find_grammar(c.name);
    ASSERT_NE(grammar, nullptr);
    const TSLanguage* language = grammar->language();
    std::unique_ptr<TSParser, ParserDeleter> parser(ts_parser_new());
    // Setting the language fails when the grammar was generated for an ABI version the runtime
    // does not accept, so the message gives that version. As a fatal assertion it ends the whole
    // test, not just this grammar's turn.
    ASSERT_TRUE(ts_parser_set_language(parser.get(), language)) << "ABI version " << ts_language_abi_version(language);
    const std::string sample = c.sample;
    // The null argument is the old tree of an incremental parse; without one the sample is parsed
    // from scratch.
    std::unique_ptr<TSTree, TreeDeleter> tree(
        ts_parser_parse_string(parser.get(), nullptr, sample.data(), static_cast<uint32_t>(sample.size())));
    ASSERT_NE(tree, nullptr);
    TSNode root = ts_tree_root_node(tree.get());
    // An empty tree has no errors either, so the root must also have at least one named child.
    EXPECT_GT(ts_node_named_child_count(root), 0u);
    // The flag on the root covers the whole tree, including tokens the parser inserted as missing.
    // The failure is not fatal, so the remaining grammars are still tried.
    if (ts_node_has_error(root)) {
      char* text = ts_node_string(root);
      ADD_FAILURE() << "parse errors: " << text;
      // `ts_node_string` allocates the text with malloc and leaves it to the caller to free.
      free(text);
    }
  }
}

// The sql scanner keeps a function body's opening dollar tag between scans; the build mends its
// leaks of that tag (see sql_scanner.c), which LeakSanitizer catches here in the sanitizer build.
// The tags it reports are those of the input, a body left open ending in a missing closing tag.
TEST(Grammars, SqlDollarQuotedBodiesParseWhetherOrNotTheirTagsClose) {
  // The rows check counts of nodes, not freedom from parse errors. In the first row the opening
  // and the closing tag make two and nothing is missing; in the last one the opening tag is read
  // and its closing one is supplied.
  const struct {
    const char* sql;
    unsigned tags;     // dollar tags found in the text
    unsigned missing;  // closing tags the parser had to supply
  } rows[] = {
      {"CREATE FUNCTION f() RETURNS int AS $body$ SELECT 1; $body$ LANGUAGE sql;\n", 2, 0},
      // A literal of another tag inside the body, then the body's tag again after it closed.
      {"CREATE FUNCTION f() RETURNS int AS $body$ SELECT $x$ a $x$; SELECT $body$ $$ $body$;\n", 3, 0},
      // Never closed: the scanner's saved tag is restored for every later token.
      {"CREATE FUNCTION f() RETURNS int AS $t$ SELECT 1; SELECT 2; SELECT 3;\n", 1, 1},
  };
  const TSLanguage* language = find_grammar("sql")->language();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sql);
    // A new parser for each row gives the scanner a new state, so a tag left open by one row
    // cannot affect the next.
    std::unique_ptr<TSParser, ParserDeleter> parser(ts_parser_new());
    ASSERT_TRUE(ts_parser_set_language(parser.get(), language));
    const std::string sql = row.sql;
    std::unique_ptr<TSTree, TreeDeleter> tree(
        ts_parser_parse_string(parser.get(), nullptr, sql.data(), static_cast<uint32_t>(sql.size())));
    ASSERT_NE(tree, nullptr);
    unsigned tags = 0;
    unsigned missing = 0;
    // Walks all nodes in preorder without recursion. The cursor owns memory of its own, so it is
    // deleted after the loop, and nothing in between returns early.
    TSTreeCursor cursor = ts_tree_cursor_new(ts_tree_root_node(tree.get()));
    for (bool more = true; more;) {
      TSNode node = ts_tree_cursor_current_node(&cursor);
      // The conditional picks which counter to increment, so a missing node counts as missing and
      // not as a tag found in the text.
      if (std::string_view(ts_node_type(node)) == "dollar_quote") ++(ts_node_is_missing(node) ? missing : tags);
      if (ts_tree_cursor_goto_first_child(&cursor)) continue;
      // With no child left to enter, climb until some ancestor has a next sibling. For a root with
      // children A and C, where A holds B, the visit is root, A, B, C; from C the climb reaches
      // the root, which has neither sibling nor parent, and the walk ends.
      while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
        if (!ts_tree_cursor_goto_parent(&cursor)) {
          more = false;
          break;
        }
      }
    }
    ts_tree_cursor_delete(&cursor);
    EXPECT_EQ(tags, row.tags);
    EXPECT_EQ(missing, row.missing);
  }
}

TEST(Grammars, EveryHighlightQueryCompiles) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    std::string source;
    // The files are joined into one source in the listed order. The added newline keeps a file
    // that ends in a comment without a line break from swallowing the first line of the next.
    for (const char* file : c.highlights) source += read_file(resolve(c, file)) + "\n";
    ASSERT_FALSE(source.empty());
    uint32_t offset = 0;
    TSQueryError error = TSQueryErrorNone;
    std::unique_ptr<TSQuery, QueryDeleter> query(ts_query_new(find_grammar(c.name)->language(), source.data(),
                                                              static_cast<uint32_t>(source.size()), &offset, &error));
    // On failure the query is null and `offset` counts bytes in the joined source, not in a single
    // file, so the message quotes up to 60 bytes from there to help find the spot. The loop then
    // goes on, so one run reports each grammar that fails.
    if (!query) {
      ADD_FAILURE() << query_error_kind(error) << " error at offset " << offset << ": " << source.substr(offset, 60);
      continue;
    }
    // A source of comments alone would compile too, so at least one pattern is required.
    EXPECT_GT(ts_query_pattern_count(query.get()), 0u);
  }
}

}  // namespace
}  // namespace syntax_grammars
