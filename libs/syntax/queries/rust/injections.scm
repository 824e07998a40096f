; A macro's token tree, children included, is highlighted as Rust: macro arguments are mostly
; expressions, and a macro_rules! body is mostly Rust code.

((macro_invocation
  (token_tree) @injection.content)
 (#set! injection.language "rust")
 (#set! injection.include-children))

((macro_rule
  (token_tree) @injection.content)
 (#set! injection.language "rust")
 (#set! injection.include-children))
