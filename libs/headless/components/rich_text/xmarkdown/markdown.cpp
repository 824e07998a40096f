/*
 * Turns the parser's events into a flat list of markup items in one pass. parse_markdown_events
 * calls event(), which hands each event to the handler for its kind; the handlers append to out_
 * and advance rich_text_len_, the length of the text shown so far. An opener stores its index in
 * out_, not a pointer, so that it can still be found and patched after the list has grown.
 * Positions are taken before the length moves on, and enter and leave must treat a tag alike, or
 * the depth counts drift.
 */
#include "headless/components/rich_text/xmarkdown/markdown.h"

#include "headless/components/rich_text/xmarkdown/markdown_converter.h"
#include "headless/components/rich_text/xmarkdown/url_finder.h"
#include "headless/components/rich_text/xmarkdown/xhtml/compute_html.h"
#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget = "headless::components::rich_text::rich_text::xmarkdown::markdown";
constexpr std::size_t kReservedMarkupBytes = 64 * 1024;

// Joins the call operators of several lambdas, so that std::visit picks one by the event's type; a
// kind that no lambda takes fails to compile.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

RichTextMarkups markdown_to_rich_text(std::string_view markdown) {
  // The converter keeps a view of the Markdown, not a copy, so the bytes must stay alive until the
  // parse is over.
  MarkdownConverter converter(markdown);
  // A long text's list is reserved at once, as densely as replies mix their markup (an item every
  // five bytes): it then grows by no copy of its items, and the pages it does not fill are never
  // touched.
  if (markdown.size() >= kReservedMarkupBytes) converter.reserve(markdown.size() / 5);
  parse_markdown_events(markdown, converter);
  RichTextMarkups markups(std::move(converter).take());
  XLOG_DEBUG(kTarget, "rich_text_markups={}", debug_markups(markups));
  return markups;
}

// Logs the item before the move, which may leave it empty.
void MarkdownConverter::push(RichTextMarkup markup) {
  XLOG_DEBUG(kTarget, "rich_text_markup={}", markup);
  out_.push_back(std::move(markup));
}

void MarkdownConverter::event(const MdEvent& event) {
  std::size_t s = event.start;
  std::size_t e = event.end;
  XLOG_DEBUG(kTarget, "event={}, rich_text_utf8_ix={}, utf8_range={}..{}", event.kind.index(), rich_text_len_, s, e);
  std::visit(Overloaded{
                 [&](const MdStart& start) { this->start(start, s); },
                 [&](const MdEnd& end) { this->end(end, e); },
                 [&](const MdText& text) { this->text(text, s, e); },
                 [&](const MdInlineCode& code) { inline_code(code, s, e); },
                 [&](const MdMath& math) {
                   // Formulas carry no range here and leave the rich-text length as it was.
                   if (math.display) {
                     out_.push_back(DisplayMath{math.math});
                   } else {
                     out_.push_back(InlineMath{math.math});
                   }
                 },
                 [&](const MdHtml& html) {
                   // Embedded HTML may nest only as deep as the open blocks leave room for, and
                   // not at all inside a dropped block. depth_ can pass the limit, since parts of
                   // lists and tables count without being held to it, so the comparison also keeps
                   // the unsigned subtraction from wrapping.
                   std::size_t room = dropped_ > 0 || depth_ >= kMaxRichTextDepth ? 0 : kMaxRichTextDepth - depth_;
                   RichTextMarkups items = compute_html(html.html, s, e, rich_text_len_, room);
                   for (RichTextMarkup& item : items) out_.push_back(std::move(item));
                 },
                 [&](const MdSoftBreak&) {
                   // A break takes one rich-text position, counted only after the item has got its
                   // own.
                   out_.push_back(SoftBreak{at(s)});
                   rich_text_len_ += 1;
                 },
                 [&](const MdHardBreak&) {
                   out_.push_back(HardBreak{at(s)});
                   rich_text_len_ += 1;
                 },
                 [&](const MdRule&) {
                   // The range stops one byte short of the event's end but never before its start:
                   // 10..14 gives 13, and 10..11 gives 10.
                   std::size_t last = s + (e > s + 1 ? e - s - 1 : 0);
                   out_.push_back(Rule{{at(s), at(last)}});
                   rich_text_len_ += 1;
                 },
                 [&](const MdTaskListMarker& marker) { out_.push_back(TaskListMarker{marker.checked}); },
             },
             event.kind);
}

namespace {

// The blocks that make a tag, and among them the parts of a list or table, which go with it.
bool makes_tag(MdTag tag) {
  // Inline spans and HTML blocks stay out of the depth counts; images and front matter are
  // counted.
  switch (tag) {
    case MdTag::HtmlBlock:
    case MdTag::Emphasis:
    case MdTag::Strong:
    case MdTag::Strikethrough:
    case MdTag::Link:
      return false;
    default:
      return true;
  }
}
bool is_part(MdTag tag) {
  return tag == MdTag::Item || tag == MdTag::TableHead || tag == MdTag::TableRow || tag == MdTag::TableCell;
}

}  // namespace

bool MarkdownConverter::enter(MdTag tag) {
  if (!makes_tag(tag)) return true;
  // Inside a dropped block everything that makes a tag is dropped too, parts included. Otherwise a
  // part is let through even at the limit, so a list opened on the last permitted level still gets
  // its items, while a paragraph within such an item is dropped.
  if (dropped_ > 0 || (!is_part(tag) && depth_ >= kMaxRichTextDepth)) {
    ++dropped_;
    return false;
  }
  ++depth_;
  return true;
}

bool MarkdownConverter::leave(MdTag tag) {
  if (!makes_tag(tag)) return true;
  // Blocks close in the order opposite to their opening: while any is open without its tag, the
  // closing one is among them.
  if (dropped_ > 0) {
    --dropped_;
    return false;
  }
  if (depth_ > 0) --depth_;
  return true;
}

void MarkdownConverter::dropped_end(MdTag tag) {
  // The one position keeps the texts of neighbouring dropped blocks apart; other dropped blocks
  // add nothing.
  if (tag == MdTag::Paragraph || tag == MdTag::Heading || tag == MdTag::Item) rich_text_len_ += 1;
}

// A block that starts where nothing is open is one of the top level; where its first line is
// whole, nothing after it can change the blocks before it (markdown_stream.h).
void MarkdownConverter::note_top_block_start(MdTag tag, std::size_t s) {
  switch (tag) {
    case MdTag::Paragraph:
    case MdTag::Heading:
    case MdTag::BlockQuote:
    case MdTag::CodeBlock:
    case MdTag::HtmlBlock:
    case MdTag::List:
    case MdTag::Table:
      break;
    default:
      return;
  }
  // list_depth_ is checked as well as the two block counts, so a block within an open list is not
  // taken for one of the top level.
  if (depth_ > 0 || dropped_ > 0 || list_depth_ > 0) return;
  // Goes back over the indentation; anything else before the block on its line, such as a quote
  // marker, means that no start is noted.
  std::size_t line = s;
  while (line > 0 && (src_[line - 1] == ' ' || src_[line - 1] == '\t')) --line;
  if (line > 0 && src_[line - 1] != '\n' && src_[line - 1] != '\r') return;
  std::size_t ending = find_line_break(src_, s);
  // A line that ends with a lone "\r" may yet go on with "\n".
  if (ending == std::string_view::npos || (src_[ending] == '\r' && ending + 1 == src_.size())) return;
  // The block's own item is not pushed yet, so out_.size() is the index that item will get.
  top_block_starts_.push_back({line, out_.size(), rich_text_len_});
}

void MarkdownConverter::start(const MdStart& start, std::size_t s) {
  // Must come before enter, which raises depth_ and would make a top-level block look nested.
  note_top_block_start(start.tag, s);
  if (!enter(start.tag)) return;
  // The range starts out empty, as the block's or span's extent is not known yet.
  RichTextRange empty{at(s), at(s)};
  switch (start.tag) {
    case MdTag::Paragraph:
      // Taken before the push, so it is the index of the item about to be added; the other openers
      // do the same.
      paragraph_ = out_.size();
      push(Tag{ParagraphTag{empty}});
      break;
    case MdTag::Heading:
      heading_ = out_.size();
      push(Tag{HeadingTag{empty, start.heading_level}});
      break;
    case MdTag::BlockQuote:
      blockquote_ = out_.size();
      push(Tag{BlockquoteTag{empty}});
      break;
    case MdTag::CodeBlock: {
      CodeBlockTag tag;
      // Only fenced code brings an info string; indented code leaves syntax_name unset.
      if (start.texts && start.texts->info) tag.syntax_name = SharedString(*start.texts->info);
      tag.rich_text_ix = at(s);
      tag.span_layout = std::make_shared<dore::SharedSpanLayout>();
      code_block_ = out_.size();
      // One buffer serves all code blocks, so what the last one left must go first.
      code_.clear();
      code_started_ = false;
      push(Tag{std::move(tag)});
      break;
    }
    case MdTag::HtmlBlock:
      break;
    case MdTag::List:
      list_ = out_.size();
      // The level is the count before this list is added: 0 for an outermost list, 1 for one
      // inside it.
      push(Tag{ListTag{list_depth_, start.list_start, empty}});
      list_depth_ += 1;
      break;
    case MdTag::Item:
      push(Tag{ListItemTag{at(s)}});
      break;
    case MdTag::Table:
      table_ = out_.size();
      // Numbering starts afresh with each table: an unset number becomes 0 at the first head, row
      // or cell, then goes up by one.
      head_number_.reset();
      row_number_.reset();
      cell_number_.reset();
      push(Tag{TableTag{{}, 0, at(s)}});
      break;
    case MdTag::TableHead:
      head_number_ = head_number_ ? *head_number_ + 1 : 0;
      cell_number_.reset();
      table_head_ = out_.size();
      in_table_head_ = true;
      push(Tag{TableHeadTag{empty, *head_number_}});
      break;
    case MdTag::TableRow:
      row_number_ = row_number_ ? *row_number_ + 1 : 0;
      // Columns are counted within a row, so each row starts again at cell 0.
      cell_number_.reset();
      table_row_ = out_.size();
      push(Tag{TableRowTag{empty, *row_number_}});
      break;
    case MdTag::TableCell: {
      cell_number_ = cell_number_ ? *cell_number_ + 1 : 0;
      table_cell_ = out_.size();
      // The parser gives each cell its column's alignment; the head's cells describe the table.
      if (TableTag* table = open_item<TableTag>(table_); table && in_table_head_) {
        // Makes the index below valid: the third head cell has number 2 and brings the list to
        // three entries, any gap filled with None.
        if (table->column_alignments.size() <= *cell_number_) {
          table->column_alignments.resize(*cell_number_ + 1, ColumnAlignment::None);
        }
        table->column_alignments[*cell_number_] = start.alignment;
      }
      // Head cells come before any row, so they get row 0, the number that the first body row's
      // cells have too.
      push(Tag{TableCellTag{empty, row_number_.value_or(0), *cell_number_}});
      break;
    }
    case MdTag::Emphasis:
      emphasis_ = out_.size();
      push(Span{EmphasisSpan{empty}});
      break;
    case MdTag::Strong:
      strong_ = out_.size();
      push(Span{StrongSpan{empty}});
      break;
    case MdTag::Strikethrough:
      strikethrough_ = out_.size();
      push(Span{StrikethroughSpan{empty}});
      break;
    case MdTag::Link: {
      LinkSpan link;
      // The byte offset where the link opens serves as its id.
      link.element_id = dore::ElementId::integer(s);
      if (start.texts) link.url = SharedString(start.texts->url);
      link.rich_text_range = empty;
      link_ = out_.size();
      push(Span{std::move(link)});
      break;
    }
    case MdTag::Image: {
      ImageTag image;
      if (start.texts) {
        image.url = SharedString(start.texts->url);
        if (!start.texts->title.empty()) image.title = SharedString(start.texts->title);
      }
      image.rich_text_ix = at(s);
      push(Tag{std::move(image)});
      break;
    }
    case MdTag::MetadataBlock:
      metadata_style_ = start.metadata;
      push(Tag{MetadataBlockTag{start.metadata}});
      break;
  }
}

void MarkdownConverter::text(const MdText& text, std::size_t s, std::size_t e) {
  std::string_view bytes = text.shown ? std::string_view(*text.shown) : src_.substr(s, e - s);
  XLOG_DEBUG(kTarget, "event_text={:?}, event_text.len={}", bytes, bytes.size());
  if (!out_.empty()) {
    if (auto* tag = std::get_if<Tag>(&out_.back())) {
      // code_text pushes nothing, so the code block's opener stays the last item and the block's
      // further pieces arrive here as well.
      if (item_if<CodeBlockTag>(tag->tag)) {
        code_text(bytes, !text.shown, s, e);
        return;
      }
      if (auto* image = item_if<ImageTag>(tag->tag)) {
        image->alt_text = SharedString(std::string(bytes));
        return;
      }
    }
  }
  extend_link(s, e);
  if (text.shown) {
    std::size_t n = text.shown->size();
    // Source and rich text may differ in length here: "&amp;" at byte 20 with length 7 runs from
    // {20, 7} to {25, 8}.
    push(Text{{at(s), {e, rich_text_len_ + n}}, SharedString(*text.shown)});
    rich_text_len_ += n;
    return;
  }
  plain_text(s, e);
}

// A piece of a code block's text: it adds to the code and the rich-text length, and, when its
// bytes are the source's, to the code's source runs.
void MarkdownConverter::code_text(std::string_view shown, bool from_source, std::size_t s, std::size_t e) {
  // The caller has checked that the last item is a code block's tag; std::get would throw on
  // anything but a Tag.
  auto* tag = item_if<CodeBlockTag>(std::get<Tag>(out_.back()).tag);
  std::size_t n = shown.size();
  if (!code_started_) {
    tag->text_rich_text_range.start = at(s);
    code_started_ = true;
  }
  if (from_source && n > 0) {
    RichTextRange run{at(s), {e, rich_text_len_ + n}};
    // Pieces that meet in both source and rich text share a run. After a run ending at {7, 3}, a
    // "\r\n" shown as "\n" moves on to {9, 4}, so the next source piece opens a new run.
    if (!tag->source_runs.empty() && tag->source_runs.back().end == run.start) {
      tag->source_runs.back().end = run.end;
    } else {
      tag->source_runs.push_back(run);
    }
  }
  code_ += shown;
  rich_text_len_ += n;
  tag->text_rich_text_range.end = {std::max(e, tag->text_rich_text_range.start.utf8_ix), rich_text_len_};
}

// Plain text, with its web and e-mail addresses as links.
void MarkdownConverter::plain_text(std::size_t s, std::size_t e) {
  // These bytes are shown as they stand, so source offset p always lies at base + (p - s). With s
  // = 10, base = 3 and a link found at 4..9 of 12 bytes, the pieces are 10..14 at 3..7, the link
  // 14..19 at 7..12, and 19..22 at 12..15.
  std::size_t base = rich_text_len_;
  std::size_t p = s;
  for (const FoundLink& found : find_links(src_.substr(s, e - s))) {
    std::size_t a = found.start;
    std::size_t b = found.end;
    XLOG_DEBUG(kTarget, "link_utf8_range={}..{}", s + a, s + b);
    // Skipped when the link starts right at p, so no empty text is pushed.
    if (s + a > p) push(Text{{{p, base + (p - s)}, {s + a, base + a}}, std::nullopt});
    RichTextRange range{{s + a, base + a}, {s + b, base + b}};
    LinkSpan link;
    link.element_id = dore::ElementId::integer(s + a);
    // A bare e-mail address opens as a mail to it.
    link.url = SharedString((found.is_email ? "mailto:" : "") + std::string(src_.substr(s + a, b - a)));
    link.rich_text_range = range;
    link.utf8_range = {s + a, s + b};
    push(Span{std::move(link)});
    push(Text{range, std::nullopt});
    push(SpanEnd{LinkSpanEnd{range.end}});
    p = s + b;
  }
  if (p < e) push(Text{{{p, base + (p - s)}, {e, base + (e - s)}}, std::nullopt});
  // Added once at the end, since the positions above are worked out from base.
  rich_text_len_ += e - s;
}

void MarkdownConverter::inline_code(const MdInlineCode& code, std::size_t s, std::size_t e) {
  // Shown text sets the length when it differs from the source, as when a code span runs over a
  // line ending.
  std::size_t n = code.shown ? code.shown->size() : e - s;
  RichTextRange range{at(s), {e, rich_text_len_ + n}};
  std::optional<SharedString> shown;
  if (code.shown) shown = SharedString(*code.shown);
  push(Span{CodeSpan{range}});
  push(Text{range, std::move(shown)});
  push(SpanEnd{CodeSpanEnd{range.end}});
  rich_text_len_ += n;
  extend_link(s, e);
}

void MarkdownConverter::extend_link(std::size_t s, std::size_t e) {
  XLOG_DEBUG(kTarget, "link link_markup_ix={}", link_ ? static_cast<long long>(*link_) : -1LL);
  LinkSpan* link = open_item<LinkSpan>(link_);
  if (!link) return;
  // {0, 0} stands for a link without content so far. The first piece sets both ends and later ones
  // move only the end: in "[ab `c`](u)" the text gives 1..4 and the code widens it to 1..6.
  if (link->utf8_range == Utf8Range{0, 0}) {
    link->utf8_range = {s, e};
  } else {
    link->utf8_range.end = e;
  }
}

}  // namespace headless::rich_text
