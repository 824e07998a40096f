/*
 * Builds the element for a block of source code: a header row, the code area and any extra
 * children, in one container. Rendering asks the SyntaxManager global for highlighted runs, and
 * code_style_runs turns these into runs that cover the text without gaps, which is the form the
 * span is given. Rendering moves the base, the extra header element and the children out, so a
 * CodeBlock is meant to be rendered once.
 */
#include "headless/components/code_block/code_block.h"

#include <array>

#include "dore/span/span_builder.h"
#include "dore/window/window.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "xlog/log/log.h"

namespace headless::code_block {
namespace {

constexpr std::string_view kTarget = "headless::components::code_block::code_block";

// Indexed by syntax::index_of, so the order must follow the enum. An extra entry fails to compile,
// but a missing one leaves an empty name at the end.
constexpr std::array<std::string_view, syntax::kSyntaxNameCount> kDisplayNames = {
    "Json",     "Plain",  "Bash",  "C",     "cmake", "csharp",     "Cpp",      "Css",          "Diff",
    "Ejs",      "Elixir", "Erb",   "Go",    "graphql", "Html",     "Java",     "javascript",   "jsdoc",
    "Make",     "Markdown", "MarkdownInline", "Proto", "Python", "Ruby", "Rust", "Scala", "Sql",
    "Swift",    "Toml",   "Tsx",   "typescript", "Yaml", "Zig"};

}  // namespace

std::string_view syntax_display_name(syntax::SyntaxName name) { return kDisplayNames[syntax::index_of(name)]; }

CodeBlock::CodeBlock(dore::SharedString code, std::optional<syntax::SyntaxName> syntax)
    : code(std::move(code)), syntax(syntax), span_layout(std::make_shared<dore::SharedSpanLayout>()) {}

// Expects runs sorted by start. The lengths returned add up to `code_len`: for 10 bytes and the
// runs [0,4), [2,6) and [6,20), the second is skipped because it starts before byte 4, the third
// is cut at 10, and the result is 4 styled, 2 base and 4 styled bytes.
std::vector<dore::SpanStyleRun> code_style_runs(std::span<const syntax::StyledRun> runs, std::size_t code_len,
                                                const dore::TextStyle& base) {
  dore::SpanStyle base_style = dore::span_style_from(base);
  std::vector<dore::SpanStyleRun> out;
  std::size_t at = 0;
  for (const syntax::StyledRun& run : runs) {
    std::size_t start = std::min(run.start, code_len);
    std::size_t end = std::min(run.end, code_len);
    if (start < at || end <= start) continue;
    if (start > at) out.push_back({base_style, start - at});
    out.push_back({dore::span_style_from(base.refined(run.style.refinement())), end - start});
    at = end;
  }
  // Empty code still yields one run, of length 0.
  if (at < code_len || out.empty()) out.push_back({base_style, code_len - at});
  return out;
}

dore::AnyElement CodeBlock::render(dore::Window& window, dore::App& app) {
  const syntax::SyntaxManager& manager = app.global<syntax::SyntaxManager>();
  const syntax::SyntaxTheme& theme = manager.theme;
  XLOG_DEBUG(kTarget, "syntax_theme.name={}, background={}, color={}", theme.name.view(),
             theme.background ? fmt::format("{}", *theme.background) : "None",
             theme.color ? fmt::format("{}", *theme.color) : "None");

  syntax::SyntaxName language = syntax.value_or(syntax::SyntaxName::Plain);
  dore::Span span(code);
  if (manager.highlight_config(language)) {
    dore::TextStyle base_style = window.text_style();
    base_style.font_size = dore::FixedLength::rems(0.75f);
    base_style.font_family = manager.font_family;
    if (theme.color) base_style.color = *theme.color;
    syntax::StyledRuns runs = manager.highlight(code.view(), language);
    std::span<const syntax::StyledRun> styled;
    // When there are no runs the span stays empty, and the whole code becomes one run in the code
    // font and theme colour.
    if (runs) styled = *runs;
    XLOG_DEBUG("syntax::syntax_parser", "flatten_span_range_styles.len={}", styled.size());
    span = dore::Span(code, code_style_runs(styled, code.size(), base_style), {});
  }
  // Bound after the highlighting branch, since that branch replaces the span and would lose an
  // earlier binding.
  span = std::move(span).bind_layout(span_layout);

  dore::StyleRefinement header_base;
  header_base.display = dore::Display::Flex;
  header_base.flex_direction = dore::FlexDirection::Row;
  header_base.align_items = dore::AlignItems::Center;
  header_base.justify_content = dore::AlignContent::SpaceBetween;
  // The name may be passed as static text because the table holds string literals. `header_style`
  // is applied over the flex defaults and can override them.
  dore::Div header = refine_with(dore::Div(header_base), header_style)
                         .child(dore::SharedString::from_static(syntax_display_name(language)));
  if (header_extra) header = std::move(header).child(std::move(*header_extra));
  // Moving the element out leaves the optional engaged, so it is reset to keep a moved-from
  // element from being used later.
  header_extra.reset();

  dore::Div area = refine_with(dore::div(), code_style);
  // Set after `code_style`, so a theme's background replaces one given there.
  if (theme.background) area.style().background = dore::Background{*theme.background};
  area = std::move(area).child(std::move(span));

  dore::Div container = refine_with(std::move(base), container_style);
  container = std::move(container).child(std::move(header)).child(std::move(area)).extend_children(std::move(children));
  children.clear();
  return dore::into_any_element(std::move(container));
}

}  // namespace headless::code_block
