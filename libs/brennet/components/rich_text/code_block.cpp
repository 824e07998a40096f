/*
 * Turns a code block record into a framed block in two steps. code_block_styles resolves the
 * record's colours and radius against the theme into one style per part, then styled_code_block
 * passes those styles, the record's block and the copy button look to the headless function of the
 * same name.
 */
#include "brennet/components/rich_text/code_block.h"

#include "brennet/components/button/button.h"
#include "brennet/components/icon/icon.h"
#include "brennet/components/typography/typography.h"
#include "headless/components/presets/corner_radius.h"

namespace brennet::rich_text {

namespace {

// The headless header builds its copy button through these two callbacks, so it needs no knowledge
// of Brennet's icon and button.
const headless::code_block::CopyButtonLook kCopyButton{
    [] { return icon::radix_icon("Copy"); },
    [](headless::button::Button record) { return dore::into_any_element(button::Button(std::move(record))); },
};

}  // namespace

CodeBlockStyles code_block_styles(const CodeBlockRecord& record, const theme::Theme& theme) {
  const theme::PaletteScale& c = theme.palette.variant_scale(record.accent, record.color_variant);
  // A fully round frame would be infinitely round; the largest finite radius is as round as it gets.
  dore::FixedLength r =
      dore::FixedLength::pixels(headless::presets::bounded_radius(theme.resolve_length_b(record.radius).value).value);

  // The shared geometry has to come first: the lines below overwrite single fields and leave its
  // other values standing.
  CodeBlockStyles s = headless::code_block::code_block_geometry(theme);
  s.frame = typography::text_color_style(std::move(s.frame), record.text_accent, theme);
  s.frame.corner_radii = {r, r, r, r};
  // Drawn as a shadow, the ring adds no border width to the frame.
  s.frame.box_shadow = std::vector<dore::BoxShadow>{
      dore::BoxShadow{dore::px(0), c.alpha_steps.step(5), true, {dore::px(0), dore::px(0)}, dore::px(1)}};

  s.header.border_widths.bottom = dore::FixedLength::pixels(1);
  s.header.border_color = c.alpha_steps.step(5);
  // Header and content repeat the frame's radius on their outer corners, so their own boxes follow
  // its curve.
  s.header.corner_radii.top_left = r;
  s.header.corner_radii.top_right = r;

  s.content.corner_radii.bottom_right = r;
  s.content.corner_radii.bottom_left = r;
  s.content.background = dore::Background{c.alpha_steps.step(2)};
  return s;
}

headless::code_block::CodeBlock styled_code_block(CodeBlockRecord record, const theme::Theme& theme) {
  // The styles read the whole record, so they are computed before its block is moved out.
  CodeBlockStyles styles = code_block_styles(record, theme);
  return headless::code_block::styled_code_block(std::move(record.block), std::move(styles), kCopyButton);
}

}  // namespace brennet::rich_text
