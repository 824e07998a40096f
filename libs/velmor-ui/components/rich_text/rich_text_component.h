// RichTextComponent: the Velmor UI blocks of a rich text, one value per block that the rich-text
// element builds with the Velmor UI builders (rich_text_builders.h) and turns into an element
// when the block ends. Velmor UI has no typography of its own: its blockquotes, headings and
// paragraphs are containers that the builders styled. A code block carries the unstyled code
// block with its frame settings and is drawn framed from the active colour theme, with a "Copy"
// button in its header; table rows and cells carry their block style.
//
// Children appended to a block go to its content, except for the leaf kinds (image, math, rule)
// and code blocks, which drop them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "dore/div/div.h"
#include "dore/element/any_element.h"
#include "dore/style/style.h"
#include "headless/components/code_block/code_block.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"
#include "headless/components/typography/list.h"
#include "headless/components/xhelper/component.h"
#include "theme/theme/theme.h"

namespace velmor_ui::rich_text {

struct CodeBlockRecord {
  headless::code_block::CodeBlock block;
  // Its kind sets the factor of radius step 6; a custom length is not used.
  theme::Radius radius = theme::Radius::of(theme::RadiusKind::Theme);
  theme::ColorVariant color_variant = theme::ColorVariant::Muted;
};

enum class TablePart : std::uint8_t { Row, Cell };

struct TableBlock {
  TablePart part = TablePart::Row;
  dore::StyleRefinement style;
  // Cells: the column's alignment (none beyond the table's alignments) and the column count.
  std::optional<headless::rich_text::ColumnAlignment> alignment;
  std::size_t column_count = 0;
  std::vector<dore::AnyElement> children;
};

enum class ContainerKind : std::uint8_t { Root, Blockquote, Heading, Text, Div, Image, Math, Rule };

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
  using Payload = std::variant<Container, CodeBlockRecord, TableBlock, ListBlock>;

  explicit RichTextComponent(Payload payload) : payload_(std::move(payload)) {}

  static RichTextComponent root(dore::Div container) {
    return RichTextComponent(Container{ContainerKind::Root, std::move(container)});
  }
  static RichTextComponent container(ContainerKind kind, dore::Div div) {
    return RichTextComponent(Container{kind, std::move(div)});
  }

  void append_child(dore::AnyElement child);
  // The container of every container kind; null for code blocks and table parts.
  dore::Div* plain_div();
  dore::AnyElement into_any_element() &&;

  const Payload& payload() const { return payload_; }
  Payload& payload() { return payload_; }

 private:
  Payload payload_;
};

// The element a block lays out as: it reads the Theme when it renders.
class RichTextBlock : public headless::Component<RichTextBlock> {
 public:
  static constexpr std::string_view kTypeName =
      "velmor_ui::components::rich_text::rich_text_component::rich_text_component::RichTextComponent";

  explicit RichTextBlock(RichTextComponent component) : component_(std::move(component)) {}
  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  std::optional<RichTextComponent> component_;
};

}  // namespace velmor_ui::rich_text
