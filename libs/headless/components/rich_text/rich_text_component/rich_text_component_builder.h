// The markup of a rich text turned into a tree of components, once per layout: blocks become the
// components their builders return (containers on a stack, leaves appended at once), and the text
// between blocks becomes spans, styled by the open inline spans, with inline math placed in them.
// Every span is recorded with the part of the rich text it shows, so that the frame's layout
// (RichTextLayout) can map points and offsets; so is every code block's span layout, and every link.
//
// Long span texts are taken from the texts kept from the last build (KeptSpanTexts) when the
// caller keeps them and they still hold the same bytes.
//
// Unbalanced markup still builds a tree: an end without its start changes nothing (the root is
// never closed), and components left open at the end are closed into their parents.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dore/span/span_builder.h"
#include "headless/components/rich_text/rich_text_component/kept_span_texts.h"
#include "headless/components/rich_text/rich_text_component/rich_text_component.h"
#include "headless/components/rich_text/xelement/rich_text_layout.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace headless::rich_text {

// The text of the current block: what is shown, the style levels of the open spans, the inline
// elements, and the rich-text range it covers.
class PendingText {
 public:
  // `kept`, when given, holds the long span texts of the last build; it is not finished here.
  explicit PendingText(std::string_view source, KeptSpanTexts* kept = nullptr) : source_(source), kept_(kept) {}

  void append_text(const Text& text);
  // A break shows as `shown` (one byte) at its rich-text position.
  void append_break(std::string_view shown, const RichTextIx& ix);
  void push_style(const dore::TextStyleRefinement& style);
  void pop_style();
  void push_child(dore::AnyElement element);
  // The text gathered since the last flush as a span element, its layout recorded; none when
  // nothing was gathered.
  std::optional<dore::AnyElement> flush();
  void record(RichTextSpanLayout span) { spans_.push_back(std::move(span)); }
  std::vector<RichTextSpanLayout> take_spans() && { return std::move(spans_); }

 private:
  void extend_to(const RichTextIx& start, const RichTextIx& end);
  void push_text(std::string_view text);
  void push_spaces(std::size_t count);
  // The text of the span over `range`: the kept one when it holds the pieces, else them joined.
  SharedString span_text(const RichTextRange& range);

  std::string_view source_;
  KeptSpanTexts* kept_;
  // The span's text so far, views into the source, the markup and literals, joined at the flush.
  std::vector<SpanTextPiece> pieces_;
  std::size_t pieces_len_ = 0;
  dore::SpanBuilder builder_;
  std::vector<dore::TextStyleRefinement> styles_;
  std::optional<RichTextIx> start_;
  RichTextIx end_;
  RichTextIx last_;  // the latest position seen, for spans that hold only inline elements
  bool has_content_ = false;
  std::vector<RichTextSpanLayout> spans_;
};

template <typename C>
struct RichTextComponents {
  C root;
  std::vector<RichTextSpanLayout> span_layouts;
  std::vector<SpanLink> span_links;
};

namespace detail {
inline constexpr std::string_view kBuilderTarget =
    "headless::components::rich_text::rich_text_component::rich_text_component_builder";
}

template <RichTextComponent C>
RichTextComponents<C> build_rich_text_components(const RichTextBuilders<C>& builders,
                                                 const std::function<dore::StyleRefinement(dore::StyleRefinement)>& root_style,
                                                 const RichTextMarkups& markups, std::string_view source,
                                                 dore::Window& window, dore::App& app,
                                                 KeptSpanTexts* kept = nullptr) {
  std::vector<C> stack;
  stack.push_back(builders.root(app));
  if (dore::Div* container = stack.back().plain_div(); container && root_style) {
    container->style().refine(root_style(dore::StyleRefinement{}));
  }
  PendingText pending(source, kept);
  std::vector<SpanLink> links;
  std::optional<TableTag> table;

  auto flush = [&] {
    if (std::optional<dore::AnyElement> span = pending.flush()) stack.back().append_child(std::move(*span));
  };
  auto open = [&](C component) { stack.push_back(std::move(component)); };
  auto close = [&] {
    if (stack.size() < 2) return;
    C top = std::move(stack.back());
    stack.pop_back();
    stack.back().append_child(std::move(top).into_any_element());
  };
  auto leaf = [&](C component) { stack.back().append_child(std::move(component).into_any_element()); };
  auto span_style = [&](const auto& builder, auto&&... args) {
    // A span without a style builder still takes a level, so that its end pops its own.
    pending.push_style(builder ? builder(args..., app) : dore::TextStyleRefinement{});
  };
  static const TableTag kNoTable{};

  for (std::size_t i = 0; i < markups.size(); ++i) {
    const RichTextMarkup& markup = markups[i];
    XLOG_DEBUG("headless::components::rich_text::rich_text::xelement", "rich_text_markup={}", markup);
    if (const auto* text = std::get_if<Text>(&markup)) {
      pending.append_text(*text);
    } else if (const auto* soft = std::get_if<SoftBreak>(&markup)) {
      pending.append_break(" ", soft->rich_text_ix);
    } else if (const auto* hard = std::get_if<HardBreak>(&markup)) {
      pending.append_break("\n", hard->rich_text_ix);
    } else if (const auto* tag = std::get_if<Tag>(&markup)) {
      flush();
      std::visit(
          [&](const auto& t) {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, HeadingTag>) {
              if (builders.heading) open(builders.heading(t.heading_level, app));
            } else if constexpr (std::is_same_v<T, ParagraphTag>) {
              if (builders.paragraph) open(builders.paragraph(app));
            } else if constexpr (std::is_same_v<T, BlockquoteTag>) {
              if (builders.blockquote) open(builders.blockquote(app));
            } else if constexpr (std::is_same_v<T, CodeBlockTag>) {
              if (builders.code_block) {
                // The code as shown drops the line feed that ends its last line, when it has one.
                std::string_view code = t.code.view();
                if (code.ends_with('\n')) code.remove_suffix(1);
                open(builders.code_block(SharedString(std::string(code)), t, app));
                pending.record({t.span_layout, t.text_rich_text_range});
              }
            } else if constexpr (std::is_same_v<T, ListTag>) {
              if (builders.list) open(builders.list(t, app));
            } else if constexpr (std::is_same_v<T, ListItemTag>) {
              if (builders.list_item) open(builders.list_item(app));
            } else if constexpr (std::is_same_v<T, TableTag>) {
              table = t;
              if (builders.table) open(builders.table(t, app));
            } else if constexpr (std::is_same_v<T, TableHeadTag>) {
              if (builders.table_head) open(builders.table_head(app));
            } else if constexpr (std::is_same_v<T, TableRowTag>) {
              if (builders.table_row) open(builders.table_row(t, table ? *table : kNoTable, app));
            } else if constexpr (std::is_same_v<T, TableCellTag>) {
              if (builders.table_cell) open(builders.table_cell(t, table ? *table : kNoTable, app));
            } else if constexpr (std::is_same_v<T, DivTag>) {
              if (builders.div) open(builders.div(t, app));
            } else if constexpr (std::is_same_v<T, ImageTag>) {
              if (builders.image) open(builders.image(markup, app));
            } else if constexpr (std::is_same_v<T, VideoTag>) {
              if (builders.video) open(builders.video(t, window, app));
            } else if constexpr (std::is_same_v<T, EmbedTag>) {
              if (builders.embed) leaf(builders.embed(t, app));
            }
          },
          tag->tag);
    } else if (const auto* end = std::get_if<TagEnd>(&markup)) {
      flush();
      bool built = std::visit(
          [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, HeadingTagEnd>) return static_cast<bool>(builders.heading);
            if constexpr (std::is_same_v<E, ParagraphTagEnd>) return static_cast<bool>(builders.paragraph);
            if constexpr (std::is_same_v<E, BlockquoteTagEnd>) return static_cast<bool>(builders.blockquote);
            if constexpr (std::is_same_v<E, CodeBlockTagEnd>) return static_cast<bool>(builders.code_block);
            if constexpr (std::is_same_v<E, ListTagEnd>) return static_cast<bool>(builders.list);
            if constexpr (std::is_same_v<E, ListItemTagEnd>) return static_cast<bool>(builders.list_item);
            if constexpr (std::is_same_v<E, TableTagEnd>) return static_cast<bool>(builders.table);
            if constexpr (std::is_same_v<E, TableHeadTagEnd>) return static_cast<bool>(builders.table_head);
            if constexpr (std::is_same_v<E, TableRowTagEnd>) return static_cast<bool>(builders.table_row);
            if constexpr (std::is_same_v<E, TableCellTagEnd>) return static_cast<bool>(builders.table_cell);
            if constexpr (std::is_same_v<E, DivTagEnd>) return static_cast<bool>(builders.div);
            if constexpr (std::is_same_v<E, ImageTagEnd>) return static_cast<bool>(builders.image);
            if constexpr (std::is_same_v<E, VideoTagEnd>) return static_cast<bool>(builders.video);
            return false;
          },
          end->tag_end);
      if (built) close();
    } else if (const auto* span = std::get_if<Span>(&markup)) {
      std::visit(
          [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, CodeSpan>) {
              SharedString code;
              const Text* next = i + 1 < markups.size() ? std::get_if<Text>(&markups[i + 1]) : nullptr;
              if (next && next->text) {
                code = *next->text;
              } else {
                code = SharedString(std::string(
                    vara::slice_at_char_boundaries(source, s.rich_text_range.start.utf8_ix, s.rich_text_range.end.utf8_ix)
                        .value_or(std::string_view())));
              }
              span_style(builders.code_span_style, code);
            } else if constexpr (std::is_same_v<S, EmphasisSpan>) {
              span_style(builders.emphasis_style);
            } else if constexpr (std::is_same_v<S, StrongSpan>) {
              span_style(builders.strong_style);
            } else if constexpr (std::is_same_v<S, StrikethroughSpan>) {
              span_style(builders.strikethrough_style);
            } else {
              span_style(builders.link_style);
              links.push_back({s.url, s.utf8_range});
            }
          },
          span->span);
    } else if (std::holds_alternative<SpanEnd>(markup)) {
      pending.pop_style();
    } else if (const auto* math = std::get_if<InlineMath>(&markup)) {
      if (builders.inline_math) {
        pending.push_child(builders.inline_math(SharedString(math->math), app).into_any_element());
      }
    } else if (const auto* display = std::get_if<DisplayMath>(&markup)) {
      flush();
      if (builders.display_math) leaf(builders.display_math(SharedString(display->math), app));
    } else if (const auto* marker = std::get_if<TaskListMarker>(&markup)) {
      if (builders.task_list_marker) {
        pending.push_child(builders.task_list_marker(marker->checked, app).into_any_element());
      }
    } else if (std::holds_alternative<Rule>(markup)) {
      // The text before a rule stands before it.
      flush();
      if (builders.rule) leaf(builders.rule(app));
    }
  }
  flush();
  if (stack.size() != 1) {
    XLOG_ERROR("headless::components::rich_text::rich_text::xelement",
               "rich text components should have exactly one component, count={}", stack.size());
  }
  while (stack.size() > 1) close();
  return {std::move(stack.front()), std::move(pending).take_spans(), std::move(links)};
}

}  // namespace headless::rich_text
