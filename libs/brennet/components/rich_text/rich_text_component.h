// RichTextComponent: the Brennet blocks of a rich text, one value per block that the rich-text
// element builds with the Brennet builders (rich_text_builders.h) and turns into an element when
// the block ends. Typography blocks (blockquote, heading, text) carry a typography record that is
// drawn from the Theme when the block lays out; a code block carries the unstyled code block with
// its frame settings and is drawn framed, with a "Copy" button in its header; table blocks carry
// their block style; the other kinds are containers drawn as they are.
//
// Children appended to a block go to its content, except for the leaf kinds (image, math, rule),
// which drop them: an image's alt text and a formula's source are not shown beside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "brennet/components/typography/typography.h"
#include "dore/div/div.h"
#include "dore/element/any_element.h"
#include "dore/style/style.h"
#include "headless/components/code_block/code_block.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"
#include "headless/components/typography/list.h"
#include "headless/components/xhelper/component.h"
#include "theme/theme/theme.h"

namespace brennet::rich_text {

// Blockquote, Heading and Text.
struct Typography {
  // Applied after the typography (Heading and Text).
  dore::StyleRefinement style;
  std::vector<dore::AnyElement> children;
  // true: white space normal; false: no wrap; none: not set.
  std::optional<bool> wrap;
  std::uint8_t weight = typography::kNoFontWeight;
  std::uint8_t size = typography::kNoTextSize;
  // The scale of the text colour; None is the primary accent.
  theme::AccentColor accent = theme::AccentColor::None;
  std::uint8_t level = 0;  // Heading only: 1 to 6
};

struct CodeBlockRecord {
  headless::code_block::CodeBlock block;
  theme::Radius radius = theme::Radius::of(theme::RadiusKind::Theme);
  theme::ColorVariant color_variant = theme::ColorVariant::Muted;
  // The scale of the frame colours; None is color_variant's.
  theme::AccentColor accent = theme::AccentColor::None;
  // The scale of the text colour; None is the primary accent.
  theme::AccentColor text_accent = theme::AccentColor::None;
};

enum class TablePart : std::uint8_t { Table, Head, Row, Cell };

struct TableBlock {
  TablePart part = TablePart::Table;
  dore::StyleRefinement style;
  // Cells: the column's alignment (none beyond the table's alignments) and the column count.
  std::optional<headless::rich_text::ColumnAlignment> alignment;
  std::size_t column_count = 0;
  std::vector<dore::AnyElement> children;
};

enum class ContainerKind : std::uint8_t { Root, Div, Image, Math, Rule };

// A Markdown list: its items, each drawn after its bullet or number (the typography list).
struct ListBlock {
  headless::typography::List list;
};

struct Container {
  ContainerKind kind = ContainerKind::Div;
  dore::Div div;
};

class RichTextComponent {
 public:
  enum class TypographyKind : std::uint8_t { Blockquote, Heading, Text };
  struct TypographyBlock {
    TypographyKind kind;
    Typography record;
  };
  using Payload = std::variant<Container, TypographyBlock, CodeBlockRecord, TableBlock, ListBlock>;

  explicit RichTextComponent(Payload payload) : payload_(std::move(payload)) {}

  static RichTextComponent root(dore::Div container) {
    return RichTextComponent(Container{ContainerKind::Root, std::move(container)});
  }
  static RichTextComponent container(ContainerKind kind, dore::Div div) {
    return RichTextComponent(Container{kind, std::move(div)});
  }
  static RichTextComponent typography(TypographyKind kind, Typography record) {
    return RichTextComponent(TypographyBlock{kind, std::move(record)});
  }

  void append_child(dore::AnyElement child);
  // The container of Root, Image, Math and Rule; null for the other kinds.
  dore::Div* plain_div();
  dore::AnyElement into_any_element() &&;

  const Payload& payload() const { return payload_; }
  Payload& payload() { return payload_; }

 private:
  Payload payload_;
};

// The element a block lays out as: it reads the Theme and the window's rem size when it renders.
class RichTextBlock : public headless::Component<RichTextBlock> {
 public:
  static constexpr std::string_view kTypeName =
      "brennet::components::rich_text::rich_text_component::rich_text_component::RichTextComponent";

  explicit RichTextBlock(RichTextComponent component) : component_(std::move(component)) {}
  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  std::optional<RichTextComponent> component_;
};

// Heading and Text: wrap, weight, accent colour and size, then the record's own style over them.
dore::StyleRefinement typography_style(const Typography& record, const theme::Theme& theme);
// Blockquote: accent colour, wrap, weight and size, and a left border of alpha step 6 of the
// accent's primary scale, max(spacing step 1, 0.25 rem) wide, with max(spacing step 3, 0.5 rem)
// of left padding, at most spacing step 5.
dore::StyleRefinement blockquote_style(const Typography& record, const theme::Theme& theme, dore::Pixels rem_size);

}  // namespace brennet::rich_text
