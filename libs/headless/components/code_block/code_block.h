// CodeBlock: the unstyled block of source code that the styled code blocks configure and every
// code block of a rich text is shown with: a container holding a header row (the language's name,
// then an optional extra element such as a copy button) and the code area with the code
// highlighted in the current syntax theme.
//
// Each render highlights the code afresh through the SyntaxManager global (which caches the runs
// of recent texts): the code is laid out in the manager's code font at 0.75 rem, in the theme's
// text colour, each highlighted run refining that with its capture's colour, weight, style and
// underline. A language the manager has no configuration for (or none: Plain) shows its code
// unhighlighted in the style it inherits. The code area takes the theme's background.
//
// The code is laid out into `span_layout`, which a rich text shares through the block's markup,
// so that its hit testing and selection cover code too. Reading the SyntaxManager before it is
// installed stops the program.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dore/div/div.h"
#include "dore/span/span.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/style_list.h"
#include "syntax/syntax_manager/syntax_name.h"
#include "syntax/syntax_parser/syntax_parser.h"

namespace headless::code_block {

// The header's name for each language, in the order of syntax::SyntaxName.
std::string_view syntax_display_name(syntax::SyntaxName name);

class CodeBlock : public Component<CodeBlock> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::code_block::code_block::CodeBlock";

  CodeBlock(dore::SharedString code, std::optional<syntax::SyntaxName> syntax);

  // The container's own interactivity and style.
  dore::Div base;
  dore::SharedString code;
  std::optional<syntax::SyntaxName> syntax;
  StyleList container_style;
  StyleList header_style;
  StyleList code_style;
  std::shared_ptr<dore::SharedSpanLayout> span_layout;
  std::optional<dore::AnyElement> header_extra;
  // Appended to the container after the code area.
  std::vector<dore::AnyElement> children;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

// The code's style runs over [0, code_len): the highlighted runs in `base` refined by each run's
// style, the bytes between and after them in `base`.
std::vector<dore::SpanStyleRun> code_style_runs(std::span<const syntax::StyledRun> runs, std::size_t code_len,
                                                const dore::TextStyle& base);

}  // namespace headless::code_block
