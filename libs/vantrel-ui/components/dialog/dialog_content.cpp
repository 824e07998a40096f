/*
 * Builds confirmation dialogs from a shared state, a popover state and a view whose render
 * function is the Brennet panel. The row helpers take a row and a theme, write margin, text size
 * and colour into the row's own style, and hand the row back. `confirmation_body` puts a title, a
 * question and the buttons together from those helpers. The theme is read when a row is built, so
 * a change of set shows once the body is built again.
 */
#include "vantrel-ui/components/dialog/dialog_content.h"

#include <utility>

#include "brennet/components/dialog/dialog_content.h"
#include "brennet/components/section/section_styles.h"
#include "dore/span/span.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/popover/close_buttons.h"

namespace vantrel_ui::dialog {

namespace {

// `step` counts from 0, one below the text size the header names: step 1 is size 2 (14 / 20) and
// step 4 is size 5 (20 / 28).
void text_size(dore::StyleRefinement& style, std::size_t step, const theme::Theme& theme) {
  style.text.font_size = dore::FixedLength::pixels(theme.font_sizes[step].value);
  style.text.line_height = dore::RelativeLength::pixels(theme.line_heights[step].value);
}

dore::Hsla section_text_color(const theme::Theme& theme) {
  return button::draws_velmor_ui(theme) ? theme.color_theme().muted_scale.solid.step(12)
                                        : theme.palette.gray_scale().steps.step(12);
}

}  // namespace

std::shared_ptr<DialogContentState> dialog_content_state() { return std::make_shared<DialogContentState>(); }

dore::Entity<DialogContent> create_dialog_content(std::shared_ptr<DialogContentState> state, dore::App& app) {
  return DialogContent::create(std::move(state), headless::popover::PopoverContentState::create(app), app);
}

dore::AnyElement dialog_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  return brennet::dialog::dialog_content(entity, window, app);
}

dore::AnyView dialog_view(const dore::Entity<DialogContent>& entity) {
  // Keeps the type-erased entity and pairs it with `dialog_content` as the function that draws it.
  return dore::AnyView(dore::AnyView::from(entity).entity(), &dialog_content);
}

DialogPopoverRoot dialog_popover_root(vara::SourceLocation at) { return DialogPopoverRoot::new_center(at); }

dore::Div dialog_section(dore::Div row, const theme::Theme& theme) {
  dore::StyleRefinement& style = row.style();
  // Of the margins just the bottom one is written, so a top margin the caller set stays as it was.
  style.margin.bottom = dore::Length::pixels(theme.spacing[3].value);
  text_size(style, 1, theme);
  style.text.color = section_text_color(theme);
  return row;
}

dore::Div dialog_top_section(dore::Div row, const theme::Theme& theme) {
  // Brennet has its own title row style, so the lines below serve Velmor UI alone.
  if (!button::draws_velmor_ui(theme)) return brennet::section::dialog_top_section(std::move(row), theme);
  dore::StyleRefinement& style = row.style();
  style.margin.bottom = dore::Length::pixels(theme.spacing[2].value);
  text_size(style, 4, theme);
  style.text.font_weight = dore::FontWeight::bold();
  style.text.color = section_text_color(theme);
  return row;
}

dore::AnyElement confirmation_body(dore::SharedString title, dore::SharedString question, button::Button confirm,
                                   headless::popover::SharedPopoverContentState popover, const theme::Theme& theme) {
  dore::Div actions = dore::div().id("DialogActions").flex();
  actions.style().flex_direction = dore::FlexDirection::Row;
  actions.style().justify_content = dore::AlignContent::End;
  actions.style().gap.width = actions.style().gap.height = dore::RelativeLength::pixels(theme.spacing[1].value);
  // Children are laid out in the order they are added, which puts "Cancel" to the left of
  // `confirm`. `popover` is moved away here and must not be used afterwards.
  actions = std::move(actions).child(popover::cancel_button(std::move(popover))).child(std::move(confirm));
  dore::Div column = dore::div().flex_col();
  return dore::into_any_element(
      std::move(column)
          .child(dialog_top_section(dore::div().id("DialogTitle").child(dore::Span(std::move(title))), theme))
          .child(dialog_section(dore::div().child(dore::Span(std::move(question))), theme))
          .child(std::move(actions)));
}

}  // namespace vantrel_ui::dialog
