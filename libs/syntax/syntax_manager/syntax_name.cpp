/*
 * Maps between languages and their names in both directions. Going from a language to its name is
 * an array lookup by enum value; going from a name to a language lower-cases a copy and scans a
 * list that also holds aliases. The two tables are separate, so a new language needs an entry in
 * each.
 */
#include "syntax/syntax_manager/syntax_name.h"

#include <array>
#include <string>
#include <utility>

namespace syntax {

namespace {

using enum SyntaxName;

// Position is meaning: the entries must follow the enum's order. Too many names fail to compile,
// but too few leave empty names at the end.
constexpr std::array<std::string_view, kSyntaxNameCount> kVariantNames = {
    "Json",           "Plain", "Bash",   "C",       "CMake", "CSharp", "Cpp",        "Css",   "Diff", "Ejs",
    "Elixir",         "Erb",   "Go",     "GraphQL", "Html",  "Java",   "JavaScript", "JsDoc", "Make", "Markdown",
    "MarkdownInline", "Proto", "Python", "Ruby",    "Rust",  "Scala",  "Sql",        "Swift", "Toml", "Tsx",
    "TypeScript",     "Yaml",  "Zig",
};

// In lookup order; the first equal name decides.
constexpr std::pair<std::string_view, SyntaxName> kAcceptedNames[] = {
    {"bash", Bash},
    {"sh", Bash},
    {"c", C},
    {"cmake", CMake},
    {"cpp", Cpp},
    {"c++", Cpp},
    {"csharp", CSharp},
    {"cs", CSharp},
    {"css", Css},
    {"scss", Css},
    {"diff", Diff},
    {"ejs", Ejs},
    {"elixir", Elixir},
    {"ex", Elixir},
    {"erb", Erb},
    {"go", Go},
    {"graphql", GraphQL},
    {"html", Html},
    {"java", Java},
    {"javascript", JavaScript},
    {"js", JavaScript},
    {"jsdoc", JsDoc},
    {"json", Json},
    {"jsonc", Json},
    {"make", Make},
    {"makefile", Make},
    {"markdown", Markdown},
    {"md", Markdown},
    {"mdx", Markdown},
    {"markdown_inline", MarkdownInline},
    {"markdown-inline", MarkdownInline},
    {"proto", Proto},
    {"protobuf", Proto},
    {"python", Python},
    {"py", Python},
    {"ruby", Ruby},
    {"rb", Ruby},
    {"rust", Rust},
    {"rs", Rust},
    {"scala", Scala},
    {"sql", Sql},
    {"swift", Swift},
    {"toml", Toml},
    {"tsx", Tsx},
    {"typescript", TypeScript},
    {"ts", TypeScript},
    {"yaml", Yaml},
    {"yml", Yaml},
    {"zig", Zig},
    {"plain", Plain},
};

}  // namespace

// at() throws std::out_of_range for a value beyond the enum instead of reading past the table.
std::string_view variant_name(SyntaxName name) { return kVariantNames.at(index_of(name)); }

std::optional<SyntaxName> syntax_name_from_str(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    // Changes A to Z only, whatever the locale, and leaves the bytes of other characters alone:
    // "C++" becomes "c++" and finds Cpp.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const auto& [accepted, name] : kAcceptedNames) {
    // The whole text must be equal, so " js" finds nothing. An accepted name written with a
    // capital could never match, since the input is already lower-cased.
    if (lowered == accepted) return name;
  }
  return std::nullopt;
}

std::optional<SyntaxName> syntax_name_from_optional_str(const std::optional<std::string_view>& text) {
  if (!text) return std::nullopt;
  return syntax_name_from_str(*text);
}

}  // namespace syntax
