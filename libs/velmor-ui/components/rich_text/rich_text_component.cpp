/*
 * Holds one markup block as a variant of container, code block, table part or list, collects its
 * children and turns it into an element. Children are appended while the component is being built;
 * rendering then moves the payload out and picks the element by the type it holds.
 */
#include "velmor-ui/components/rich_text/rich_text_component.h"

#include "headless/components/rich_text/rich_text_markup/rich_text_table.h"
#include "vara/panic/panic.h"
#include "velmor-ui/components/rich_text/code_block.h"

namespace velmor_ui::rich_text {
namespace {

// Joins several lambdas into one visitor. A payload type that no lambda accepts fails to compile,
// so adding one means extending both visits below.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

bool is_leaf(ContainerKind kind) {
  return kind == ContainerKind::Image || kind == ContainerKind::Math || kind == ContainerKind::Rule;
}

}  // namespace

void RichTextComponent::append_child(dore::AnyElement child) {
  std::visit(Overloaded{
                 [&](Container& c) {
                   // Leaf kinds drop the child, as code blocks do below, since their content is
                   // complete when built.
                   if (!is_leaf(c.kind)) c.div.children.push_back(std::move(child));
                 },
                 [&](CodeBlockRecord&) {},
                 [&](TableBlock& t) { t.children.push_back(std::move(child)); },
                 [&](ListBlock& l) { l.list.children.push_back(std::move(child)); },
             },
             payload_);
}

// Null for code blocks, table parts and lists, so callers must check.
dore::Div* RichTextComponent::plain_div() {
  auto* container = std::get_if<Container>(&payload_);
  return container ? &container->div : nullptr;
}

dore::AnyElement RichTextComponent::into_any_element() && {
  return dore::into_any_element(RichTextBlock(std::move(*this)));
}

dore::AnyElement RichTextBlock::render(dore::Window&, dore::App& app) {
  // The component is given up by the first render, so a second one panics here.
  if (!component_) vara::panic("default option value must be present");
  RichTextComponent::Payload payload = std::move(component_->payload());
  component_.reset();
  return std::visit(
      Overloaded{
          [&](Container& c) { return dore::into_any_element(std::move(c.div)); },
          [&](CodeBlockRecord& r) {
            return dore::into_any_element(styled_code_block(std::move(r), theme::Theme::global(app)));
          },
          [&](TableBlock& t) {
            // Only cells use the column count and alignment; other parts become rows.
            if (t.part == TablePart::Cell) {
              return dore::into_any_element(headless::rich_text::rich_text_table_cell(t.style, std::move(t.children),
                                                                                      t.column_count, t.alignment));
            }
            return dore::into_any_element(headless::rich_text::rich_text_table_row(t.style, std::move(t.children)));
          },
          [&](ListBlock& l) { return dore::into_any_element(std::move(l.list).into_div()); },
      },
      payload);
}

}  // namespace velmor_ui::rich_text
