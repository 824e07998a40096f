/*
 * Pins the names users may type, including aliases, case and stray spaces, and the fixed variant
 * names. A table of inputs drives the lookup test, with nullopt standing for a name that must be
 * refused.
 */
#include "syntax/syntax_manager/syntax_name.h"

#include <gtest/gtest.h>

namespace syntax {
namespace {

using enum SyntaxName;

TEST(SyntaxNameFromStr, LowerCasesAsciiAndNeitherTrimsNorGuesses) {
  struct Case {
    std::string_view text;
    std::optional<SyntaxName> name;
  };
  const Case cases[] = {
      {"JS", JavaScript},
      {"Js", JavaScript},
      {"js", JavaScript},
      {" js", std::nullopt},
      {"javascript ", std::nullopt},
      {"c#", std::nullopt},
      {"C++", Cpp},
      {"markdown-inline", MarkdownInline},
      {"markdown_inline", MarkdownInline},
      {"jsonc", Json},
      {"plain", Plain},
      {"diff", Diff},
      {"makefile", Make},
      {"yml", Yaml},
      {"unknown", std::nullopt},
      {"", std::nullopt},
      {"RS", Rust},
      {"protobuf", Proto},
  };
  // The text is printed in quotes so that a leading or trailing space shows in a failure.
  for (const Case& c : cases) EXPECT_EQ(syntax_name_from_str(c.text), c.name) << '"' << c.text << '"';
}

TEST(SyntaxNameFromStr, NoTextIsNoLanguage) {
  EXPECT_EQ(syntax_name_from_optional_str(std::nullopt), std::nullopt);
  EXPECT_EQ(syntax_name_from_optional_str(std::string_view("tsx")), Tsx);
}

TEST(SyntaxName, VariantNamesAreTheEnumerators) {
  EXPECT_EQ(variant_name(Json), "Json");
  EXPECT_EQ(variant_name(CSharp), "CSharp");
  EXPECT_EQ(variant_name(MarkdownInline), "MarkdownInline");
  EXPECT_EQ(variant_name(TypeScript), "TypeScript");
  EXPECT_EQ(variant_name(Zig), "Zig");
  // Zig is the last enumerator, with value 32, so a language added after it without raising the
  // count of 33 is not noticed here.
  EXPECT_EQ(index_of(Zig) + 1, kSyntaxNameCount);
}

}  // namespace
}  // namespace syntax
