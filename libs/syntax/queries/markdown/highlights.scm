; Markdown blocks. Inline spans (emphasis, links in text, code spans) belong to the inline grammar,
; which is not injected here.

(atx_heading (inline) @title)
(setext_heading (paragraph) @title)

[
  (atx_h1_marker)
  (atx_h2_marker)
  (atx_h3_marker)
  (atx_h4_marker)
  (atx_h5_marker)
  (atx_h6_marker)
  (setext_h1_underline)
  (setext_h2_underline)
] @punctuation.special

[
  (list_marker_plus)
  (list_marker_minus)
  (list_marker_star)
  (list_marker_dot)
  (list_marker_parenthesis)
] @punctuation.list_marker

[
  (task_list_marker_checked)
  (task_list_marker_unchecked)
] @punctuation.special

(thematic_break) @punctuation.special

[
  (block_quote_marker)
  (block_continuation)
] @punctuation.special

(fenced_code_block_delimiter) @punctuation.delimiter
(info_string (language) @label)
(code_fence_content) @text.literal
(indented_code_block) @text.literal

(html_block) @embedded
[
  (minus_metadata)
  (plus_metadata)
] @embedded

(link_reference_definition (link_label) @link_text)
(link_destination) @link_uri
(link_title) @string

(pipe_table_header (pipe_table_cell) @title)
(pipe_table_delimiter_row) @punctuation.special
[
  (pipe_table_align_left)
  (pipe_table_align_right)
] @punctuation.special
"|" @punctuation.delimiter

(backslash_escape) @string.escape
[
  (entity_reference)
  (numeric_character_reference)
] @string.special
