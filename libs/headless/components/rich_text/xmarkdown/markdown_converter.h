// The working state of one Markdown conversion (markdown.h): the output list, the rich-text
// length L, the index of the open item of each kind that a later end patches, the list depth and
// the current table's head, row and cell numbers. Starts and texts are handled in markdown.cpp,
// ends in xmarkdown_tag_end.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"
#include "headless/components/rich_text/xmarkdown/markdown_events.h"

namespace headless::rich_text {

template <typename T, typename V>
struct is_alternative : std::false_type {};
template <typename T, typename... Ts>
struct is_alternative<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};
template <typename T, typename V>
inline constexpr bool is_alternative_v = is_alternative<T, V>::value;

// Where a block of the document's top level starts whose first line is whole (ends with a line
// ending): the line's start, and the markup and the rich-text length before the block.
struct TopBlockStart {
  std::size_t line_start = 0;
  std::size_t markup_ix = 0;
  std::size_t rich_text_len = 0;
};

class MarkdownConverter final : public MdEventSink {
 public:
  explicit MarkdownConverter(std::string_view source) : src_(source) {}
  // Converting the source from a line start on that follows whole top-level blocks, whose rich
  // text is `rich_text_len` long.
  MarkdownConverter(std::string_view source, std::size_t rich_text_len) : src_(source), rich_text_len_(rich_text_len) {}

  void reserve(std::size_t items) { out_.reserve(items); }
  void event(const MdEvent& event) override;
  std::vector<RichTextMarkup> take() && { return std::move(out_); }
  std::size_t rich_text_len() const { return rich_text_len_; }
  const std::vector<TopBlockStart>& top_block_starts() const { return top_block_starts_; }

 private:
  void start(const MdStart& start, std::size_t s);
  void note_top_block_start(MdTag tag, std::size_t s);
  void end(const MdEnd& end, std::size_t e);
  // Whether the block that `tag` opens (or closes) gets its tag: see kMaxRichTextDepth.
  bool enter(MdTag tag);
  bool leave(MdTag tag);
  // The end of a block left without its tag: its separator position, as its tag end would add.
  void dropped_end(MdTag tag);
  void text(const MdText& text, std::size_t s, std::size_t e);
  void code_text(std::string_view shown, bool from_source, std::size_t s, std::size_t e);
  void plain_text(std::size_t s, std::size_t e);
  void inline_code(const MdInlineCode& code, std::size_t s, std::size_t e);
  // Widens the open link's source range over s..e.
  void extend_link(std::size_t s, std::size_t e);

  RichTextIx at(std::size_t utf8_ix) const { return {utf8_ix, rich_text_len_}; }
  // The tag or span opener of type T at `open`, when `open` is set and names one.
  template <typename T>
  T* open_item(const std::optional<std::size_t>& open);
  // The same, clearing `open`.
  template <typename T>
  T* take_open(std::optional<std::size_t>& open) {
    T* item = open_item<T>(open);
    open.reset();
    return item;
  }
  void push(RichTextMarkup markup);

  std::string_view src_;
  std::vector<RichTextMarkup> out_;
  std::vector<TopBlockStart> top_block_starts_;
  std::size_t rich_text_len_ = 0;
  std::optional<std::size_t> paragraph_, heading_, list_, blockquote_, emphasis_, strong_, strikethrough_, link_,
      table_, table_head_, table_row_, table_cell_, code_block_;
  std::size_t list_depth_ = 0;
  std::size_t depth_ = 0;    // blocks open with their tags
  std::size_t dropped_ = 0;  // blocks open without them, below the deepest tag
  std::optional<std::size_t> head_number_, row_number_, cell_number_;
  bool in_table_head_ = false;
  MetadataStyle metadata_style_ = MetadataStyle::YamlStyle;
  // The code of the open code block, kept here until the block closes.
  std::string code_;
  bool code_started_ = false;
};

template <typename T>
T* MarkdownConverter::open_item(const std::optional<std::size_t>& open) {
  if (!open || *open >= out_.size()) return nullptr;
  RichTextMarkup& markup = out_[*open];
  if constexpr (is_alternative_v<T, RichTextTag> || is_alternative_v<Boxed<T>, RichTextTag>) {
    if (auto* tag = std::get_if<Tag>(&markup)) return item_if<T>(tag->tag);
  } else {
    if (auto* span = std::get_if<Span>(&markup)) return item_if<T>(span->span);
  }
  return nullptr;
}

}  // namespace headless::rich_text
