; Injections shared by JavaScript and TypeScript.

; Documentation comments: block comments opening with two asterisks.
((comment) @injection.content
 (#match? @injection.content "^/\\*\\*")
 (#set! injection.language "jsdoc"))

; Regular expression literals.
((regex_pattern) @injection.content
 (#set! injection.language "regex"))

; Tagged template strings, in the language the tag names.
(call_expression
  function: [
    (identifier) @_tag
    (member_expression property: (property_identifier) @_tag)
  ]
  arguments: (template_string (string_fragment) @injection.content)
  (#eq? @_tag "css")
  (#set! injection.language "css"))

(call_expression
  function: [
    (identifier) @_tag
    (member_expression property: (property_identifier) @_tag)
  ]
  arguments: (template_string (string_fragment) @injection.content)
  (#eq? @_tag "html")
  (#set! injection.language "html"))

(call_expression
  function: [
    (identifier) @_tag
    (member_expression property: (property_identifier) @_tag)
  ]
  arguments: (template_string (string_fragment) @injection.content)
  (#eq? @_tag "js")
  (#set! injection.language "javascript"))

(call_expression
  function: [
    (identifier) @_tag
    (member_expression property: (property_identifier) @_tag)
  ]
  arguments: (template_string (string_fragment) @injection.content)
  (#eq? @_tag "json")
  (#set! injection.language "json"))

(call_expression
  function: [
    (identifier) @_tag
    (member_expression property: (property_identifier) @_tag)
  ]
  arguments: (template_string (string_fragment) @injection.content)
  (#eq? @_tag "sql")
  (#set! injection.language "sql"))

(call_expression
  function: [
    (identifier) @_tag
    (member_expression property: (property_identifier) @_tag)
  ]
  arguments: (template_string (string_fragment) @injection.content)
  (#eq? @_tag "ts")
  (#set! injection.language "typescript"))

(call_expression
  function: [
    (identifier) @_tag
    (member_expression property: (property_identifier) @_tag)
  ]
  arguments: (template_string (string_fragment) @injection.content)
  (#any-of? @_tag "yml" "yaml")
  (#set! injection.language "yaml"))

(call_expression
  function: [
    (identifier) @_tag
    (member_expression property: (property_identifier) @_tag)
  ]
  arguments: (template_string (string_fragment) @injection.content)
  (#any-of? @_tag "gql" "graphql")
  (#set! injection.language "graphql"))
