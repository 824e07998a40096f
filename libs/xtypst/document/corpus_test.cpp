// The corpus: a few hundred formulas of the kinds language models write in replies (algebra,
// calculus, linear algebra, probability, physics, chemistry in \mathrm, computer science), one a
// line in corpus/*.tex. Every one typesets at a message's text size, text of other scripts
// through the program's text system; the errors below are the deliberate ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dore-linux/text/text_test_support.h"
#include "dore/text/text_system.h"
#include "xtypst/document/paged_document.h"
#include "xtypst/typst_element/system_text_fallback.h"

namespace xtypst {
namespace {

struct Formula {
  std::string file;
  int line = 0;
  std::string latex;
};

std::vector<Formula> corpus() {
  std::vector<Formula> formulas;
  for (const auto& entry : std::filesystem::directory_iterator(XTYPST_CORPUS_DIR)) {
    if (entry.path().extension() != ".tex") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.empty() || line[0] == '%') continue;
      formulas.push_back({entry.path().filename().string(), number, line});
    }
  }
  return formulas;
}

const FontSet& fonts() {
  static std::shared_ptr<const FontSet> set = *FontSet::load_embedded();
  return *set;
}

const TextFallback& fallback() {
  static auto text_system = std::make_shared<dore::TextSystem>(dore_linux::test::plex_text_system());
  static SystemTextFallback fallback(text_system, dore_linux::test::font_named("IBM Plex Sans"));
  return fallback;
}

TEST(Corpus, EveryFormulaModelsWriteTypesets) {
  std::vector<Formula> formulas = corpus();
  ASSERT_GE(formulas.size(), 300u);
  for (const Formula& formula : formulas) {
    auto document =
        compute_paged_document(fonts(), formula.latex, TypesetRequest{16, {0, 0, 0, 1}, Level::Text, &fallback()});
    ASSERT_TRUE(document) << formula.file << ":" << formula.line << ": " << formula.latex << ": "
                          << document.error().chain();
    EXPECT_GT(document->width, 0) << formula.file << ":" << formula.line;
    EXPECT_GT(document->height + document->depth, 0) << formula.file << ":" << formula.line;
  }
}

// What is still not read, deliberately: packages' commands beyond amsmath and the text-mode
// layout of whole documents.
TEST(Corpus, WhatIsNotReadIsAListedError) {
  struct Case {
    const char* latex;
    const char* message;
  };
  const Case cases[] = {
      {"\\ce{H2O}", "unknown command \\ce"},
      {"\\si{\\meter\\per\\second}", "unknown command \\si"},
      {"\\begin{tikzcd} A \\arrow[r] & B \\end{tikzcd}", "unknown environment tikzcd"},
      {"\\newcommand{\\R}{\\mathbb{R}} \\R", "unknown command \\newcommand"},
      {"\\def\\x{1}", "unknown command \\def"},
      {"\\href{https://example.com}{x}", "unknown command \\href"},
  };
  for (const Case& c : cases) {
    auto document =
        compute_paged_document(fonts(), c.latex, TypesetRequest{16, {0, 0, 0, 1}, Level::Text, &fallback()});
    ASSERT_FALSE(document) << c.latex;
    EXPECT_EQ(document.error().message(), c.message) << c.latex;
  }
}

}  // namespace
}  // namespace xtypst
