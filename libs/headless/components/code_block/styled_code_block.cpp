#include "headless/components/code_block/styled_code_block.h"

#include <string>
#include <utility>

#include "dore/app/app.h"
#include "headless/components/xhelper/style_list.h"

namespace headless::code_block {

CodeBlockStyles code_block_geometry(const theme::Theme& theme) {
  const dore::RelativeLength s2 = dore::RelativeLength::pixels(theme.spacing[1].value);
  const dore::RelativeLength s4 = dore::RelativeLength::pixels(theme.spacing[3].value);
  const dore::FixedLength small_text = dore::FixedLength::rems(0.875f);
  CodeBlockStyles s;
  s.frame.text.font_size = small_text;
  s.header.text.font_size = small_text;
  s.header.padding = {s2, s4, s2, s4};
  s.content.text.font_size = small_text;
  s.content.text.white_space = dore::WhiteSpace::Normal;
  s.content.padding = {s2, s4, s2, s4};
  return s;
}

dore::Div copy_header(dore::SharedString code, const CopyButtonLook& look) {
  button::Button record(dore::ElementId::name(dore::SharedString::from_static("Copy")));
  record.settings.size = 0;
  record.settings.variant = button::ButtonVariant::plain(button::UnderlineMode::Never);
  // The icon is sized: an svg element without a size is laid out at zero size and not drawn.
  dore::Svg icon = look.icon();
  icon.style().size.width = icon.style().size.height = dore::Length::rems(1);
  record.children.push_back(dore::into_any_element(std::move(icon)));
  dore::StyleRefinement pointer;
  pointer.mouse_cursor = dore::CursorStyle::PointingHand;
  append_step(record.style, std::move(pointer));
  record.inner() = std::move(record.inner()).on_click([code](const dore::ClickEvent&, dore::Window&, dore::App& app) {
    app.write_to_clipboard(dore::ClipboardItem::new_string(std::string(code.view())));
  });

  dore::StyleRefinement row;
  row.display = dore::Display::Flex;
  row.flex_direction = dore::FlexDirection::Row;
  row.align_items = dore::AlignItems::Center;
  row.justify_content = dore::AlignContent::Center;
  return dore::Div(std::move(row)).child(look.button(std::move(record)));
}

CodeBlock styled_code_block(CodeBlock block, CodeBlockStyles styles, const CopyButtonLook& look) {
  append_step(block.container_style, std::move(styles.frame));
  append_step(block.header_style, std::move(styles.header));
  append_step(block.code_style, std::move(styles.content));
  block.header_extra = dore::into_any_element(copy_header(block.code, look));
  return block;
}

}  // namespace headless::code_block
