/*
 * Frames the shared code block in this library's look: the theme and the record's variant and
 * radius give the styles, and the shared builder puts them on the block together with the copy
 * button.
 */
#include "velmor-ui/components/rich_text/code_block.h"

#include "headless/components/presets/corner_radius.h"
#include "velmor-ui/components/button/button.h"

namespace velmor_ui::rich_text {

namespace {

// Two captureless functions that the shared code calls back: one makes the icon, the other turns
// its button record into this library's button.
const headless::code_block::CopyButtonLook kCopyButton{
    [] { return dore::svg().path(dore::SharedString::from_static("lucide-icons/copy.svg")); },
    [](headless::button::Button record) { return dore::into_any_element(button::Button(std::move(record))); },
};

}  // namespace

CodeBlockStyles code_block_styles(const CodeBlockRecord& record, const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  float factor = theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, record.radius.kind);
  // A fully round frame would be infinitely round; the largest finite radius is as round as it gets.
  dore::FixedLength r =
      dore::FixedLength::pixels(headless::presets::bounded_radius(factor, theme.radii[5], std::nullopt).value);
  dore::FixedLength one = dore::FixedLength::pixels(1);

  // The shared geometry fills the whole struct first; the fields below are then laid over it.
  CodeBlockStyles s = headless::code_block::code_block_geometry(theme);
  s.frame.corner_superellipse = 0.5f;
  s.frame.border_widths = {one, one, one, one};
  s.frame.border_color = p.variant_border_color(record.color_variant);
  s.frame.corner_radii = {r, r, r, r};

  s.header.border_widths.bottom = one;
  s.header.border_color = p.border;

  s.content.background = dore::Background{p.soft_color(record.color_variant)};
  return s;
}

headless::code_block::CodeBlock styled_code_block(CodeBlockRecord record, const theme::Theme& theme) {
  // Worked out before the block is moved out of the record.
  CodeBlockStyles styles = code_block_styles(record, theme);
  return headless::code_block::styled_code_block(std::move(record.block), std::move(styles), kCopyButton);
}

}  // namespace velmor_ui::rich_text
