// SyntaxName: the languages a code block can be highlighted in, one byte each, and the names by
// which a code block's info string or an injection asks for them. The values and the variant
// names (used in log lines) are fixed; `kSyntaxNameCount` is one past the last.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace syntax {

enum class SyntaxName : std::uint8_t {
  Json,
  Plain,
  Bash,
  C,
  CMake,
  CSharp,
  Cpp,
  Css,
  Diff,
  Ejs,
  Elixir,
  Erb,
  Go,
  GraphQL,
  Html,
  Java,
  JavaScript,
  JsDoc,
  Make,
  Markdown,
  MarkdownInline,
  Proto,
  Python,
  Ruby,
  Rust,
  Scala,
  Sql,
  Swift,
  Toml,
  Tsx,
  TypeScript,
  Yaml,
  Zig,
};

inline constexpr std::size_t kSyntaxNameCount = 33;

constexpr std::size_t index_of(SyntaxName name) { return static_cast<std::size_t>(name); }

// "JavaScript", "CSharp", "MarkdownInline": the enumerator's own name.
std::string_view variant_name(SyntaxName name);

// The language named `text`: ASCII letters are compared without case, nothing is trimmed, and an
// unlisted name ("c#", " js") gives none. Never fails.
std::optional<SyntaxName> syntax_name_from_str(std::string_view text);
// No text, no language.
std::optional<SyntaxName> syntax_name_from_optional_str(const std::optional<std::string_view>& text);

}  // namespace syntax
