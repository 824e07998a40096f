// The fields of a syntax theme in declared order (the order of the array form of a record):
// X(member) for each of the twenty theme colours and each of the forty capture styles. A capture
// style's key is its capture name with "." replaced by "_"; `enum_` and `type_` have the keys
// "enum" and "type".
#pragma once

#define SYNTAX_THEME_COLORS(X)                                                                                     \
  X(color)                                                                                                         \
  X(background) X(active_line_background) X(line_number_color) X(line_number_active_color) X(notice_color)         \
      X(notice_background) X(notice_border) X(danger_color) X(danger_background) X(danger_border) X(warning_color) \
          X(warning_background) X(warning_border) X(success_color) X(success_background) X(success_border)         \
              X(hint_color) X(hint_background) X(hint_border)

#define SYNTAX_THEME_STYLES(X)                                                                                         \
  X(attribute)                                                                                                         \
  X(boolean) X(comment) X(comment_doc) X(constant) X(constructor) X(embedded) X(emphasis) X(emphasis_strong) X(enum_)  \
      X(function) X(hint) X(keyword) X(label) X(link_text) X(link_uri) X(number) X(operator_) X(predictive) X(preproc) \
          X(primary) X(property) X(punctuation) X(punctuation_bracket) X(punctuation_delimiter)                        \
              X(punctuation_list_marker) X(punctuation_special) X(string) X(string_escape) X(string_regex)             \
                  X(string_special) X(string_special_symbol) X(tag) X(tag_doctype) X(text_literal) X(title) X(type_)   \
                      X(variable) X(variable_special) X(variant)
