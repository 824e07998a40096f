/*
 * Turns markup items into debug text and finds the range an item covers. Formatting starts at the
 * fmt formatter at the bottom, which visits an item with MarkupDebug; tags go on to TagDebug and
 * tag ends to end_payload, and kind_with joins the result to the kind's name. Those names come
 * from two tables indexed by variant position, so the tables and the variants in the header must
 * keep one order. Boxed kinds are read through visit_unboxed or item_if, which hand out the value
 * inside the box.
 */
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

#include <array>
#include <string_view>

namespace headless::rich_text {

// One shared refinement, built on first use and alive until the program ends, so a const read of
// an unset style can return a reference without allocating.
const dore::StyleRefinement& TagStyle::empty() {
  static const dore::StyleRefinement style;
  return style;
}

namespace {

// Indexed by the variant index of both RichTextTag and RichTextTagEnd. A kind added or moved there
// must be added or moved here too: a wrong order still compiles and prints the wrong name.
constexpr std::array<std::string_view, 20> kTagKinds = {
    "Heading", "Paragraph", "Blockquote", "CodeBlock", "List",      "ListItem", "FootnoteDefinition",
    "Table",   "TableHead", "TableRow",   "TableCell", "Div",       "Image",    "Video",
    "Audio",   "Embed",     "MetadataBlock", "DefinitionList", "DefinitionListTitle", "DefinitionListDefinition"};
// Indexed in the same way by RichTextSpan and RichTextSpanEnd.
constexpr std::array<std::string_view, 5> kSpanKinds = {"Code", "Emphasis", "Strong", "Strikethrough", "Link"};

// Keeps an absent string apart from an empty one: None against Some(""). The value is printed
// quoted and escaped, and its type must offer view().
template <typename T>
std::string opt(const std::optional<T>& value) {
  if (!value) return "None";
  return fmt::format("Some({:?})", value->view());
}

std::string_view alignment_name(ColumnAlignment alignment) {
  switch (alignment) {
    case ColumnAlignment::None:
      return "None";
    case ColumnAlignment::Left:
      return "Left";
    case ColumnAlignment::Center:
      return "Center";
    case ColumnAlignment::Right:
      return "Right";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new one is not handled.
  return "None";
}

std::string_view fit_name(ObjectFit fit) {
  switch (fit) {
    case ObjectFit::Fill:
      return "Fill";
    case ObjectFit::Contain:
      return "Contain";
    case ObjectFit::Cover:
      return "Cover";
    case ObjectFit::ScaleDown:
      return "ScaleDown";
    case ObjectFit::None:
      return "None";
  }
  return "None";
}

std::string_view metadata_name(MetadataStyle style) {
  return style == MetadataStyle::YamlStyle ? "YamlStyle" : "PlusesStyle";
}

// Gives the payload that stands in parentheses after a tag's kind; an empty string means no
// parentheses. There is one overload for each kind in RichTextTag, taking the unboxed value, so a
// new kind without an overload fails to compile.
struct TagDebug {
  std::string operator()(const HeadingTag& t) const {
    return fmt::format("HeadingTag {{ rich_text_range: {}, heading_level: H{} }}", t.rich_text_range,
                       t.heading_level);
  }
  std::string operator()(const ParagraphTag& t) const {
    return fmt::format("ParagraphTag {{ rich_text_range: {} }}", t.rich_text_range);
  }
  std::string operator()(const BlockquoteTag& t) const {
    return fmt::format("BlockquoteTag {{ rich_text_range: {} }}", t.rich_text_range);
  }
  // The code, its source runs and the span layout are left out, so two tags that compare unequal
  // can print the same.
  std::string operator()(const CodeBlockTag& t) const {
    return fmt::format("CodeBlockTag {{ syntax_name: {}, rich_text_ix: {}, text_rich_text_range: {} }}",
                       opt(t.syntax_name), t.rich_text_ix, t.text_rich_text_range);
  }
  std::string operator()(const ListTag& t) const {
    // The start is a number without view(), so opt cannot print it.
    std::string start = t.start_ix ? fmt::format("Some({})", *t.start_ix) : "None";
    return fmt::format("ListTag {{ list_level: {}, start_ix: {}, rich_text_range: {} }}", t.list_level, start,
                       t.rich_text_range);
  }
  std::string operator()(const ListItemTag& t) const {
    return fmt::format("ListItemTag {{ rich_text_ix: {} }}", t.rich_text_ix);
  }
  // The quotes keep this payload from being empty: an empty label still prints as
  // FootnoteDefinition("").
  std::string operator()(const FootnoteDefinitionTag& t) const { return fmt::format("{:?}", t.label.view()); }
  std::string operator()(const TableTag& t) const {
    std::string alignments;
    for (ColumnAlignment a : t.column_alignments) {
      // The separator goes before every name but the first: Left and None give [Left, None].
      if (!alignments.empty()) alignments += ", ";
      alignments += alignment_name(a);
    }
    return fmt::format("TableTag {{ column_alignments: [{}], row_count: {}, rich_text_ix: {} }}", alignments,
                       t.row_count, t.rich_text_ix);
  }
  std::string operator()(const TableHeadTag& t) const {
    return fmt::format("TableHeadTag {{ rich_text_range: {}, head_ix: {} }}", t.rich_text_range, t.head_ix);
  }
  std::string operator()(const TableRowTag& t) const {
    return fmt::format("TableRowTag {{ rich_text_range: {}, row_ix: {} }}", t.rich_text_range, t.row_ix);
  }
  std::string operator()(const TableCellTag& t) const {
    return fmt::format("TableCellTag {{ rich_text_range: {}, row_ix: {}, column_ix: {} }}", t.rich_text_range,
                       t.row_ix, t.column_ix);
  }
  std::string operator()(const DivTag& t) const {
    // The tag is const here, so an unset style reads as the shared empty refinement and nothing is
    // allocated.
    return fmt::format("DivTag {{ rich_text_ix: {}, style: {}, class: {} }}", t.rich_text_ix, *t.style,
                       opt(t.class_name));
  }
  std::string operator()(const ImageTag& t) const {
    return fmt::format(
        "ImageTag {{ url: {:?}, title: {}, alt_text: {}, rich_text_ix: {}, style: {}, object_fit: {}, class: {} }}",
        t.url.view(), opt(t.title), opt(t.alt_text), t.rich_text_ix, *t.style, fit_name(t.object_fit),
        opt(t.class_name));
  }
  std::string operator()(const VideoTag& t) const {
    return fmt::format("VideoTag {{ url: {:?}, title: {}, rich_text_ix: {}, style: {}, class: {} }}", t.url.view(),
                       opt(t.title), t.rich_text_ix, *t.style, opt(t.class_name));
  }
  std::string operator()(const AudioTag& t) const {
    // Prints how many tracks there are, not their urls.
    return fmt::format("AudioTag {{ tracks: {}, rich_text_ix: {} }}", t.tracks.size(), t.rich_text_ix);
  }
  std::string operator()(const EmbedTag& t) const {
    return fmt::format("EmbedTag {{ rich_text_ix: {}, url: {:?}, name: {}, mine_type: {}, style: {} }}",
                       t.rich_text_ix, t.url.view(), opt(t.name), opt(t.mine_type), *t.style);
  }
  std::string operator()(const MetadataBlockTag& t) const { return std::string(metadata_name(t.style)); }
  std::string operator()(const DefinitionListTag&) const { return {}; }
  std::string operator()(const DefinitionListTitleTag&) const { return {}; }
  std::string operator()(const DefinitionListDefinitionTag&) const { return {}; }
};

// A payload gives List(ListTag { ... }); an empty one gives the bare kind, such as DefinitionList.
std::string kind_with(std::string_view kind, const std::string& payload) {
  if (payload.empty()) return std::string(kind);
  return fmt::format("{}({})", kind, payload);
}

// Openers and closers share their variant order, so the opener table names the closers too. The
// branches are chosen at compile time by what the closer holds: a list end at (12, 7) gives
// ListTagEnd { rich_text_ix: (12, 7) }, while a blockquote end gives just BlockquoteTagEnd.
std::string end_payload(const RichTextTagEnd& end) {
  std::string_view kind = kTagKinds[end.index()];
  return std::visit(
      [&](const auto& e) -> std::string {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, MetadataBlockTagEnd>) {
          return std::string(metadata_name(e.style));
        } else if constexpr (requires { e.rich_text_ix; }) {
          return fmt::format("{}TagEnd {{ rich_text_ix: {} }}", kind, e.rich_text_ix);
        } else if constexpr (std::is_same_v<E, BlockquoteTagEnd> || std::is_same_v<E, CodeBlockTagEnd>) {
          return fmt::format("{}TagEnd", kind);
        } else {
          // Footnote definitions and the definition list kinds end here, and kind_with then prints
          // their kind alone.
          return {};
        }
      },
      end);
}

// The outermost layer, with one overload for each alternative of RichTextMarkup. A level 2 heading
// prints as Tag(Heading(HeadingTag { rich_text_range: (0, 0)..(5, 2), heading_level: H2 })).
struct MarkupDebug {
  std::string operator()(const Tag& t) const {
    return fmt::format("Tag({})", kind_with(kTagKinds[t.tag.index()], visit_unboxed(TagDebug{}, t.tag)));
  }
  std::string operator()(const TagEnd& t) const {
    return fmt::format("TagEnd({})", kind_with(kTagKinds[t.tag_end.index()], end_payload(t.tag_end)));
  }
  std::string operator()(const Span& s) const {
    std::string_view kind = kSpanKinds[s.span.index()];
    std::string payload = visit_unboxed(
        [&](const auto& span) -> std::string {
          using S = std::decay_t<decltype(span)>;
          // The test is for LinkSpan, not its box, because visit_unboxed has already opened it.
          // The other span kinds hold only a range and share the branch below.
          if constexpr (std::is_same_v<S, LinkSpan>) {
            return fmt::format(
                "LinkSpan {{ element_id: {}, url: {:?}, rich_text_range: {}, title: {}, utf8_range: {} }}",
                span.element_id.debug(), span.url.view(), span.rich_text_range, opt(span.title), span.utf8_range);
          } else {
            return fmt::format("{}Span {{ rich_text_range: {} }}", kind, span.rich_text_range);
          }
        },
        s.span);
    return fmt::format("Span({}({}))", kind, payload);
  }
  std::string operator()(const SpanEnd& s) const {
    std::string_view kind = kSpanKinds[s.span_end.index()];
    // One lambda serves every closer because each span end has a rich_text_ix of the same type.
    RichTextIx ix = std::visit([](const auto& e) { return e.rich_text_ix; }, s.span_end);
    return fmt::format("SpanEnd({}({}SpanEnd {{ rich_text_ix: {} }}))", kind, kind, ix);
  }
  std::string operator()(const Text& t) const {
    // The text is printed only when the item carries its own bytes; otherwise the range alone
    // points into the source.
    if (t.text) return fmt::format("Text {{ rich_text_range: {}, text: {:?} }}", t.rich_text_range, t.text->view());
    return fmt::format("Text {{ rich_text_range: {} }}", t.rich_text_range);
  }
  std::string operator()(const SoftBreak& b) const { return fmt::format("SoftBreak({})", b.rich_text_ix); }
  std::string operator()(const HardBreak& b) const { return fmt::format("HardBreak({})", b.rich_text_ix); }
  std::string operator()(const Rule& r) const { return fmt::format("Rule({})", r.rich_text_range); }
  std::string operator()(const TaskListMarker& m) const { return fmt::format("TaskListMarker({})", m.checked); }
  std::string operator()(const InlineMath& m) const { return fmt::format("InlineMath({:?})", m.math); }
  std::string operator()(const DisplayMath& m) const { return fmt::format("DisplayMath({:?})", m.math); }
  std::string operator()(const FootnoteReference&) const { return "FootnoteReference"; }
  std::string operator()(const Html&) const { return "Html"; }
  std::string operator()(const InlineHtml&) const { return "InlineHtml"; }
};

}  // namespace

std::optional<RichTextRange> covering_range(const RichTextMarkup& markup) {
  if (const auto* text = std::get_if<Text>(&markup)) return text->rich_text_range;
  if (const auto* span = std::get_if<Span>(&markup)) {
    // Works for every span kind, as each has a rich_text_range; the lambda returns it by value.
    return visit_unboxed([](const auto& s) { return s.rich_text_range; }, span->span);
  }
  if (const auto* tag = std::get_if<Tag>(&markup)) {
    if (const auto* t = std::get_if<HeadingTag>(&tag->tag)) return t->rich_text_range;
    if (const auto* t = std::get_if<ParagraphTag>(&tag->tag)) return t->rich_text_range;
    if (const auto* t = std::get_if<BlockquoteTag>(&tag->tag)) return t->rich_text_range;
    if (const auto* t = std::get_if<ListTag>(&tag->tag)) return t->rich_text_range;
    // The code block is boxed in the variant, so it needs item_if; std::get_if for the plain type
    // would not compile. The range is that of the code text, not the block's position.
    if (const auto* t = item_if<CodeBlockTag>(tag->tag)) return t->text_rich_text_range;
  }
  return std::nullopt;
}

// Each item goes through the formatter below; an empty list prints as [].
std::string debug_markups(const RichTextMarkups& markups) { return fmt::format("[{}]", fmt::join(markups, ", ")); }

}  // namespace headless::rich_text

// Defined here because MarkupDebug is local to this file.
fmt::format_context::iterator fmt::formatter<headless::rich_text::RichTextMarkup>::format(
    const headless::rich_text::RichTextMarkup& markup, fmt::format_context& context) const {
  // The finished string is passed as an argument, not as the format string, since its braces would
  // otherwise be parsed as fields. A width or alignment given by the caller is not applied.
  return fmt::format_to(context.out(), "{}", std::visit(headless::rich_text::MarkupDebug{}, markup));
}
