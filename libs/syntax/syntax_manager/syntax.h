// Syntax: one language's grammar and its three query texts (highlights, injections, locals; any
// may be empty). The texts are embedded in the program image under "queries/<dir>/<kind>.scm"
// (asset set `syntax_queries`), copied from the grammar packages at build time or written here.
//
// CMake, Diff, GraphQL and Proto have no grammar in this build: they keep their names but have no
// Syntax, so their code is shown unhighlighted.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include <tree_sitter/api.h>

#include "assets/table/asset_table.h"
#include "syntax/syntax_manager/syntax_name.h"
#include "vara/error/error.h"

namespace syntax {

struct Syntax {
  SyntaxName name = SyntaxName::Plain;
  const TSLanguage* language = nullptr;  // static, lives as long as the program
  // Views into the program image.
  std::string_view highlights_query;
  std::string_view injections_query;
  std::string_view locals_query;
};

// Indexed by SyntaxName.
using Syntaxes = std::array<std::optional<Syntax>, kSyntaxNameCount>;

// Where a language's grammar and texts come from; a path is empty where the language has no text.
struct SyntaxSource {
  SyntaxName name;
  const TSLanguage* (*grammar)();  // null: no grammar here
  std::string_view highlights_path;
  std::string_view injections_path;
  std::string_view locals_path;
};

// All 33 languages in SyntaxName order.
std::span<const SyntaxSource> syntax_sources();

// The embedded query texts.
const assets::AssetTable& embedded_syntax_queries();

// The Syntax of `source` with its texts from `queries`; an error names a text that is missing.
// A language without a grammar gives none.
vara::Result<std::optional<Syntax>> load_syntax(const SyntaxSource& source, const assets::AssetTable& queries);

// Every language that has a grammar, with the embedded texts; a language whose text is missing is
// logged and left out.
Syntaxes load_syntaxes();

}  // namespace syntax
