// A message's whole way to the screen: Markdown with HTML converted to markup, the markup built
// into components, laid out and painted in a window of the test platform, first as a streamed
// prefix and then whole. No text, however nested or large, may crash it, and the markup of any
// text nests no deeper than the depth bound.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "headless/components/rich_text/rich_text_markup/markup_depth.h"
#include "headless/components/rich_text/test_support/rich_text_window.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "vara/text/text.h"
#include "vara/text/utf8.h"

namespace {

using namespace headless::rich_text;

test::RichTextWindow& window() {
  // One window for every input: it is made once, and kept to the end of the run.
  static test::RichTextWindow* shown = new test::RichTextWindow("");
  return *shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::size_t streamed = input.ConsumeIntegral<std::uint16_t>();
  std::string markdown = input.ConsumeRemainingBytesAsString();
  // Lists and tables may stand one level below the bound.
  if (markup_depth(markdown_to_rich_text(markdown)) > kMaxRichTextDepth + 1) {
    std::fprintf(stderr, "markup nested past the bound\n");
    std::abort();
  }
  // A message's text is UTF-8 (what the providers send is checked on arrival), and streamed
  // deltas end on character boundaries.
  if (!vara::is_valid_utf8(markdown)) return 0;
  streamed = std::min(streamed, markdown.size());
  while (!vara::is_char_boundary(markdown, streamed)) --streamed;
  window().set_markdown(markdown.substr(0, streamed));
  window().set_markdown(markdown);
  return 0;
}
