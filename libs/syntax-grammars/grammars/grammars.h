// The tree-sitter grammars compiled into the program, by name. Each entry point returns a static
// language whose lifetime is the program's. Grammars that no package provides here (cmake, diff,
// graphql, proto) are absent.
#pragma once

#include <span>
#include <string_view>

#include <tree_sitter/api.h>

extern "C" {
const TSLanguage* tree_sitter_bash(void);
const TSLanguage* tree_sitter_c(void);
const TSLanguage* tree_sitter_c_sharp(void);
const TSLanguage* tree_sitter_cpp(void);
const TSLanguage* tree_sitter_css(void);
const TSLanguage* tree_sitter_elixir(void);
const TSLanguage* tree_sitter_embedded_template(void);
const TSLanguage* tree_sitter_go(void);
const TSLanguage* tree_sitter_html(void);
const TSLanguage* tree_sitter_java(void);
const TSLanguage* tree_sitter_javascript(void);
const TSLanguage* tree_sitter_jsdoc(void);
const TSLanguage* tree_sitter_json(void);
const TSLanguage* tree_sitter_make(void);
const TSLanguage* tree_sitter_markdown(void);
const TSLanguage* tree_sitter_markdown_inline(void);
const TSLanguage* tree_sitter_python(void);
const TSLanguage* tree_sitter_ruby(void);
const TSLanguage* tree_sitter_rust(void);
const TSLanguage* tree_sitter_scala(void);
const TSLanguage* tree_sitter_sql(void);
const TSLanguage* tree_sitter_swift(void);
const TSLanguage* tree_sitter_toml(void);
const TSLanguage* tree_sitter_tsx(void);
const TSLanguage* tree_sitter_typescript(void);
const TSLanguage* tree_sitter_yaml(void);
const TSLanguage* tree_sitter_zig(void);
}

namespace syntax_grammars {

struct Grammar {
  std::string_view name;  // the entry point's suffix: "c_sharp" for tree_sitter_c_sharp
  const TSLanguage* (*language)();
};

// Every compiled grammar, sorted by name.
std::span<const Grammar> grammars();

}  // namespace syntax_grammars
