// What the rich-text element asks of the component type C it builds a rich text's blocks from
// (a styled set's tagged union of blocks), and the builders through which the caller decides
// which component each markup item becomes.
//
// A component type C provides:
//   static C root(dore::Div container);      the Root kind: the bottom of the component stack
//   void append_child(dore::AnyElement child); each kind keeps or drops its children
//   dore::Div* plain_div();                   the container of the kinds that carry a plain Div
//                                             (Root, Image, the leaf containers), else null
//   dore::AnyElement into_any_element() &&;
//
// Builders: `root` is always called (RichText sets a default); every other builder may be left
// empty, and its markup then builds no component: its text flows into the enclosing component.
// Container builders' components receive children until their end; leaf builders' are appended at
// once; span-style builders style the text of their span; `inline_math` is placed in the text.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>

#include "dore/app/app.h"
#include "dore/div/div.h"
#include "dore/element/any_element.h"
#include "dore/text_style/text_style.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

template <typename C>
concept RichTextComponent = std::move_constructible<C> && requires(C& component, dore::AnyElement child) {
  { C::root(dore::Div{}) } -> std::same_as<C>;
  component.append_child(std::move(child));
  { component.plain_div() } -> std::same_as<dore::Div*>;
  { std::move(component).into_any_element() } -> std::same_as<dore::AnyElement>;
};

template <typename C>
struct RichTextBuilders {
  template <typename... Args>
  using Builder = std::function<C(Args..., dore::App&)>;
  template <typename... Args>
  using StyleBuilder = std::function<dore::TextStyleRefinement(Args..., dore::App&)>;

  Builder<> root;
  Builder<> paragraph;
  Builder<std::uint8_t> heading;  // the level, 1 to 6
  Builder<> blockquote;
  // The code as shown (without its last line feed) and the block's tag, whose span layout the
  // component's code block lays the code out into.
  Builder<SharedString, const CodeBlockTag&> code_block;
  Builder<const ListTag&> list;
  Builder<> list_item;
  Builder<const TableTag&> table;
  Builder<> table_head;
  // The row or cell, and the table it is in (an empty table outside one).
  Builder<const TableRowTag&, const TableTag&> table_row;
  Builder<const TableCellTag&, const TableTag&> table_cell;
  Builder<const DivTag&> div;
  Builder<const RichTextMarkup&> image;  // the whole item, an Image tag
  std::function<C(const VideoTag&, dore::Window&, dore::App&)> video;
  Builder<const EmbedTag&> embed;
  Builder<> rule;
  // A task-list item's check box, ticked or not; placed in the item's text before its words.
  Builder<bool> task_list_marker;
  Builder<SharedString> display_math;
  Builder<SharedString> inline_math;
  StyleBuilder<SharedString> code_span_style;  // the span's text
  StyleBuilder<> emphasis_style;
  StyleBuilder<> strong_style;
  StyleBuilder<> strikethrough_style;
  StyleBuilder<> link_style;
};

}  // namespace headless::rich_text
