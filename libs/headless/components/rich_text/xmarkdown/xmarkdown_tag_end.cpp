// The ends of blocks and spans: each patches the range end of the item its start opened (when that
// item is still there and of its kind) and appends the closer.
#include "headless/components/rich_text/xmarkdown/markdown_converter.h"
#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget = "headless::components::rich_text::rich_text::xmarkdown::xmarkdown_tag_end";

}  // namespace

// `e` is the source offset at which the block or span ends. A case first patches the start that is
// still open, where there is one, and then pushes the closer, so a start that is gone does not
// cost the output its closer.
void MarkdownConverter::end(const MdEnd& end, std::size_t e) {
  XLOG_DEBUG(kTarget, "value={}, utf8_ix={}, rich_text_utf8_ix={}", static_cast<int>(end.tag), e, rich_text_len_);
  // An end that leave() does not accept goes to dropped_end() and pushes no closer here, so the
  // cases below can rely on it having been accepted.
  if (!leave(end.tag)) {
    dropped_end(end.tag);
    return;
  }
  // Paragraphs, headings and list items end one byte before their source end (their line feed).
  std::size_t last = e > 0 ? e - 1 : 0;
  switch (end.tag) {
    case MdTag::Paragraph:
      // The range end and the closer take the same position, and both are made before the length
      // grows by one, so what follows starts one further on.
      if (auto* tag = take_open<ParagraphTag>(paragraph_)) tag->rich_text_range.end = at(last);
      push(TagEnd{ParagraphTagEnd{at(last)}});
      rich_text_len_ += 1;
      break;
    case MdTag::Heading:
      if (auto* tag = take_open<HeadingTag>(heading_)) tag->rich_text_range.end = at(last);
      push(TagEnd{HeadingTagEnd{at(last)}});
      rich_text_len_ += 1;
      break;
    case MdTag::BlockQuote:
      // A quote ends at `e` itself and adds no length. Its closer carries no position, so the end
      // is recorded only in the start's range.
      if (auto* tag = take_open<BlockquoteTag>(blockquote_)) tag->rich_text_range.end = at(e);
      push(TagEnd{BlockquoteTagEnd{}});
      break;
    case MdTag::CodeBlock:
      if (auto* tag = take_open<CodeBlockTag>(code_block_)) {
        tag->code = SharedString(std::move(code_));
        // A block without any code text gets an empty range at its end.
        if (!code_started_) tag->text_rich_text_range = {at(e), at(e)};
      }
      // Needed after the move, which leaves the string in an unspecified state, and also when no
      // open tag took the code, which would otherwise run into the next block.
      code_.clear();
      code_started_ = false;
      push(TagEnd{CodeBlockTagEnd{}});
      break;
    // Nothing is patched or pushed for the end of an HTML block.
    case MdTag::HtmlBlock:
      break;
    case MdTag::List: {
      if (auto* tag = take_open<ListTag>(list_)) tag->rich_text_range.end = at(e);
      if (list_depth_ > 0) list_depth_ -= 1;
      // The list ends where its last item did, so the position is copied from that item's closer.
      // It is read before push() appends, while the pointer into `out_` is still good. When the
      // last markup is no item closer, the list gets no closer and only the log tells of it.
      const ListItemTagEnd* item_end = nullptr;
      if (!out_.empty()) {
        if (const auto* closer = std::get_if<TagEnd>(&out_.back())) item_end = std::get_if<ListItemTagEnd>(&closer->tag_end);
      }
      if (item_end) {
        push(TagEnd{ListTagEnd{item_end->rich_text_ix}});
      } else {
        XLOG_ERROR(kTarget, "list end tag should follow list item end tag");
        if (!out_.empty()) XLOG_ERROR(kTarget, "rich_text_markups.last={}", out_.back());
      }
      break;
    }
    case MdTag::Item: {
      // The length grows by one just for an item that does not end in a list. With "a" holding a
      // nested item "b", the end of "b" adds one, and the inner list and the item "a" then reuse
      // its position and add nothing.
      const ListTagEnd* list_end = nullptr;
      if (!out_.empty()) {
        if (const auto* closer = std::get_if<TagEnd>(&out_.back())) list_end = std::get_if<ListTagEnd>(&closer->tag_end);
      }
      if (list_end) {
        // The item ended with a nested list, which ended where the item does.
        push(TagEnd{ListItemTagEnd{list_end->rich_text_ix}});
      } else {
        push(TagEnd{ListItemTagEnd{at(last)}});
        rich_text_len_ += 1;
      }
      break;
    }
    case MdTag::Table: {
      // The last row number is turned into a count, so 2 gives 3 rows, and a table with no row
      // number counts as 1. The table's own range is not patched here, unlike that of its head,
      // rows and cells.
      if (auto* tag = open_item<TableTag>(table_)) tag->row_count = row_number_ ? *row_number_ + 1 : 1;
      push(TagEnd{TableTagEnd{at(e)}});
      break;
    }
    case MdTag::TableHead:
      if (auto* tag = take_open<TableHeadTag>(table_head_)) tag->rich_text_range.end = at(e);
      // Cleared before the rows that follow, which would otherwise still be taken as part of the
      // head.
      in_table_head_ = false;
      push(TagEnd{TableHeadTagEnd{at(e)}});
      break;
    case MdTag::TableRow:
      if (auto* tag = take_open<TableRowTag>(table_row_)) tag->rich_text_range.end = at(e);
      push(TagEnd{TableRowTagEnd{at(e)}});
      break;
    case MdTag::TableCell:
      if (auto* tag = take_open<TableCellTag>(table_cell_)) tag->rich_text_range.end = at(e);
      push(TagEnd{TableCellTagEnd{at(e)}});
      break;
    // This and the next three spans end at `e` and add no length, since text goes on in the same
    // line after them. Their closers are SpanEnd, not TagEnd.
    case MdTag::Emphasis:
      if (auto* span = take_open<EmphasisSpan>(emphasis_)) span->rich_text_range.end = at(e);
      push(SpanEnd{EmphasisSpanEnd{at(e)}});
      break;
    case MdTag::Strong:
      if (auto* span = take_open<StrongSpan>(strong_)) span->rich_text_range.end = at(e);
      push(SpanEnd{StrongSpanEnd{at(e)}});
      break;
    case MdTag::Strikethrough:
      if (auto* span = take_open<StrikethroughSpan>(strikethrough_)) span->rich_text_range.end = at(e);
      push(SpanEnd{StrikethroughSpanEnd{at(e)}});
      break;
    case MdTag::Link:
      if (auto* span = take_open<LinkSpan>(link_)) span->rich_text_range.end = at(e);
      push(SpanEnd{LinkSpanEnd{at(e)}});
      break;
    case MdTag::Image:
      // Only the closer is pushed; no start is patched for an image.
      push(TagEnd{ImageTagEnd{at(e)}});
      break;
    case MdTag::MetadataBlock:
      // The closer repeats the style held in `metadata_style_`, as it has no position to carry.
      push(TagEnd{MetadataBlockTagEnd{metadata_style_}});
      break;
  }
}

}  // namespace headless::rich_text
