// The Markdown parser as a stream of events with source ranges. The parser underneath reports
// blocks, spans and texts through callbacks, with pointers into the source for most texts but no
// positions for blocks, spans or breaks; this adapter finds those by scanning the source around
// what it knows (text pointers, delimiter characters, line ends) and yields one event per
// element start and end, text run, break, rule, task box, formula and HTML fragment.
//
// What the events carry:
// - Start: the element's first source byte (a paragraph starts at its first content, a block
//   quote at its ">", a list item at its marker, an emphasis at its delimiter); End: one past its
//   last byte, line feed included for blocks that end a line.
// - Text: exact source ranges; a run whose shown bytes are not the source's (a decoded entity, a
//   replaced NUL, a line piece of code the parser synthesised) carries its bytes, placed at its
//   source bytes when they are known, else at an empty range.
// - Inline code: its content range without the backticks, with its bytes when its pieces do not
//   tile the source (a code span over a line break).
// - A "$" span whose content starts or ends with a blank, or whose closing "$" is followed by a
//   digit, is not math but text: a price such as "$5 and $10" stays prose.
// - Raw HTML: one fragment per block line, keeping its line feed; inline HTML pieces that follow
//   each other are one fragment.
// - A description of an image yields only its texts (the last one is the image's alt text).
// - Front matter fenced by "---" (closed by "---" or "...") or by "+++" at the very start becomes
//   a metadata block holding one text.
//
// The parser has no footnotes, definition lists, heading attributes or alerts: those stay
// literal text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

enum class MdTag : std::uint8_t {
  Paragraph,
  Heading,
  BlockQuote,
  CodeBlock,
  HtmlBlock,
  List,
  Item,
  Table,
  TableHead,
  TableRow,
  TableCell,
  Emphasis,
  Strong,
  Strikethrough,
  Link,
  Image,
  MetadataBlock,
};

// The texts of the few starts that carry any, apart: events are moved about one by one, and most
// are small.
struct MdStartTexts {
  // Code blocks: the info string of a fenced block (maybe empty); none for indented code.
  std::optional<std::string> info;
  // Links and images: the destination and the title (empty when none).
  std::string url;
  std::string title;
};

struct MdStart {
  MdTag tag = MdTag::Paragraph;
  std::uint8_t heading_level = 0;
  // Table cells: the column's alignment.
  ColumnAlignment alignment = ColumnAlignment::None;
  MetadataStyle metadata = MetadataStyle::YamlStyle;
  // Ordered lists: the first number.
  std::optional<std::uint64_t> list_start;
  // Code blocks, links and images; none for other starts.
  std::unique_ptr<MdStartTexts> texts;
};
struct MdEnd {
  MdTag tag = MdTag::Paragraph;
};
struct MdText {
  std::optional<std::string> shown;
};
struct MdInlineCode {
  std::optional<std::string> shown;
};
struct MdMath {
  std::string math;
  bool display = false;
};
struct MdHtml {
  std::string html;
  bool is_inline = false;
};
struct MdSoftBreak {};
struct MdHardBreak {};
struct MdRule {};
struct MdTaskListMarker {
  bool checked = false;
};

struct MdEvent {
  std::variant<MdStart, MdEnd, MdText, MdInlineCode, MdMath, MdHtml, MdSoftBreak, MdHardBreak, MdRule,
               MdTaskListMarker>
      kind;
  std::size_t start = 0;
  std::size_t end = 0;
};

class MdEventSink {
 public:
  virtual ~MdEventSink() = default;
  virtual void event(const MdEvent& event) = 0;
};

// Parses `source` with tables, strikethrough, task lists and math, and yields its events in
// document order. Every range lies inside the source, on character boundaries.
//
// With `from` set, only the source from that line start on is parsed, as a document of its own
// whose offsets are the whole source's: the rest of a text whose top-level blocks before `from`
// are converted already (markdown_stream.h).
void parse_markdown_events(std::string_view source, MdEventSink& sink, std::size_t from = 0);

// The first "\r" or "\n" of `text` at or after `from`; npos when there is none.
std::size_t find_line_break(std::string_view text, std::size_t from);

}  // namespace headless::rich_text
