/*
 * Turns a fixed table of grammars and asset paths into the set of loaded languages. For each row
 * the grammar function is called and up to three query texts are looked up in an asset table; the
 * texts are viewed, not copied. A row without a grammar gives an empty entry quietly, while a
 * missing text is logged and leaves that language empty. No query is compiled here, so a faulty
 * text passes through unnoticed.
 */
#include "syntax/syntax_manager/syntax.h"

#include "assets/sets/syntax_queries.h"
#include "syntax-grammars/grammars/grammars.h"
#include "xlog/log/log.h"

namespace syntax {

namespace {

using enum SyntaxName;

// Ejs and Erb share one grammar and its texts; TypeScript takes the JavaScript injections, and Tsx
// shares the TypeScript locals.
constexpr SyntaxSource kSources[] = {
    {Json, tree_sitter_json, "queries/json/highlights.scm", "", ""},
    {Plain, tree_sitter_json, "", "", ""},
    {Bash, tree_sitter_bash, "queries/bash/highlights.scm", "", ""},
    {C, tree_sitter_c, "queries/c/highlights.scm", "", ""},
    {CMake, nullptr, "", "", ""},
    {CSharp, tree_sitter_c_sharp, "", "", ""},
    {Cpp, tree_sitter_cpp, "queries/cpp/highlights.scm", "", ""},
    {Css, tree_sitter_css, "", "", ""},
    {Diff, nullptr, "", "", ""},
    {Ejs, tree_sitter_embedded_template, "queries/embedded_template/highlights.scm",
     "queries/embedded_template/injections.scm", ""},
    {Elixir, tree_sitter_elixir, "", "queries/elixir/injections.scm", ""},
    {Erb, tree_sitter_embedded_template, "queries/embedded_template/highlights.scm",
     "queries/embedded_template/injections.scm", ""},
    {Go, tree_sitter_go, "", "", ""},
    {GraphQL, nullptr, "", "", ""},
    {Html, tree_sitter_html, "queries/html/highlights.scm", "queries/html/injections.scm", ""},
    {Java, tree_sitter_java, "queries/java/highlights.scm", "", ""},
    {JavaScript, tree_sitter_javascript, "queries/javascript/highlights.scm", "queries/javascript/injections.scm",
     "queries/javascript/locals.scm"},
    {JsDoc, tree_sitter_jsdoc, "queries/jsdoc/highlights.scm", "", ""},
    {Make, tree_sitter_make, "queries/make/highlights.scm", "", ""},
    {Markdown, tree_sitter_markdown, "queries/markdown/highlights.scm", "", ""},
    {MarkdownInline, tree_sitter_markdown_inline, "", "", ""},
    {Proto, nullptr, "", "", ""},
    {Python, tree_sitter_python, "queries/python/highlights.scm", "", ""},
    {Ruby, tree_sitter_ruby, "queries/ruby/highlights.scm", "", "queries/ruby/locals.scm"},
    {Rust, tree_sitter_rust, "queries/rust/highlights.scm", "queries/rust/injections.scm", ""},
    {Scala, tree_sitter_scala, "queries/scala/highlights.scm", "", "queries/scala/locals.scm"},
    {Sql, tree_sitter_sql, "queries/sql/highlights.scm", "", ""},
    {Swift, tree_sitter_swift, "", "", ""},
    {Toml, tree_sitter_toml, "queries/toml/highlights.scm", "", ""},
    {Tsx, tree_sitter_tsx, "queries/tsx/highlights.scm", "", "queries/typescript/locals.scm"},
    {TypeScript, tree_sitter_typescript, "queries/typescript/highlights.scm", "queries/javascript/injections.scm",
     "queries/typescript/locals.scm"},
    {Yaml, tree_sitter_yaml, "queries/yaml/highlights.scm", "", ""},
    {Zig, tree_sitter_zig, "queries/zig/highlights.scm", "queries/zig/injections.scm", ""},
};
// Checks the number of rows only. Their order is up to whoever edits the table, and a caller that
// indexes syntax_sources() by SyntaxName depends on it.
static_assert(std::size(kSources) == kSyntaxNameCount);

// An empty path means the language has no such text and gives an empty view, which is not an
// error. Otherwise the view points into the table's bytes, so it is valid only as long as they
// are.
vara::Result<std::string_view> text_at(const assets::AssetTable& queries, std::string_view path) {
  if (path.empty()) return std::string_view();
  auto bytes = queries.find(path);
  if (!bytes) return vara::fail("could not find asset at path \"{}\"", path);
  return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

}  // namespace

std::span<const SyntaxSource> syntax_sources() { return kSources; }

const assets::AssetTable& embedded_syntax_queries() { return assets::sets::syntax_queries(); }

vara::Result<std::optional<Syntax>> load_syntax(const SyntaxSource& source, const assets::AssetTable& queries) {
  // Success without a value: the caller can tell a language that has no grammar from one that
  // failed to load.
  if (!source.grammar) return std::nullopt;
  Syntax syntax;
  syntax.name = source.name;
  syntax.language = source.grammar();
  // TRY returns the first error at once, so a language is loaded with all its texts or not at all.
  // Tsx, for example, names a highlights and a locals path, and either one missing drops it, while
  // its empty injections path does no harm.
  syntax.highlights_query = TRY(text_at(queries, source.highlights_path));
  syntax.injections_query = TRY(text_at(queries, source.injections_path));
  syntax.locals_query = TRY(text_at(queries, source.locals_path));
  return syntax;
}

Syntaxes load_syntaxes() {
  constexpr auto kTarget = "syntax::syntax_manager";
  Syntaxes syntaxes;
  for (const SyntaxSource& source : syntax_sources()) {
    auto syntax = load_syntax(source, embedded_syntax_queries());
    // Only a missing text gets here; the other languages still load after the `continue`.
    if (!syntax) {
      XLOG_ERROR(kTarget, "syntax should be initialized");
      XLOG_ERROR(kTarget, "syntax_name={}", variant_name(source.name));
      XLOG_ERROR(kTarget, "error={}", syntax.error());
      continue;
    }
    // Placed by name, so this does not depend on the order of the table. `*syntax` is itself an
    // optional and is empty for a row without a grammar.
    syntaxes[index_of(source.name)] = *syntax;
  }
  // The names are fixed text, not computed. They have to be kept in step with the rows whose
  // grammar is null.
  XLOG_INFO(kTarget, "no grammar for CMake, Diff, GraphQL and Proto: their code is not highlighted");
  return syntaxes;
}

}  // namespace syntax
