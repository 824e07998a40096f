// The markup of a rich text: a Markdown source string together with a flat list of items that say
// how the source is shown. `Text` items name runs of the source that are visible; `Tag`/`TagEnd`
// open and close blocks, `Span`/`SpanEnd` inline styles and links; breaks, rules, task boxes and
// math stand where they occur.
//
// The visible text (the rich text) is never stored: it is the concatenation of the `Text` runs,
// with one separator position after each break, rule, paragraph, heading and list item. Every
// position is therefore a pair of byte offsets: into the source (`utf8_ix`) and into the rich text
// (`rich_text_utf8_ix`). A `Text` run's two spans have the same length, except for a run whose
// shown bytes differ from the source (a decoded entity such as "&amp;"): it carries those bytes.
//
// The list is produced once per source text (xmarkdown/markdown.h) and only read afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "dore/element/element_id.h"
#include "dore/img/image_fit.h"
#include "dore/shared_string/shared_string.h"
#include "dore/span/span.h"
#include "dore/style/style.h"

namespace headless::rich_text {

using dore::SharedString;

struct RichTextIx {
  std::size_t utf8_ix = 0;
  std::size_t rich_text_utf8_ix = 0;
  friend bool operator==(const RichTextIx&, const RichTextIx&) = default;
};

struct RichTextRange {
  RichTextIx start;
  RichTextIx end;
  std::size_t utf8_len() const { return end.utf8_ix - start.utf8_ix; }
  std::size_t rich_len() const { return end.rich_text_utf8_ix - start.rich_text_utf8_ix; }
  friend bool operator==(const RichTextRange&, const RichTextRange&) = default;
};

// A plain half-open range of source offsets.
struct Utf8Range {
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const Utf8Range&, const Utf8Range&) = default;
};

// How deep blocks nest in a rich text: the conversion opens no block deeper than this (the text of
// deeper blocks stays in the deepest one), so that no message, however nested, builds an element
// tree that exhausts the stack when it is laid out. A list's items and a table's rows and cells
// go with their list or table and may stand below it.
inline constexpr std::size_t kMaxRichTextDepth = 200;

enum class ColumnAlignment : std::uint8_t { None, Left, Center, Right };
using ObjectFit = dore::ImageFit;
enum class MetadataStyle : std::uint8_t { YamlStyle, PlusesStyle };

// ---- Block openers ----

// The style of an HTML block (div, image, video, embed), kept on the heap: a style refinement is
// large and few items carry one, and held in place it would widen every item of a markup list to
// its size. Copies copy the style; an empty box reads as the empty refinement.
class TagStyle {
 public:
  TagStyle() = default;
  TagStyle(dore::StyleRefinement style) : style_(std::make_unique<dore::StyleRefinement>(std::move(style))) {}
  TagStyle(const TagStyle& other)
      : style_(other.style_ ? std::make_unique<dore::StyleRefinement>(*other.style_) : nullptr) {}
  TagStyle(TagStyle&&) noexcept = default;
  TagStyle& operator=(const TagStyle& other) {
    if (this != &other) style_ = other.style_ ? std::make_unique<dore::StyleRefinement>(*other.style_) : nullptr;
    return *this;
  }
  TagStyle& operator=(TagStyle&&) noexcept = default;

  const dore::StyleRefinement& operator*() const { return style_ ? *style_ : empty(); }
  const dore::StyleRefinement* operator->() const { return &**this; }
  dore::StyleRefinement& operator*() {
    if (!style_) style_ = std::make_unique<dore::StyleRefinement>();
    return *style_;
  }
  dore::StyleRefinement* operator->() { return &**this; }

  friend bool operator==(const TagStyle& a, const TagStyle& b) { return *a == *b; }

 private:
  static const dore::StyleRefinement& empty();
  std::unique_ptr<dore::StyleRefinement> style_;
};

// A large item of a kind that lists hold few of (a code block, an image, a video, an embed, a
// link), kept on the heap for the same reason: held in place it would make every item of a list
// as large as itself. It reads as its value; copies copy the value. Read a tag or span of any
// kind, boxed or not, through item_if and visit_unboxed (below).
template <typename T>
class Boxed {
 public:
  Boxed() : value_(std::make_unique<T>()) {}
  Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}  // NOLINT: a box is its value
  Boxed(const Boxed& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;

  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const T* operator->() const { return value_.get(); }
  T* operator->() { return value_.get(); }

  friend bool operator==(const Boxed& a, const Boxed& b) { return *a == *b; }

 private:
  std::unique_ptr<T> value_;
};

struct HeadingTag {
  RichTextRange rich_text_range;
  std::uint8_t heading_level = 1;  // 1 to 6
  friend bool operator==(const HeadingTag&, const HeadingTag&) = default;
};
struct ParagraphTag {
  RichTextRange rich_text_range;
  friend bool operator==(const ParagraphTag&, const ParagraphTag&) = default;
};
struct BlockquoteTag {
  RichTextRange rich_text_range;
  friend bool operator==(const BlockquoteTag&, const BlockquoteTag&) = default;
};
struct CodeBlockTag {
  // The fence's info string (present, maybe empty, for fenced code); none for indented code.
  std::optional<SharedString> syntax_name;
  RichTextIx rich_text_ix;
  // The code's place in the rich text; its length is the code's.
  RichTextRange text_rich_text_range;
  // The code as shown: its lines without the quote markers or indentation that contain them.
  SharedString code;
  // Where the code's bytes lie in the source, piece by piece (each the same length on both
  // sides); positions between pieces (an expanded tab) have no source bytes.
  std::vector<RichTextRange> source_runs;
  // Filled by the code-block element with the laid-out code, so that hit testing and selection
  // cover code too.
  std::shared_ptr<dore::SharedSpanLayout> span_layout;
  friend bool operator==(const CodeBlockTag& a, const CodeBlockTag& b) {
    return a.syntax_name == b.syntax_name && a.rich_text_ix == b.rich_text_ix &&
           a.text_rich_text_range == b.text_rich_text_range && a.code == b.code && a.source_runs == b.source_runs;
  }
};
struct ListTag {
  std::size_t list_level = 0;
  std::optional<std::uint64_t> start_ix;  // ordered lists
  RichTextRange rich_text_range;
  friend bool operator==(const ListTag&, const ListTag&) = default;
};
struct ListItemTag {
  RichTextIx rich_text_ix;
  friend bool operator==(const ListItemTag&, const ListItemTag&) = default;
};
struct FootnoteDefinitionTag {
  SharedString label;
  friend bool operator==(const FootnoteDefinitionTag&, const FootnoteDefinitionTag&) = default;
};
struct TableTag {
  std::vector<ColumnAlignment> column_alignments;
  std::size_t row_count = 0;
  RichTextIx rich_text_ix;
  friend bool operator==(const TableTag&, const TableTag&) = default;
};
struct TableHeadTag {
  RichTextRange rich_text_range;
  std::size_t head_ix = 0;
  friend bool operator==(const TableHeadTag&, const TableHeadTag&) = default;
};
struct TableRowTag {
  RichTextRange rich_text_range;
  std::size_t row_ix = 0;
  friend bool operator==(const TableRowTag&, const TableRowTag&) = default;
};
struct TableCellTag {
  RichTextRange rich_text_range;
  std::size_t row_ix = 0;
  std::size_t column_ix = 0;
  friend bool operator==(const TableCellTag&, const TableCellTag&) = default;
};
struct DivTag {
  RichTextIx rich_text_ix;
  TagStyle style;
  std::optional<SharedString> class_name;
  friend bool operator==(const DivTag&, const DivTag&) = default;
};
struct ImageTag {
  SharedString url;
  std::optional<SharedString> title;
  std::optional<SharedString> alt_text;
  RichTextIx rich_text_ix;
  TagStyle style;
  ObjectFit object_fit = ObjectFit::None;
  std::optional<SharedString> class_name;
  friend bool operator==(const ImageTag&, const ImageTag&) = default;
};
struct VideoTag {
  SharedString url;
  std::optional<SharedString> title;
  RichTextIx rich_text_ix;
  TagStyle style;
  std::optional<SharedString> class_name;
  friend bool operator==(const VideoTag&, const VideoTag&) = default;
};
struct AudioTag {
  std::vector<SharedString> tracks;
  RichTextIx rich_text_ix;
  friend bool operator==(const AudioTag&, const AudioTag&) = default;
};
struct EmbedTag {
  RichTextIx rich_text_ix;
  SharedString url;
  std::optional<SharedString> name;
  std::optional<SharedString> mine_type;  // the type attribute's media type
  TagStyle style;
  friend bool operator==(const EmbedTag&, const EmbedTag&) = default;
};
struct MetadataBlockTag {
  MetadataStyle style = MetadataStyle::YamlStyle;
  friend bool operator==(const MetadataBlockTag&, const MetadataBlockTag&) = default;
};
struct DefinitionListTag {
  friend bool operator==(const DefinitionListTag&, const DefinitionListTag&) = default;
};
struct DefinitionListTitleTag {
  friend bool operator==(const DefinitionListTitleTag&, const DefinitionListTitleTag&) = default;
};
struct DefinitionListDefinitionTag {
  friend bool operator==(const DefinitionListDefinitionTag&, const DefinitionListDefinitionTag&) = default;
};

// Openers and closers list their kinds in the same order, so that an opener and its closer share
// a variant index (`same_kind`).
using RichTextTag = std::variant<HeadingTag, ParagraphTag, BlockquoteTag, Boxed<CodeBlockTag>, ListTag, ListItemTag,
                                 FootnoteDefinitionTag, TableTag, TableHeadTag, TableRowTag, TableCellTag, DivTag,
                                 Boxed<ImageTag>, Boxed<VideoTag>, AudioTag, Boxed<EmbedTag>, MetadataBlockTag,
                                 DefinitionListTag, DefinitionListTitleTag, DefinitionListDefinitionTag>;

// ---- Block closers ----

#define HEADLESS_RICH_TEXT_END_AT(Name)                      \
  struct Name {                                              \
    RichTextIx rich_text_ix;                                 \
    friend bool operator==(const Name&, const Name&) = default; \
  }
#define HEADLESS_RICH_TEXT_END(Name)                         \
  struct Name {                                              \
    friend bool operator==(const Name&, const Name&) = default; \
  }
HEADLESS_RICH_TEXT_END_AT(HeadingTagEnd);
HEADLESS_RICH_TEXT_END_AT(ParagraphTagEnd);
HEADLESS_RICH_TEXT_END(BlockquoteTagEnd);
HEADLESS_RICH_TEXT_END(CodeBlockTagEnd);
HEADLESS_RICH_TEXT_END_AT(ListTagEnd);
HEADLESS_RICH_TEXT_END_AT(ListItemTagEnd);
HEADLESS_RICH_TEXT_END(FootnoteDefinitionTagEnd);
HEADLESS_RICH_TEXT_END_AT(TableTagEnd);
HEADLESS_RICH_TEXT_END_AT(TableHeadTagEnd);
HEADLESS_RICH_TEXT_END_AT(TableRowTagEnd);
HEADLESS_RICH_TEXT_END_AT(TableCellTagEnd);
HEADLESS_RICH_TEXT_END_AT(DivTagEnd);
HEADLESS_RICH_TEXT_END_AT(ImageTagEnd);
HEADLESS_RICH_TEXT_END_AT(VideoTagEnd);
HEADLESS_RICH_TEXT_END_AT(AudioTagEnd);
HEADLESS_RICH_TEXT_END_AT(EmbedTagEnd);
struct MetadataBlockTagEnd {
  MetadataStyle style = MetadataStyle::YamlStyle;
  friend bool operator==(const MetadataBlockTagEnd&, const MetadataBlockTagEnd&) = default;
};
HEADLESS_RICH_TEXT_END(DefinitionListTagEnd);
HEADLESS_RICH_TEXT_END(DefinitionListTitleTagEnd);
HEADLESS_RICH_TEXT_END(DefinitionListDefinitionTagEnd);

using RichTextTagEnd =
    std::variant<HeadingTagEnd, ParagraphTagEnd, BlockquoteTagEnd, CodeBlockTagEnd, ListTagEnd, ListItemTagEnd,
                 FootnoteDefinitionTagEnd, TableTagEnd, TableHeadTagEnd, TableRowTagEnd, TableCellTagEnd, DivTagEnd,
                 ImageTagEnd, VideoTagEnd, AudioTagEnd, EmbedTagEnd, MetadataBlockTagEnd, DefinitionListTagEnd,
                 DefinitionListTitleTagEnd, DefinitionListDefinitionTagEnd>;

// ---- Inline openers and closers ----

struct CodeSpan {
  RichTextRange rich_text_range;
  friend bool operator==(const CodeSpan&, const CodeSpan&) = default;
};
struct EmphasisSpan {
  RichTextRange rich_text_range;
  friend bool operator==(const EmphasisSpan&, const EmphasisSpan&) = default;
};
struct StrongSpan {
  RichTextRange rich_text_range;
  friend bool operator==(const StrongSpan&, const StrongSpan&) = default;
};
struct StrikethroughSpan {
  RichTextRange rich_text_range;
  friend bool operator==(const StrikethroughSpan&, const StrikethroughSpan&) = default;
};
struct LinkSpan {
  // Integer(source start of the link): every link is its own interactive element.
  dore::ElementId element_id = dore::ElementId::integer(0);
  SharedString url;
  RichTextRange rich_text_range;
  std::optional<SharedString> title;
  // The source range of the link's visible text.
  Utf8Range utf8_range;
  friend bool operator==(const LinkSpan&, const LinkSpan&) = default;
};

using RichTextSpan = std::variant<CodeSpan, EmphasisSpan, StrongSpan, StrikethroughSpan, Boxed<LinkSpan>>;

// ---- Reading tags and spans, boxed or not ----

namespace detail {
template <typename T, typename V>
struct holds_kind : std::false_type {};
template <typename T, typename... Ts>
struct holds_kind<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};
}  // namespace detail

// The item of kind T that `v` (a RichTextTag or a RichTextSpan) holds; null for another kind.
template <typename T, typename V>
const T* item_if(const V& v) {
  if constexpr (detail::holds_kind<T, V>::value) {
    return std::get_if<T>(&v);
  } else {
    const Boxed<T>* boxed = std::get_if<Boxed<T>>(&v);
    return boxed ? &**boxed : nullptr;
  }
}
template <typename T, typename V>
T* item_if(V& v) {
  return const_cast<T*>(item_if<T>(std::as_const(v)));
}

// A boxed item as its value, any other as itself.
template <typename T>
const T& unboxed(const T& value) {
  return value;
}
template <typename T>
const T& unboxed(const Boxed<T>& value) {
  return *value;
}

// std::visit with the boxed kinds handed to `f` as their values.
template <typename F, typename V>
decltype(auto) visit_unboxed(F&& f, const V& v) {
  return std::visit([&](const auto& item) -> decltype(auto) { return f(unboxed(item)); }, v);
}

HEADLESS_RICH_TEXT_END_AT(CodeSpanEnd);
HEADLESS_RICH_TEXT_END_AT(EmphasisSpanEnd);
HEADLESS_RICH_TEXT_END_AT(StrongSpanEnd);
HEADLESS_RICH_TEXT_END_AT(StrikethroughSpanEnd);
HEADLESS_RICH_TEXT_END_AT(LinkSpanEnd);
#undef HEADLESS_RICH_TEXT_END_AT
#undef HEADLESS_RICH_TEXT_END

using RichTextSpanEnd = std::variant<CodeSpanEnd, EmphasisSpanEnd, StrongSpanEnd, StrikethroughSpanEnd, LinkSpanEnd>;

// ---- Items ----

struct Tag {
  RichTextTag tag;
  friend bool operator==(const Tag&, const Tag&) = default;
};
struct TagEnd {
  RichTextTagEnd tag_end;
  friend bool operator==(const TagEnd&, const TagEnd&) = default;
};
struct Span {
  RichTextSpan span;
  friend bool operator==(const Span&, const Span&) = default;
};
struct SpanEnd {
  RichTextSpanEnd span_end;
  friend bool operator==(const SpanEnd&, const SpanEnd&) = default;
};
struct Text {
  RichTextRange rich_text_range;
  // The bytes shown when they are not the source's (a decoded entity); the rich range has their
  // length.
  std::optional<SharedString> text;
  friend bool operator==(const Text&, const Text&) = default;
};
struct SoftBreak {
  RichTextIx rich_text_ix;
  friend bool operator==(const SoftBreak&, const SoftBreak&) = default;
};
struct HardBreak {
  RichTextIx rich_text_ix;
  friend bool operator==(const HardBreak&, const HardBreak&) = default;
};
struct Rule {
  RichTextRange rich_text_range;
  friend bool operator==(const Rule&, const Rule&) = default;
};
struct TaskListMarker {
  bool checked = false;
  friend bool operator==(const TaskListMarker&, const TaskListMarker&) = default;
};
struct InlineMath {
  std::string math;
  friend bool operator==(const InlineMath&, const InlineMath&) = default;
};
struct DisplayMath {
  std::string math;
  friend bool operator==(const DisplayMath&, const DisplayMath&) = default;
};
struct FootnoteReference {
  friend bool operator==(const FootnoteReference&, const FootnoteReference&) = default;
};
struct Html {
  friend bool operator==(const Html&, const Html&) = default;
};
struct InlineHtml {
  friend bool operator==(const InlineHtml&, const InlineHtml&) = default;
};

using RichTextMarkup = std::variant<Tag, TagEnd, Span, SpanEnd, Text, SoftBreak, HardBreak, Rule, TaskListMarker,
                                    InlineMath, DisplayMath, FootnoteReference, Html, InlineHtml>;
// The list of a rich text's items: rich_text_markups.h.
class RichTextMarkups;

// Whether an opener and a closer are of one kind.
inline bool same_kind(const RichTextTag& tag, const RichTextTagEnd& end) { return tag.index() == end.index(); }

// The range a `Text`, a range-carrying tag or a span opener covers; none for any other item.
// A code block covers its code text.
std::optional<RichTextRange> covering_range(const RichTextMarkup& markup);

// The list's debug form: its items in square brackets.
std::string debug_markups(const RichTextMarkups& markups);

// ---- Records of the layout ----

// A link's url and the source range of its visible text.
struct SpanLink {
  SharedString url;
  Utf8Range utf8_range;
  friend bool operator==(const SpanLink&, const SpanLink&) = default;
};

}  // namespace headless::rich_text

// ---- Debug forms: records as their name and fields in braces, positions as (12, 7) ----

template <>
struct fmt::formatter<headless::rich_text::RichTextIx> : fmt::formatter<std::string_view> {
  auto format(const headless::rich_text::RichTextIx& ix, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "({}, {})", ix.utf8_ix, ix.rich_text_utf8_ix);
  }
};
template <>
struct fmt::formatter<headless::rich_text::RichTextRange> : fmt::formatter<std::string_view> {
  auto format(const headless::rich_text::RichTextRange& range, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{}..{}", range.start, range.end);
  }
};
template <>
struct fmt::formatter<headless::rich_text::Utf8Range> : fmt::formatter<std::string_view> {
  auto format(const headless::rich_text::Utf8Range& range, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{}..{}", range.start, range.end);
  }
};
template <>
struct fmt::formatter<headless::rich_text::RichTextMarkup> : fmt::formatter<std::string_view> {
  fmt::format_context::iterator format(const headless::rich_text::RichTextMarkup& markup,
                                       fmt::format_context& context) const;
};
template <>
struct fmt::formatter<headless::rich_text::SpanLink> : fmt::formatter<std::string_view> {
  auto format(const headless::rich_text::SpanLink& link, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "SpanLink {{ url: {:?}, utf8_range: {} }}", link.url.view(),
                          link.utf8_range);
  }
};

#include "headless/components/rich_text/rich_text_markup/rich_text_markups.h"  // IWYU pragma: export
