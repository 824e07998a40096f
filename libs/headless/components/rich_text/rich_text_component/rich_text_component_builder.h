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
// never closed), and components left open at the end are closed into their parents. However the
// markup nests, the tree is at most kMaxComponentDepth components deep.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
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
inline constexpr std::string_view kElementTarget = "headless::components::rich_text::rich_text::xelement";

// How deep the component tree grows, whatever markup it is given: a converted message stays
// within kMaxRichTextDepth blocks and the parts of its lists and tables; deeper components are
// not opened, and their content goes into the deepest one.
inline constexpr std::size_t kMaxComponentDepth = kMaxRichTextDepth + 16;

// The open components, the root at the bottom.
template <RichTextComponent C>
class ComponentStack {
 public:
  explicit ComponentStack(C root) { stack_.push_back(std::move(root)); }

  C& top() { return stack_.back(); }
  void append(dore::AnyElement element) { stack_.back().append_child(std::move(element)); }
  void leaf(C component) { append(std::move(component).into_any_element()); }
  void open(C component) {
    if (stack_.size() > kMaxComponentDepth) {
      ++dropped_;
      return;
    }
    stack_.push_back(std::move(component));
  }
  // The root is never closed.
  void close() {
    if (dropped_ > 0) {
      --dropped_;
      return;
    }
    if (stack_.size() < 2) return;
    C top = std::move(stack_.back());
    stack_.pop_back();
    append(std::move(top).into_any_element());
  }
  // Components left open are closed into their parents.
  C finish() && {
    if (stack_.size() != 1) {
      XLOG_ERROR(kElementTarget, "rich text components should have exactly one component, count={}", stack_.size());
    }
    dropped_ = 0;
    while (stack_.size() > 1) close();
    return std::move(stack_.front());
  }

 private:
  std::vector<C> stack_;
  std::size_t dropped_ = 0;  // opened beyond the deepest, to be closed before the next real one
};

// One build of the components: each markup item goes to the part for its kind.
template <RichTextComponent C>
class ComponentBuilder {
 public:
  ComponentBuilder(const RichTextBuilders<C>& builders,
                   const std::function<dore::StyleRefinement(dore::StyleRefinement)>& root_style,
                   std::string_view source, dore::Window& window, dore::App& app, KeptSpanTexts* kept)
      : builders_(builders), source_(source), window_(window), app_(app), stack_(builders.root(app)),
        pending_(source, kept) {
    if (dore::Div* container = stack_.top().plain_div(); container && root_style) {
      container->style().refine(root_style(dore::StyleRefinement{}));
    }
  }

  // `next` is the item after `markup`, if any.
  void add(const RichTextMarkup& markup, const RichTextMarkup* next) {
    XLOG_DEBUG(kElementTarget, "rich_text_markup={}", markup);
    if (const auto* text = std::get_if<Text>(&markup)) {
      pending_.append_text(*text);
    } else if (const auto* soft = std::get_if<SoftBreak>(&markup)) {
      pending_.append_break(" ", soft->rich_text_ix);
    } else if (const auto* hard = std::get_if<HardBreak>(&markup)) {
      pending_.append_break("\n", hard->rich_text_ix);
    } else if (const auto* tag = std::get_if<Tag>(&markup)) {
      flush();
      open_block(*tag, markup);
    } else if (const auto* end = std::get_if<TagEnd>(&markup)) {
      flush();
      if (has_builder(*end)) stack_.close();
    } else if (const auto* span = std::get_if<Span>(&markup)) {
      open_span(*span, next);
    } else if (std::holds_alternative<SpanEnd>(markup)) {
      pending_.pop_style();
    } else {
      add_inline(markup);
    }
  }

  RichTextComponents<C> finish() && {
    flush();
    return {std::move(stack_).finish(), std::move(pending_).take_spans(), std::move(links_)};
  }

 private:
  void flush() {
    if (std::optional<dore::AnyElement> span = pending_.flush()) stack_.append(std::move(*span));
  }

  void open_block(const Tag& tag, const RichTextMarkup& markup) {
    const RichTextBuilders<C>& b = builders_;
    visit_unboxed(
        [&](const auto& t) {
          using T = std::decay_t<decltype(t)>;
          if constexpr (std::is_same_v<T, HeadingTag>) {
            if (b.heading) stack_.open(b.heading(t.heading_level, app_));
          } else if constexpr (std::is_same_v<T, ParagraphTag>) {
            if (b.paragraph) stack_.open(b.paragraph(app_));
          } else if constexpr (std::is_same_v<T, BlockquoteTag>) {
            if (b.blockquote) stack_.open(b.blockquote(app_));
          } else if constexpr (std::is_same_v<T, CodeBlockTag>) {
            open_code_block(t);
          } else if constexpr (std::is_same_v<T, ListTag>) {
            if (b.list) stack_.open(b.list(t, app_));
          } else if constexpr (std::is_same_v<T, ListItemTag>) {
            if (b.list_item) stack_.open(b.list_item(app_));
          } else if constexpr (std::is_same_v<T, TableTag>) {
            table_ = t;
            if (b.table) stack_.open(b.table(t, app_));
          } else if constexpr (std::is_same_v<T, TableHeadTag>) {
            if (b.table_head) stack_.open(b.table_head(app_));
          } else if constexpr (std::is_same_v<T, TableRowTag>) {
            if (b.table_row) stack_.open(b.table_row(t, table(), app_));
          } else if constexpr (std::is_same_v<T, TableCellTag>) {
            if (b.table_cell) stack_.open(b.table_cell(t, table(), app_));
          } else if constexpr (std::is_same_v<T, DivTag>) {
            if (b.div) stack_.open(b.div(t, app_));
          } else if constexpr (std::is_same_v<T, ImageTag>) {
            if (b.image) stack_.open(b.image(markup, app_));
          } else if constexpr (std::is_same_v<T, VideoTag>) {
            if (b.video) stack_.open(b.video(t, window_, app_));
          } else if constexpr (std::is_same_v<T, EmbedTag>) {
            if (b.embed) stack_.leaf(b.embed(t, app_));
          }
        },
        tag.tag);
  }

  void open_code_block(const CodeBlockTag& tag) {
    if (!builders_.code_block) return;
    // The code as shown drops the line feed that ends its last line, when it has one.
    std::string_view code = tag.code.view();
    if (code.ends_with('\n')) code.remove_suffix(1);
    stack_.open(builders_.code_block(SharedString(std::string(code)), tag, app_));
    pending_.record({tag.span_layout, tag.text_rich_text_range});
  }

  // Whether the end's opener built a component, which the end closes.
  bool has_builder(const TagEnd& end) const {
    const RichTextBuilders<C>& b = builders_;
    return std::visit(
        [&](const auto& e) {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, HeadingTagEnd>) return static_cast<bool>(b.heading);
          if constexpr (std::is_same_v<E, ParagraphTagEnd>) return static_cast<bool>(b.paragraph);
          if constexpr (std::is_same_v<E, BlockquoteTagEnd>) return static_cast<bool>(b.blockquote);
          if constexpr (std::is_same_v<E, CodeBlockTagEnd>) return static_cast<bool>(b.code_block);
          if constexpr (std::is_same_v<E, ListTagEnd>) return static_cast<bool>(b.list);
          if constexpr (std::is_same_v<E, ListItemTagEnd>) return static_cast<bool>(b.list_item);
          if constexpr (std::is_same_v<E, TableTagEnd>) return static_cast<bool>(b.table);
          if constexpr (std::is_same_v<E, TableHeadTagEnd>) return static_cast<bool>(b.table_head);
          if constexpr (std::is_same_v<E, TableRowTagEnd>) return static_cast<bool>(b.table_row);
          if constexpr (std::is_same_v<E, TableCellTagEnd>) return static_cast<bool>(b.table_cell);
          if constexpr (std::is_same_v<E, DivTagEnd>) return static_cast<bool>(b.div);
          if constexpr (std::is_same_v<E, ImageTagEnd>) return static_cast<bool>(b.image);
          if constexpr (std::is_same_v<E, VideoTagEnd>) return static_cast<bool>(b.video);
          return false;
        },
        end.tag_end);
  }

  void open_span(const Span& span, const RichTextMarkup* next) {
    const RichTextBuilders<C>& b = builders_;
    visit_unboxed(
        [&](const auto& s) {
          using S = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<S, CodeSpan>) {
            span_style(b.code_span_style, code_span_text(s, next));
          } else if constexpr (std::is_same_v<S, EmphasisSpan>) {
            span_style(b.emphasis_style);
          } else if constexpr (std::is_same_v<S, StrongSpan>) {
            span_style(b.strong_style);
          } else if constexpr (std::is_same_v<S, StrikethroughSpan>) {
            span_style(b.strikethrough_style);
          } else {
            span_style(b.link_style);
            links_.push_back({s.url, s.utf8_range});
          }
        },
        span.span);
  }

  // The code of a code span: the text after it, with its own bytes when it has them.
  SharedString code_span_text(const CodeSpan& span, const RichTextMarkup* next) const {
    const Text* text = next ? std::get_if<Text>(next) : nullptr;
    if (text && text->text) return *text->text;
    const RichTextRange& range = span.rich_text_range;
    return SharedString(std::string(vara::slice_at_char_boundaries(source_, range.start.utf8_ix, range.end.utf8_ix)
                                        .value_or(std::string_view())));
  }

  template <typename Builder, typename... Args>
  void span_style(const Builder& builder, Args&&... args) {
    // A span without a style builder still takes a level, so that its end pops its own.
    pending_.push_style(builder ? builder(std::forward<Args>(args)..., app_) : dore::TextStyleRefinement{});
  }

  // Math, rules and the items that stand in the text.
  void add_inline(const RichTextMarkup& markup) {
    if (const auto* math = std::get_if<InlineMath>(&markup)) {
      if (builders_.inline_math) {
        pending_.push_child(builders_.inline_math(SharedString(math->math), app_).into_any_element());
      }
    } else if (const auto* display = std::get_if<DisplayMath>(&markup)) {
      flush();
      if (builders_.display_math) stack_.leaf(builders_.display_math(SharedString(display->math), app_));
    } else if (const auto* marker = std::get_if<TaskListMarker>(&markup)) {
      if (builders_.task_list_marker) {
        pending_.push_child(builders_.task_list_marker(marker->checked, app_).into_any_element());
      }
    } else if (std::holds_alternative<Rule>(markup)) {
      // The text before a rule stands before it.
      flush();
      if (builders_.rule) stack_.leaf(builders_.rule(app_));
    }
  }

  const TableTag& table() const {
    static const TableTag kNoTable{};
    return table_ ? *table_ : kNoTable;
  }

  const RichTextBuilders<C>& builders_;
  std::string_view source_;
  dore::Window& window_;
  dore::App& app_;
  ComponentStack<C> stack_;
  PendingText pending_;
  std::vector<SpanLink> links_;
  std::optional<TableTag> table_;
};

}  // namespace detail

template <RichTextComponent C>
RichTextComponents<C> build_rich_text_components(const RichTextBuilders<C>& builders,
                                                 const std::function<dore::StyleRefinement(dore::StyleRefinement)>& root_style,
                                                 const RichTextMarkups& markups, std::string_view source,
                                                 dore::Window& window, dore::App& app,
                                                 KeptSpanTexts* kept = nullptr) {
  detail::ComponentBuilder<C> builder(builders, root_style, source, window, app, kept);
  for (auto it = markups.begin(); it != markups.end(); ++it) {
    auto next = std::next(it);
    builder.add(*it, next != markups.end() ? &*next : nullptr);
  }
  return std::move(builder).finish();
}

}  // namespace headless::rich_text
