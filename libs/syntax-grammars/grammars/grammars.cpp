/*
 * Keeps a fixed table that pairs language names with their tree-sitter grammar functions and hands
 * it out as a read-only view. Nothing is called or loaded here; a caller picks an entry and uses
 * its function.
 */
#include "syntax-grammars/grammars/grammars.h"

namespace syntax_grammars {

namespace {

// Names are unique and in ascending byte order, and each matches the suffix of its function.
constexpr Grammar kGrammars[] = {
    {"bash", tree_sitter_bash},
    {"c", tree_sitter_c},
    {"c_sharp", tree_sitter_c_sharp},
    {"cpp", tree_sitter_cpp},
    {"css", tree_sitter_css},
    {"elixir", tree_sitter_elixir},
    {"embedded_template", tree_sitter_embedded_template},
    {"go", tree_sitter_go},
    {"html", tree_sitter_html},
    {"java", tree_sitter_java},
    {"javascript", tree_sitter_javascript},
    {"jsdoc", tree_sitter_jsdoc},
    {"json", tree_sitter_json},
    {"make", tree_sitter_make},
    {"markdown", tree_sitter_markdown},
    {"markdown_inline", tree_sitter_markdown_inline},
    {"python", tree_sitter_python},
    {"ruby", tree_sitter_ruby},
    {"rust", tree_sitter_rust},
    {"scala", tree_sitter_scala},
    {"sql", tree_sitter_sql},
    {"swift", tree_sitter_swift},
    {"toml", tree_sitter_toml},
    {"tsx", tree_sitter_tsx},
    {"typescript", tree_sitter_typescript},
    {"yaml", tree_sitter_yaml},
    {"zig", tree_sitter_zig},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole program and copies no
// entries.
std::span<const Grammar> grammars() { return kGrammars; }

}  // namespace syntax_grammars
