#include "headless/components/rich_text/xmarkdown/markdown_events.h"

#include <md4c.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "headless/components/rich_text/xmarkdown/entities.h"
#include "headless/components/rich_text/xmarkdown/front_matter.h"
#include "headless/components/rich_text/xmarkdown/link_labels.h"

namespace headless::rich_text {
namespace {

constexpr unsigned kParserFlags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS | MD_FLAG_LATEXMATHSPANS;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// An attribute's text with its entities decoded.
std::string attribute_text(const MD_ATTRIBUTE& attribute) {
  std::string out;
  if (!attribute.text) return out;
  if (!attribute.substr_offsets || !attribute.substr_types) return std::string(attribute.text, attribute.size);
  for (std::size_t i = 0; attribute.substr_offsets[i] < attribute.size; ++i) {
    std::string_view piece(attribute.text + attribute.substr_offsets[i],
                           attribute.substr_offsets[i + 1] - attribute.substr_offsets[i]);
    switch (attribute.substr_types[i]) {
      case MD_TEXT_ENTITY:
        out += decode_entity(piece);
        break;
      case MD_TEXT_NULLCHAR:
        out += kReplacementCharacter;
        break;
      default:
        out += piece;
        break;
    }
  }
  return out;
}

// The pieces of a code span or a formula.
struct Pieces {
  std::string text;
  std::optional<std::size_t> first;
  std::size_t last = 0;
  bool tiles = true;  // the pieces are one contiguous stretch of the source
  bool ends_off_source = false;  // the last piece is the parser's own (a line ending shown as a blank)

  void add(std::string_view piece, std::optional<std::size_t> offset) {
    text += piece;
    ends_off_source = !offset;
    if (!offset) {
      tiles = false;
      return;
    }
    if (!first) {
      first = *offset;
    } else if (*offset != last) {
      tiles = false;
    }
    last = *offset + piece.size();
  }
};

struct Fragment {
  std::string text;
  std::size_t start = 0;
  std::size_t end = 0;
  bool is_inline = false;
};


class Adapter {
 public:
  Adapter(std::string_view source, MdEventSink& sink) : src_(source), sink_(sink) {}

  void run(std::size_t from) {
    pos_ = from;
    if (std::optional<FrontMatter> front = from == 0 ? find_front_matter(src_) : std::nullopt) {
      MdStart start;
      start.tag = MdTag::MetadataBlock;
      start.metadata = front->style;
      emit({std::move(start), 0, 0});
      if (front->content_end > front->content_start) emit({MdText{}, front->content_start, front->content_end});
      emit({MdEnd{MdTag::MetadataBlock}, front->end, front->end});
      pos_ = front->end;
    }
    MD_PARSER parser{};
    parser.flags = kParserFlags;
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
      return static_cast<Adapter*>(self)->enter_block(type, detail);
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
      return static_cast<Adapter*>(self)->leave_block(type, detail);
    };
    parser.enter_span = [](MD_SPANTYPE type, void* detail, void* self) {
      return static_cast<Adapter*>(self)->enter_span(type, detail);
    };
    parser.leave_span = [](MD_SPANTYPE type, void* detail, void* self) {
      return static_cast<Adapter*>(self)->leave_span(type, detail);
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* self) {
      return static_cast<Adapter*>(self)->text(type, text, size);
    };
    parse_base_ = pos_;
    // The parser reads past the end of its input at some link destinations ("[a](h" at the end
    // of a text): it gets a copy that ends with a NUL, where it stops.
    input_ = std::string(src_.substr(parse_base_));
    md_parse(input_.data(), static_cast<MD_SIZE>(input_.size()), &parser, this);
    flush_html();
    settle(size());
  }

 private:
  // ---- Scanning the source ----

  std::size_t size() const { return src_.size(); }
  char at(std::size_t i) const { return i < src_.size() ? src_[i] : '\0'; }
  // The parser ends a line at "\n", "\r\n" or a lone "\r".
  bool is_line_ending(std::size_t p) const { return p < size() && (src_[p] == '\n' || src_[p] == '\r'); }
  bool at_line_start(std::size_t p) const {
    return p == 0 || src_[p - 1] == '\n' || (src_[p - 1] == '\r' && at(p) != '\n');
  }
  // The first byte of the line ending at or after `p`, or the source's end.
  std::size_t find_line_ending(std::size_t p) const {
    std::size_t feed = find_line_break(src_, p);
    return feed == std::string_view::npos ? size() : feed;
  }
  // Past the line ending that starts at `p`.
  std::size_t past_line_ending(std::size_t p) const {
    if (!is_line_ending(p)) return std::min(p, size());
    return src_[p] == '\r' && at(p + 1) == '\n' && p + 1 < size() ? p + 2 : p + 1;
  }

  // Past the line ending of the line holding `p`; `p` itself at a line start.
  std::size_t line_end(std::size_t p) const {
    p = std::min(p, size());
    if (at_line_start(p)) return p;
    return past_line_ending(find_line_ending(p));
  }

  // Past the line ending of the line that starts at `p`.
  std::size_t next_line_end(std::size_t p) const {
    if (p >= size()) return size();
    return past_line_ending(find_line_ending(p));
  }

  // Where the next block's own syntax starts: past blanks, blank lines and the markers of the
  // open block quotes at line starts.
  std::size_t skip_prefix(std::size_t p) const {
    p = std::min(p, size());
    while (p < size()) {
      std::size_t q = p;
      if (at_line_start(q)) {
        while (is_blank(at(q))) ++q;
        for (std::size_t depth = 0; depth < quote_depth_ && at(q) == '>'; ++depth) {
          ++q;
          while (is_blank(at(q))) ++q;
        }
      } else {
        while (is_blank(at(q))) ++q;
      }
      if (is_line_ending(q)) {
        p = past_line_ending(q);
        continue;
      }
      return std::min(q, size());
    }
    return p;
  }

  // Past the blanks and open block quotes' markers that start the line at `p`, on that line only.
  std::size_t skip_line_prefix(std::size_t p) const {
    p = std::min(p, size());
    if (!at_line_start(p)) return p;
    while (is_blank(at(p))) ++p;
    for (std::size_t depth = 0; depth < quote_depth_ && at(p) == '>'; ++depth) {
      ++p;
      while (is_blank(at(p))) ++p;
    }
    return std::min(p, size());
  }

  // The closing delimiter `c` at `p` or after blanks; past one line ending when `may_cross_line`.
  std::optional<std::size_t> find_closer(std::size_t p, char c, bool may_cross_line) const {
    std::size_t q = skip_line_prefix(p);
    while (q < size()) {
      if (src_[q] == c) return q;
      if (is_blank(src_[q])) {
        ++q;
      } else if (may_cross_line && is_line_ending(q)) {
        q = skip_line_prefix(past_line_ending(q));
        may_cross_line = false;
      } else {
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // The first of `chars` after `p` with only white space and quote markers before it; none when
  // something else comes first.
  std::optional<std::size_t> find_delimiter(std::size_t p, std::string_view chars) const {
    for (std::size_t q = std::min(p, size()); q < size(); ++q) {
      char c = src_[q];
      if (chars.find(c) != std::string_view::npos) return q;
      if (!is_space(c) && c != '>') return std::nullopt;
    }
    return std::nullopt;
  }

  // The columns of the blanks right before `p`, tabs stopping at multiples of four.
  std::size_t indent_before(std::size_t p) const {
    std::size_t from = p;
    while (from > 0 && is_blank(src_[from - 1])) --from;
    std::size_t column = 0;
    for (std::size_t i = from; i < p; ++i) column = src_[i] == '\t' ? (column / 4 + 1) * 4 : column + 1;
    return column;
  }

  // Where the content of the line at `p` starts: past the markers of up to `depth` block quotes
  // that have fewer than four columns of blanks before them (`markers` counts them), and past the
  // blanks after the last, whose columns `indent` gets (less the space that belongs to a marker).
  std::size_t line_content(std::size_t p, std::size_t depth, std::size_t& markers, std::size_t& indent) const {
    markers = 0;
    indent = 0;
    p = std::min(p, size());
    if (!at_line_start(p)) return p;
    for (;;) {
      std::size_t q = p;
      while (is_blank(at(q))) ++q;
      indent = indent_before(q);
      if (markers > 0 && indent > 0) --indent;
      if (markers == depth || indent >= 4 || at(q) != '>') return std::min(q, size());
      ++markers;
      p = q + 1;
    }
  }

  // Past the lines from `p` on that hold `depth` quote markers and blanks, nothing else.
  //
  // Nested quotes close one after another, each asking about the same next line: a line found
  // with fewer markers than the quote closing is remembered, so that the deeper quotes before
  // it do not count its markers again (which would cost the square of the depth).
  std::size_t past_marker_lines(std::size_t p, std::size_t depth) const {
    while (depth > 0 && p < size() && at_line_start(p)) {
      if (short_marker_line_ && short_marker_line_->start == p && short_marker_line_->markers < depth) return p;
      std::size_t markers = 0;
      std::size_t indent = 0;
      std::size_t q = line_content(p, depth, markers, indent);
      if (markers < depth) short_marker_line_ = MarkerLine{p, markers};
      if (markers < depth || (q < size() && !is_line_ending(q))) return p;
      p = past_line_ending(q);
    }
    return p;
  }

  // The line at `line` is a run of "=" or "-" with nothing but blanks after it.
  bool is_setext_underline(std::size_t line) const {
    std::size_t p = skip_line_prefix(line);
    char c = at(p);
    if (p >= size() || (c != '=' && c != '-')) return false;
    p += run_length(p, c, size());
    while (is_blank(at(p))) ++p;
    return p >= size() || is_line_ending(p);
  }

  std::size_t run_length(std::size_t p, char c, std::size_t limit) const {
    std::size_t n = 0;
    while (n < limit && at(p + n) == c && p + n < size()) ++n;
    return n;
  }

  // The end of a link's or an image's closing syntax whose "]" is at `p`: "](url "title")",
  // "][label]" or the "]" alone.
  std::size_t link_tail_end(std::size_t p) const {
    std::size_t n = size();
    auto skip_white = [&](std::size_t& i) {
      while (i < n && is_space(src_[i])) ++i;
    };
    std::size_t q = p + 1;
    if (at(q) == '(') {
      std::size_t i = q + 1;
      skip_white(i);
      if (at(i) == '<') {
        ++i;
        while (i < n && src_[i] != '>' && src_[i] != '\n') i += src_[i] == '\\' ? 2 : 1;
        if (at(i) == '>') ++i;
      } else {
        int depth = 0;
        while (i < n) {
          char c = src_[i];
          if (c == '\\') {
            i += 2;
            continue;
          }
          if (is_space(c)) break;
          if (c == '(') ++depth;
          if (c == ')') {
            if (depth == 0) break;
            --depth;
          }
          ++i;
        }
      }
      i = std::min(i, n);
      skip_white(i);
      char open = at(i);
      if (open == '"' || open == '\'' || open == '(') {
        char close = open == '(' ? ')' : open;
        ++i;
        while (i < n && src_[i] != close) i += src_[i] == '\\' ? 2 : 1;
        i = std::min(i, n);
        if (i < n) ++i;
        skip_white(i);
      }
      if (at(i) == ')' && i < n) return i + 1;
      return p + 1;
    }
    if (at(q) == '[') {
      // A label holds no unescaped "[" and no blank line, is at most 999 bytes long and is
      // defined in the message (or empty: the link's text is its label); anything else leaves
      // the "]" alone.
      constexpr std::size_t kMaxLabel = 999;
      std::size_t i = q + 1;
      while (i < n && src_[i] != ']' && src_[i] != '[' && i - q <= kMaxLabel) {
        if (src_[i] == '\\') {
          i += 2;
        } else if (is_line_ending(i)) {
          std::size_t next = past_line_ending(i);
          while (is_blank(at(next))) ++next;
          if (next >= n || is_line_ending(next)) return p + 1;
          i = past_line_ending(i);
        } else {
          ++i;
        }
      }
      if (i < n && src_[i] == ']' && (i == q + 1 || is_defined_label(src_.substr(q + 1, i - q - 1)))) return i + 1;
    }
    return p + 1;
  }

  bool is_defined_label(std::string_view label) const {
    if (!labels_) labels_ = definition_labels(src_.substr(parse_base_));
    return labels_->contains(normalized_label(label));
  }

  // Where the parser's text lies in the source, when it is the source's.
  std::optional<std::size_t> offset_of(const char* text, std::size_t len) const {
    const char* begin = input_.data();
    if (text < begin || text > begin + input_.size() || len > input_.size() - (text - begin)) return std::nullopt;
    return parse_base_ + static_cast<std::size_t>(text - begin);
  }

  // ---- Emitting ----

  // Events wait in `held_` until the next text that the parser places in the source. The others
  // are placed by reading the source (a NUL's byte, a line ending, the end of a block or a link),
  // and where that reading ran past the parser's next text they move back to its start, so that
  // positions never go backwards.
  void emit(MdEvent event) {
    event.start = std::min(event.start, size());
    event.end = std::clamp(event.end, event.start, size());
    held_.push_back(std::move(event));
  }

  void settle(std::size_t at) {
    for (MdEvent& event : held_) {
      event.start = std::min(event.start, at);
      event.end = std::min(event.end, at);
      sink_.event(event);
    }
    held_.clear();
  }

  // A paragraph or setext heading starts where its first content does, an ATX heading at its "#"s.
  void flush_start(std::optional<std::size_t> content_start) {
    if (!pending_start_) return;
    std::size_t start = content_start ? *content_start : skip_prefix(pos_);
    if (pending_start_->tag == MdTag::Heading && heading_is_atx_) start = atx_start_;
    MdStart opened = std::move(*pending_start_);
    pending_start_.reset();
    emit({std::move(opened), start, start});
  }

  void flush_html() {
    if (!html_) return;
    Fragment fragment = std::move(*html_);
    html_.reset();
    flush_start(fragment.start);
    emit({MdHtml{std::move(fragment.text), fragment.is_inline}, fragment.start, fragment.end});
  }

  // A text event at `s`..`e`, with the bytes shown when they are not the source's.
  void emit_text(std::size_t s, std::size_t e, std::optional<std::string> shown = std::nullopt) {
    flush_start(s);
    emit({MdText{std::move(shown)}, s, e});
    pos_ = std::max(pos_, e);
  }

  // A text at a place the parser gave: what came before it settles there.
  void emit_source_text(std::size_t s, std::size_t e, std::optional<std::string> shown = std::nullopt) {
    settle(s);
    emit_text(s, e, std::move(shown));
    settle(e);
  }

  // ---- Blocks ----

  int enter_block(MD_BLOCKTYPE type, void* detail) {
    flush_html();
    switch (type) {
      case MD_BLOCK_DOC:
      case MD_BLOCK_TBODY:
        break;
      case MD_BLOCK_QUOTE: {
        std::size_t start = skip_prefix(pos_);
        if (at(start) == '>') pos_ = start + 1;
        ++quote_depth_;
        start_at(MdTag::BlockQuote, start);
        break;
      }
      case MD_BLOCK_UL:
      case MD_BLOCK_OL: {
        MdStart start;
        start.tag = MdTag::List;
        if (type == MD_BLOCK_OL) start.list_start = static_cast<const MD_BLOCK_OL_DETAIL*>(detail)->start;
        std::size_t at_marker = skip_prefix(pos_);
        emit({std::move(start), at_marker, at_marker});
        break;
      }
      case MD_BLOCK_LI: {
        const auto* item = static_cast<const MD_BLOCK_LI_DETAIL*>(detail);
        std::size_t start = skip_prefix(pos_);
        std::size_t marker = start;
        while (marker < size() && src_[marker] >= '0' && src_[marker] <= '9') ++marker;
        if (marker < size() && (marker > start || src_[marker] == '-' || src_[marker] == '+' || src_[marker] == '*')) {
          ++marker;
        }
        pos_ = std::max(pos_, marker);
        start_at(MdTag::Item, start);
        if (item->is_task) {
          emit({MdTaskListMarker{item->task_mark == 'x' || item->task_mark == 'X'}, start, start});
          pos_ = std::max(pos_, std::min<std::size_t>(parse_base_ + item->task_mark_offset + 2, size()));
        }
        break;
      }
      case MD_BLOCK_HR: {
        std::size_t start = skip_prefix(pos_);
        std::size_t end = line_end(start + 1);
        pos_ = end;
        emit({MdRule{}, start, end});
        break;
      }
      case MD_BLOCK_H: {
        MdStart start;
        start.tag = MdTag::Heading;
        start.heading_level = static_cast<std::uint8_t>(static_cast<const MD_BLOCK_H_DETAIL*>(detail)->level);
        pending_start_ = std::move(start);
        // An ATX heading's "#"s (one to six, then a blank or the line's end) come before its content.
        std::size_t hashes = skip_prefix(pos_);
        std::size_t n = run_length(hashes, '#', 7);
        heading_is_atx_ = n >= 1 && n <= 6 && (hashes + n >= size() || is_blank(at(hashes + n)) || is_line_ending(hashes + n));
        if (heading_is_atx_) {
          atx_start_ = hashes;
          pos_ = std::max(pos_, hashes + n);
        }
        break;
      }
      case MD_BLOCK_CODE: {
        const auto* code = static_cast<const MD_BLOCK_CODE_DETAIL*>(detail);
        std::size_t start = skip_prefix(pos_);
        MdStart opened;
        opened.tag = MdTag::CodeBlock;
        fence_ = code->fence_char;
        fence_len_ = 0;
        if (fence_) {
          opened.texts = std::make_unique<MdStartTexts>();
          opened.texts->info = attribute_text(code->info);
          fence_len_ = run_length(start, fence_, size());
          pos_ = line_end(start + 1);
        }
        in_code_block_ = true;
        emit({std::move(opened), start, start});
        break;
      }
      case MD_BLOCK_HTML: {
        in_html_block_ = true;
        start_at(MdTag::HtmlBlock, skip_prefix(pos_));
        break;
      }
      case MD_BLOCK_P: {
        MdStart start;
        start.tag = MdTag::Paragraph;
        pending_start_ = std::move(start);
        break;
      }
      case MD_BLOCK_TABLE:
        start_at(MdTag::Table, skip_prefix(pos_));
        break;
      case MD_BLOCK_THEAD:
        in_table_head_ = true;
        start_at(MdTag::TableHead, skip_prefix(pos_));
        break;
      case MD_BLOCK_TR:
        if (!in_table_head_) start_at(MdTag::TableRow, skip_prefix(pos_));
        break;
      case MD_BLOCK_TH:
      case MD_BLOCK_TD: {
        MdStart start;
        start.tag = MdTag::TableCell;
        switch (static_cast<const MD_BLOCK_TD_DETAIL*>(detail)->align) {
          case MD_ALIGN_LEFT:
            start.alignment = ColumnAlignment::Left;
            break;
          case MD_ALIGN_CENTER:
            start.alignment = ColumnAlignment::Center;
            break;
          case MD_ALIGN_RIGHT:
            start.alignment = ColumnAlignment::Right;
            break;
          default:
            start.alignment = ColumnAlignment::None;
            break;
        }
        std::size_t p = at_line_start(pos_) ? skip_prefix(pos_) : pos_;
        while (is_blank(at(p))) ++p;
        if (at(p) == '|') ++p;
        while (is_blank(at(p))) ++p;
        p = std::min(p, size());
        pos_ = std::max(pos_, p);
        emit({std::move(start), p, p});
        break;
      }
    }
    return 0;
  }

  void start_at(MdTag tag, std::size_t start) {
    MdStart opened;
    opened.tag = tag;
    emit({std::move(opened), start, start});
  }

  void end_at(MdTag tag, std::size_t end) { emit({MdEnd{tag}, end, end}); }

  int leave_block(MD_BLOCKTYPE type, void*) {
    flush_html();
    switch (type) {
      case MD_BLOCK_DOC:
      case MD_BLOCK_TBODY:
      case MD_BLOCK_HR:
        break;
      case MD_BLOCK_QUOTE: {
        std::size_t depth = quote_depth_;
        if (quote_depth_ > 0) --quote_depth_;
        // The lines of markers alone after the quote's last content are the quote's too.
        pos_ = past_marker_lines(line_end(pos_), depth);
        end_at(MdTag::BlockQuote, pos_);
        break;
      }
      case MD_BLOCK_UL:
      case MD_BLOCK_OL:
        end_block(MdTag::List);
        break;
      case MD_BLOCK_LI:
        end_block(MdTag::Item);
        break;
      case MD_BLOCK_H: {
        flush_start(std::nullopt);
        std::size_t end = line_end(pos_);
        // A setext heading ends with its underline. A heading whose "#"s were not found where its
        // line starts (the parser can skip a fence's characters before them) has none.
        if (!heading_is_atx_ && is_setext_underline(end)) end = next_line_end(end);
        pos_ = end;
        end_at(MdTag::Heading, end);
        break;
      }
      case MD_BLOCK_CODE: {
        flush_whitespace();
        std::size_t end = pos_;
        if (fence_) {
          // The closing fence, when there is one, is on the line right after the code with nothing
          // but spaces after it. The parser looks for it before it matches the open block quotes,
          // so a fence line with fewer quote markers closes the quote's code too, unless it is
          // indented as far as code.
          std::size_t markers = 0;
          std::size_t indent = 0;
          std::size_t p = line_content(pos_, quote_depth_, markers, indent);
          std::size_t run = run_length(p, fence_, size());
          std::size_t rest = p + run;
          while (at(rest) == ' ') ++rest;
          bool closes = fence_len_ > 0 && run >= fence_len_ && (rest >= size() || is_line_ending(rest));
          if (closes && markers < quote_depth_ && indent >= 4) closes = false;
          if (closes) end = line_end(p + 1);
        }
        pos_ = std::max(pos_, end);
        in_code_block_ = false;
        end_at(MdTag::CodeBlock, end);
        break;
      }
      case MD_BLOCK_HTML:
        in_html_block_ = false;
        end_block(MdTag::HtmlBlock);
        break;
      case MD_BLOCK_P:
        flush_start(std::nullopt);
        end_block(MdTag::Paragraph);
        break;
      case MD_BLOCK_TABLE:
        end_block(MdTag::Table);
        break;
      case MD_BLOCK_THEAD: {
        std::size_t end = line_end(pos_);
        end_at(MdTag::TableHead, end);
        // The delimiter row belongs to no cell.
        pos_ = next_line_end(end);
        in_table_head_ = false;
        break;
      }
      case MD_BLOCK_TR:
        if (!in_table_head_) end_block(MdTag::TableRow);
        break;
      case MD_BLOCK_TH:
      case MD_BLOCK_TD:
        end_at(MdTag::TableCell, pos_);
        break;
    }
    return 0;
  }

  // A block that ends with the line its content ends on.
  void end_block(MdTag tag) {
    pos_ = line_end(pos_);
    end_at(tag, pos_);
  }

  // ---- Spans ----

  struct OpenSpan {
    MD_SPANTYPE type;
    std::size_t start;
    char delimiter;
    std::size_t delimiter_len;
  };

  int enter_span(MD_SPANTYPE type, void* detail) {
    flush_html();
    if (image_depth_ > 0) {
      // An image's description shows as its alt text only.
      if (type == MD_SPAN_IMG) ++image_depth_;
      return 0;
    }
    std::string_view openers;
    switch (type) {
      case MD_SPAN_EM:
      case MD_SPAN_STRONG:
        openers = "*_";
        break;
      case MD_SPAN_DEL:
        openers = "~";
        break;
      case MD_SPAN_A:
        openers = "[<";
        break;
      case MD_SPAN_IMG:
        openers = "!";
        break;
      case MD_SPAN_CODE:
        openers = "`";
        break;
      case MD_SPAN_LATEXMATH:
      case MD_SPAN_LATEXMATH_DISPLAY:
        openers = "$";
        break;
      default:
        return 0;
    }
    std::optional<std::size_t> found = find_delimiter(pos_, openers);
    std::size_t start = found ? *found : pos_;
    char delimiter = found ? src_[start] : '\0';
    std::size_t len = 0;
    if (found) {
      switch (type) {
        case MD_SPAN_EM:
        case MD_SPAN_A:
          len = 1;
          break;
        case MD_SPAN_STRONG:
          len = run_length(start, delimiter, 2);
          break;
        case MD_SPAN_DEL:
          len = run_length(start, delimiter, 2);
          break;
        case MD_SPAN_IMG:
          len = at(start + 1) == '[' ? 2 : 1;
          break;
        case MD_SPAN_CODE:
          len = run_length(start, delimiter, size());
          break;
        case MD_SPAN_LATEXMATH_DISPLAY:
          len = run_length(start, delimiter, 2);
          break;
        default:
          len = 1;
          break;
      }
    }
    spans_.push_back({type, start, delimiter, len});
    pos_ = std::max(pos_, start + len);
    switch (type) {
      case MD_SPAN_CODE:
        pieces_.emplace();
        return 0;
      case MD_SPAN_LATEXMATH:
      case MD_SPAN_LATEXMATH_DISPLAY:
        pieces_.emplace();
        return 0;
      default:
        break;
    }
    MdStart opened;
    switch (type) {
      case MD_SPAN_EM:
        opened.tag = MdTag::Emphasis;
        break;
      case MD_SPAN_STRONG:
        opened.tag = MdTag::Strong;
        break;
      case MD_SPAN_DEL:
        opened.tag = MdTag::Strikethrough;
        break;
      case MD_SPAN_A: {
        const auto* link = static_cast<const MD_SPAN_A_DETAIL*>(detail);
        opened.tag = MdTag::Link;
        opened.texts = std::make_unique<MdStartTexts>();
        opened.texts->url = attribute_text(link->href);
        opened.texts->title = attribute_text(link->title);
        break;
      }
      case MD_SPAN_IMG: {
        const auto* image = static_cast<const MD_SPAN_IMG_DETAIL*>(detail);
        opened.tag = MdTag::Image;
        opened.texts = std::make_unique<MdStartTexts>();
        opened.texts->url = attribute_text(image->src);
        opened.texts->title = attribute_text(image->title);
        image_depth_ = 1;
        break;
      }
      default:
        break;
    }
    flush_start(start);
    emit({std::move(opened), start, start});
    return 0;
  }

  int leave_span(MD_SPANTYPE type, void*) {
    flush_html();
    if (image_depth_ > 0 && !(type == MD_SPAN_IMG && image_depth_ == 1)) {
      if (type == MD_SPAN_IMG) --image_depth_;
      return 0;
    }
    switch (type) {
      case MD_SPAN_EM:
      case MD_SPAN_STRONG:
      case MD_SPAN_DEL:
      case MD_SPAN_A:
      case MD_SPAN_IMG:
      case MD_SPAN_CODE:
      case MD_SPAN_LATEXMATH:
      case MD_SPAN_LATEXMATH_DISPLAY:
        break;
      default:
        return 0;
    }
    if (spans_.empty()) return 0;
    OpenSpan open = spans_.back();
    spans_.pop_back();
    std::size_t end = pos_;
    switch (type) {
      case MD_SPAN_EM:
      case MD_SPAN_STRONG:
      case MD_SPAN_DEL:
      case MD_SPAN_CODE:
      case MD_SPAN_LATEXMATH:
      case MD_SPAN_LATEXMATH_DISPLAY:
        if (open.delimiter) {
          // A closer on a later line only where the span's text went on past a line ending.
          bool may_cross_line = pieces_ && pieces_->ends_off_source;
          if (std::optional<std::size_t> closer = find_closer(pos_, open.delimiter, may_cross_line)) {
            end = *closer + run_length(*closer, open.delimiter, open.delimiter_len);
          }
        }
        break;
      case MD_SPAN_A:
      case MD_SPAN_IMG:
        if (open.delimiter == '<') {
          std::size_t closer = src_.find('>', pos_);
          if (closer != std::string_view::npos) end = closer + 1;
        } else if (std::optional<std::size_t> closer = find_delimiter(pos_, "]")) {
          end = link_tail_end(*closer);
        }
        break;
      default:
        return 0;
    }
    pos_ = std::max(pos_, end);
    switch (type) {
      case MD_SPAN_CODE:
        finish_code_span(open);
        return 0;
      case MD_SPAN_LATEXMATH:
      case MD_SPAN_LATEXMATH_DISPLAY:
        finish_math(open, end, type == MD_SPAN_LATEXMATH_DISPLAY);
        return 0;
      case MD_SPAN_IMG:
        image_depth_ = 0;
        end_at(MdTag::Image, end);
        return 0;
      case MD_SPAN_EM:
        end_at(MdTag::Emphasis, end);
        return 0;
      case MD_SPAN_STRONG:
        end_at(MdTag::Strong, end);
        return 0;
      case MD_SPAN_DEL:
        end_at(MdTag::Strikethrough, end);
        return 0;
      case MD_SPAN_A:
        end_at(MdTag::Link, end);
        return 0;
      default:
        return 0;
    }
  }

  void finish_code_span(const OpenSpan& open) {
    if (!pieces_) return;
    Pieces code = std::move(*pieces_);
    pieces_.reset();
    if (!code.first) return;
    flush_start(open.start);
    std::optional<std::string> shown;
    if (!code.tiles) shown = std::move(code.text);
    emit({MdInlineCode{std::move(shown)}, *code.first, std::max(*code.first, code.last)});
  }

  // A "$" span is math unless it reads as prices: content with a blank at either end, or a
  // closing "$" followed by a digit.
  void finish_math(const OpenSpan& open, std::size_t end, bool display) {
    if (!pieces_) return;
    Pieces math = std::move(*pieces_);
    pieces_.reset();
    bool is_text = false;
    if (!display) {
      const std::string& t = math.text;
      is_text = t.empty() || is_space(t.front()) || is_space(t.back()) || (at(end) >= '0' && at(end) <= '9');
    }
    if (is_text) {
      emit_text(open.start, end);
      return;
    }
    flush_start(open.start);
    emit({MdMath{std::move(math.text), display}, open.start, end});
  }

  // ---- Texts ----

  int text(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size) {
    std::string_view piece(text, size);
    std::optional<std::size_t> offset = offset_of(text, size);
    if (type == MD_TEXT_HTML && image_depth_ == 0) {
      html_piece(piece, offset);
      return 0;
    }
    flush_html();
    if (pieces_ && image_depth_ == 0) {
      pieces_->add(piece, offset);
      if (offset) pos_ = std::max(pos_, *offset + piece.size());
      return 0;
    }
    if (in_code_block_) {
      code_piece(piece, offset);
      return 0;
    }
    switch (type) {
      case MD_TEXT_NULLCHAR: {
        // The parser hands its own replacement character: the NUL it stands for is the next one
        // on the current line.
        std::size_t nul = src_.find('\0', pos_);
        if (nul < find_line_ending(pos_)) {
          emit_text(nul, nul + 1, std::string(kReplacementCharacter));
        } else {
          emit_text(pos_, pos_, std::string(kReplacementCharacter));
        }
        return 0;
      }
      case MD_TEXT_BR:
      case MD_TEXT_SOFTBR:
        if (image_depth_ == 0) line_break(type == MD_TEXT_BR);
        return 0;
      case MD_TEXT_ENTITY:
        if (offset) {
          emit_source_text(*offset, *offset + piece.size(), decode_entity(piece));
        } else {
          emit_text(pos_, pos_, decode_entity(piece));
        }
        return 0;
      default:
        if (offset) {
          emit_source_text(*offset, *offset + piece.size());
        } else {
          emit_text(pos_, pos_, std::string(piece));
        }
        return 0;
    }
  }

  void line_break(bool hard) {
    std::size_t feed = find_line_ending(pos_);
    std::size_t past = past_line_ending(feed);
    std::size_t start = feed;
    if (hard) {
      // The trailing blanks or the backslash that made the break belong to it.
      std::size_t p = pos_;
      while (p < feed && (is_blank(src_[p]) || src_[p] == '\\')) ++p;
      if (p == feed) start = std::min(pos_, feed);
    }
    flush_start(start);
    if (hard) {
      emit({MdHardBreak{}, start, past});
    } else {
      emit({MdSoftBreak{}, start, past});
    }
    pos_ = std::max(pos_, past);
  }

  void html_piece(std::string_view piece, std::optional<std::size_t> offset) {
    bool is_inline = !in_html_block_;
    if (html_ && html_->is_inline != is_inline) flush_html();
    if (!html_) {
      std::size_t start = offset ? *offset : pos_;
      html_ = Fragment{std::string(), start, start, is_inline};
    }
    html_->text += piece;
    if (offset) {
      html_->end = *offset + piece.size();
      pos_ = std::max(pos_, html_->end);
    } else if (piece == "\n" && is_line_ending(pos_)) {
      pos_ = past_line_ending(pos_);
      html_->end = pos_;
    }
    // A block's fragments are its lines, each with its line feed.
    if (!is_inline && !piece.empty() && piece.back() == '\n') flush_html();
  }

  // A line piece of a code block. The parser hands the code's own bytes as pointers into the
  // source, but line feeds and some indentation as bytes of its own: a line feed is placed on the
  // source's when it stands there, and indentation on the blanks just before the next piece.
  void code_piece(std::string_view piece, std::optional<std::size_t> offset) {
    if (offset) {
      std::size_t s = *offset;
      if (whitespace_) {
        std::size_t n = whitespace_->size();
        if (s >= n && s - n >= pos_ && src_.substr(s - n, n) == *whitespace_) {
          whitespace_.reset();
          emit_source_text(s - n, s);
        } else {
          flush_whitespace();
        }
      }
      emit_source_text(s, s + piece.size());
      return;
    }
    bool blanks = !piece.empty() && std::all_of(piece.begin(), piece.end(), is_blank);
    if (blanks) {
      if (!whitespace_) whitespace_.emplace();
      *whitespace_ += piece;
      return;
    }
    flush_whitespace();
    if (piece == "\n" && at(pos_) == '\n') {
      emit_text(pos_, pos_ + 1);
    } else if (piece == "\n" && is_line_ending(pos_)) {
      // A line ending of other bytes shows as a line feed.
      std::size_t end = past_line_ending(pos_);
      emit_text(pos_, end, std::string(piece));
    } else {
      emit_text(pos_, pos_, std::string(piece));
    }
  }

  void flush_whitespace() {
    if (!whitespace_) return;
    std::string shown = std::move(*whitespace_);
    whitespace_.reset();
    emit_text(pos_, pos_, std::move(shown));
  }

  std::string_view src_;
  MdEventSink& sink_;
  std::vector<MdEvent> held_;
  std::size_t pos_ = 0;         // everything before it has been accounted for
  std::size_t parse_base_ = 0;  // where the parser's input starts (after front matter)
  std::string input_;           // the parser's input: the source from parse_base_ on
  struct MarkerLine {
    std::size_t start;
    std::size_t markers;
  };
  mutable std::optional<MarkerLine> short_marker_line_;  // see past_marker_lines
  std::size_t quote_depth_ = 0;
  std::optional<MdStart> pending_start_;
  bool heading_is_atx_ = false;
  std::size_t atx_start_ = 0;
  std::vector<OpenSpan> spans_;
  std::optional<Pieces> pieces_;
  std::optional<Fragment> html_;
  std::optional<std::string> whitespace_;
  int image_depth_ = 0;
  bool in_code_block_ = false;
  bool in_html_block_ = false;
  mutable std::optional<std::unordered_set<std::string>> labels_;  // read on the first reference link
  bool in_table_head_ = false;
  char fence_ = 0;
  std::size_t fence_len_ = 0;
};

}  // namespace

// Two byte searches: find_first_of would compare each byte with its set of two by a call.
std::size_t find_line_break(std::string_view text, std::size_t from) {
  if (from >= text.size()) return std::string_view::npos;
  const char* begin = text.data() + from;
  std::size_t n = text.size() - from;
  const void* feed = std::memchr(begin, '\n', n);
  std::size_t before = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - begin) : n;
  const void* ret = std::memchr(begin, '\r', before);
  if (ret) return from + static_cast<std::size_t>(static_cast<const char*>(ret) - begin);
  return feed ? from + before : std::string_view::npos;
}

void parse_markdown_events(std::string_view source, MdEventSink& sink, std::size_t from) {
  Adapter(source, sink).run(std::min(from, source.size()));
}

}  // namespace headless::rich_text
