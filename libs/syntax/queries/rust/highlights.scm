; Rust. Where two patterns capture the same node, the one whose match ends first decides its
; style; patterns that could overlap are kept apart by their predicates or by the nodes they sit in.

; Comments: "///", "//!", "/**" and "/*!" open documentation ("////" and "/**/" do not).
((line_comment) @comment.doc
 (#match? @comment.doc "^//(/([^/]|$)|!)"))
((line_comment) @comment
 (#not-match? @comment "^//(/([^/]|$)|!)"))
((block_comment) @comment.doc
 (#match? @comment.doc "^/\\*(\\*[^*/]|!)"))
((block_comment) @comment
 (#not-match? @comment "^/\\*(\\*[^*/]|!)"))

; Literals
(string_literal) @string
(raw_string_literal) @string
(char_literal) @string
(escape_sequence) @string.escape
(integer_literal) @number
(float_literal) @number
(boolean_literal) @boolean

; Attributes
(attribute_item) @attribute
(inner_attribute_item) @attribute

; Macros
(macro_invocation
  macro: (identifier) @function
  "!" @function)
(macro_invocation
  macro: (scoped_identifier name: (identifier) @function)
  "!" @function)
(macro_definition name: (identifier) @function)
(metavariable) @variable.special

; Function definitions and calls
(function_item name: (identifier) @function)
(function_signature_item name: (identifier) @function)
(call_expression function: (identifier) @function)
(call_expression function: (field_expression field: (field_identifier) @function))
(call_expression function: (scoped_identifier name: (identifier) @function))
(generic_function function: (identifier) @function)
(generic_function function: (scoped_identifier name: (identifier) @function))
(generic_function function: (field_expression field: (field_identifier) @function))

; Types
(type_identifier) @type
(primitive_type) @type
((scoped_identifier path: (identifier) @type)
 (#match? @type "^[A-Z]"))
((scoped_type_identifier path: (identifier) @type)
 (#match? @type "^[A-Z]"))
(struct_pattern type: (scoped_type_identifier name: (type_identifier) @constructor))
(enum_variant name: (identifier) @variant)

; Naming conventions: SCREAMING_CASE constants, CamelCase constructors
((identifier) @constant
 (#match? @constant "^[A-Z][A-Z\\d_]+$"))
((identifier) @constructor
 (#match? @constructor "^[A-Z]"))

(field_identifier) @property
(shorthand_field_identifier) @property
(lifetime) @label
(label) @label
(self) @variable.special
(parameter pattern: (identifier) @variable)

; Keywords
[
  "as"
  "async"
  "await"
  "break"
  "const"
  "continue"
  "default"
  "dyn"
  "else"
  "enum"
  "extern"
  "fn"
  "for"
  "gen"
  "if"
  "impl"
  "in"
  "let"
  "loop"
  "macro_rules!"
  "match"
  "mod"
  "move"
  "pub"
  "raw"
  "ref"
  "return"
  "static"
  "struct"
  "trait"
  "try"
  "type"
  "union"
  "unsafe"
  "use"
  "where"
  "while"
  "yield"
] @keyword
(crate) @keyword
(super) @keyword
(mutable_specifier) @keyword

; Punctuation and operators. Operators are captured inside the expressions that use them, so that
; a "<" of type arguments or the "!" of a macro call keeps its own style.
[
  "("
  ")"
  "["
  "]"
  "{"
  "}"
] @punctuation.bracket
(type_arguments
  "<" @punctuation.bracket
  ">" @punctuation.bracket)
(type_parameters
  "<" @punctuation.bracket
  ">" @punctuation.bracket)
[
  "::"
  ":"
  "."
  ","
  ";"
  "->"
  "=>"
] @punctuation.delimiter
(binary_expression operator: _ @operator)
(compound_assignment_expr operator: _ @operator)
(unary_expression ["-" "*" "!"] @operator)
(reference_expression "&" @operator)
(reference_type "&" @operator)
(reference_pattern "&" @operator)
(pointer_type "*" @operator)
(range_expression [".." "..=" "..."] @operator)
(range_pattern [".." "..=" "..."] @operator)
(try_expression "?" @operator)
(or_pattern "|" @operator)
(closure_parameters "|" @operator)
"=" @operator
