#include "velmor-ui/components/rich_text/code_block.h"

#include "dore/app/app.h"
#include "dore/svg/svg_element.h"
#include "headless/components/presets/corner_radius.h"
#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/components/button/button.h"

namespace velmor_ui::rich_text {
namespace {

constexpr std::string_view kCopyIcon = "lucide-icons/copy.svg";

}  // namespace

CodeBlockStyles code_block_styles(const CodeBlockRecord& record, const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  float factor = theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, record.radius.kind);
  // A fully round frame would be infinitely round; the largest finite radius is as round as it gets.
  dore::FixedLength r =
      dore::FixedLength::pixels(headless::presets::bounded_radius(factor, theme.radii[5], std::nullopt).value);
  dore::FixedLength one = dore::FixedLength::pixels(1);
  const dore::RelativeLength s2 = dore::RelativeLength::pixels(theme.spacing[1].value);
  const dore::RelativeLength s4 = dore::RelativeLength::pixels(theme.spacing[3].value);
  const dore::FixedLength small_text = dore::FixedLength::rems(0.875f);

  CodeBlockStyles s;
  s.frame.text.font_size = small_text;
  s.frame.corner_superellipse = 0.5f;
  s.frame.border_widths = {one, one, one, one};
  s.frame.border_color = p.variant_border_color(record.color_variant);
  s.frame.corner_radii = {r, r, r, r};

  s.header.text.font_size = small_text;
  s.header.border_widths.bottom = one;
  s.header.border_color = p.border;
  s.header.padding = {s2, s4, s2, s4};

  s.content.text.font_size = small_text;
  s.content.text.white_space = dore::WhiteSpace::Normal;
  s.content.padding = {s2, s4, s2, s4};
  s.content.background = dore::Background{p.soft_color(record.color_variant)};
  return s;
}

dore::Div copy_header(dore::SharedString code) {
  headless::button::Button record(dore::ElementId::name(dore::SharedString::from_static("Copy")));
  record.settings.size = 1;
  record.settings.variant = headless::button::ButtonVariant::plain(headless::button::UnderlineMode::Never);
  // The icon is sized: an svg element without a size is laid out at zero size and not drawn.
  dore::Svg copy_icon = dore::svg().path(dore::SharedString::from_static(kCopyIcon));
  copy_icon.style().size.width = copy_icon.style().size.height = dore::Length::rems(1);
  record.children.push_back(dore::into_any_element(std::move(copy_icon)));
  dore::StyleRefinement pointer;
  pointer.mouse_cursor = dore::CursorStyle::PointingHand;
  headless::append_step(record.style, std::move(pointer));
  record.inner() = std::move(record.inner()).on_click([code](const dore::ClickEvent&, dore::Window&, dore::App& app) {
    app.write_to_clipboard(dore::ClipboardItem::new_string(std::string(code.view())));
  });

  dore::StyleRefinement row;
  row.display = dore::Display::Flex;
  row.flex_direction = dore::FlexDirection::Row;
  row.align_items = dore::AlignItems::Center;
  row.justify_content = dore::AlignContent::Center;
  return dore::Div(std::move(row)).child(button::Button(std::move(record)));
}

headless::code_block::CodeBlock styled_code_block(CodeBlockRecord record, const theme::Theme& theme) {
  CodeBlockStyles styles = code_block_styles(record, theme);
  headless::code_block::CodeBlock block = std::move(record.block);
  headless::append_step(block.container_style, std::move(styles.frame));
  headless::append_step(block.header_style, std::move(styles.header));
  headless::append_step(block.code_style, std::move(styles.content));
  block.header_extra = dore::into_any_element(copy_header(block.code));
  return block;
}

}  // namespace velmor_ui::rich_text
