/*
 * Builds the settings panel for appearance: titled groups of rows, each pairing a description with
 * a drop-down. `render` reads the current theme and application state, makes the groups through
 * `group`, `row` and `select_of`, and stacks them in one scrollable column. Choices travel back
 * through closures that outlive the render call, so these hold entity handles and a mode by value,
 * not references into the state read here. Theme variant and Velmor UI colour choices are written
 * to the app configuration in this code, while mode and code theme choices are handed to the
 * select components along with their state entities.
 */
#include "vantrel-ai-chat/settings_window/xcomponents/general_section/general_section.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dore/div/div.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/select/select_trigger.h"
#include "vantrel-ui/components/settings_layout/settings_layout.h"
#include "vantrel-ui/syntax_theme_state/syntax_theme_select.h"
#include "vantrel-ui/theme_mode_state/theme_mode_select.h"
#include "velmor-ui/xcomponents/velmor_ui_polychromy_select/velmor_ui_polychromy_select.h"

namespace vantrel_ai_chat::settings_window::general_section {

namespace {

using theme::ThemeMode;
namespace select = vantrel_ui::select;

dore::RelativeLength px(dore::Pixels p) { return dore::RelativeLength::pixels(p.value); }

// The title is already the first child of the returned div, so rows that `render` chains on come
// after it. The title is copied into a string of its own, which means the view need not outlive
// the call.
dore::Div group(std::string_view title, const theme::Theme& theme) {
  dore::Div title_div = dore::div();
  title_div.style().text.font_weight = dore::FontWeight{600};
  // `child` is called on a moved div, so its result has to be assigned back; without the
  // assignment the title would be lost.
  title_div = std::move(title_div).child(dore::SharedString(std::string(title)));
  return vantrel_ui::settings_layout::settings_body_style(dore::div(), theme).child(std::move(title_div));
}

// Lays out one setting: the text takes 0.6 of the width, and the control's div grows over what is
// left, at most 0.4, with the control pushed to its far end. Controls therefore line up on one
// edge whatever the length of their descriptions.
dore::Div row(std::string_view description, dore::AnyElement control, const theme::Theme& theme,
              bool indented = false) {
  dore::Div text = dore::div();
  text.style().text.font_size = dore::FixedLength::rems(0.875f);
  // The minimum equals the width set next, so a wide control cannot squeeze the text below 0.6 of
  // the row.
  text.style().min_size.width = dore::Length::fraction_of(0.6f);
  text.style().size.width = dore::Length::fraction_of(0.6f);
  text = std::move(text).child(dore::SharedString(std::string(description)));
  dore::Div control_div = dore::div().flex();
  control_div.style().flex_grow = 1.0f;
  control_div.style().justify_content = dore::AlignContent::FlexEnd;
  control_div = std::move(control_div).child(std::move(control));
  dore::Div r = vantrel_ui::settings_layout::settings_row_style(dore::div(), theme);
  r.style().flex_direction = dore::FlexDirection::Row;
  r.style().align_items = dore::AlignItems::Center;
  // Set after the shared row style has been applied, so that only the left padding is replaced and
  // the other sides keep what the style gave them.
  if (indented) r.style().padding.left = dore::RelativeLength::rems(1);
  return std::move(r).child(std::move(text)).child(std::move(control_div));
}

// Each select's root has its own id: roots built on one line would share one anchor, and every
// popup would open at the trigger laid out last.
template <typename Content>
dore::AnyElement select_of(dore::ElementId id, dore::SharedString current, Content content) {
  // The id is copied here and moved only into the root below, since trigger and root both need it;
  // moving it at this point would leave the root with a moved-from id.
  select::SelectTrigger trigger = select::SelectTrigger::with_id(id).child(std::move(current));
  trigger.inner().style().min_size.width = dore::Length::rems(12);
  // The popup's content is built by a closure that receives the app when it is called, so it reads
  // the state of that moment, not the state at render time. The result is wrapped in an optional
  // holding a value, so this content is never absent.
  return dore::into_any_element(select::select_popover_root()
                                    .element_id(std::move(id))
                                    .trigger(std::move(trigger))
                                    .content([content = std::move(content)](
                                                 dore::Window&, dore::App& app) { return std::optional(content(app)); },
                                             &select::select_view));
}

dore::SharedString name_of(const dore::SharedString& name) { return name; }

}  // namespace

dore::AnyElement GeneralSection::render(dore::Window&, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  const app::AppState& state = app_state_.read(app);
  // Copies of the entity handles, not references into `state`, because the popup closures below
  // keep them after `render` has returned.
  auto modes = state.theme_mode_state_entity;
  auto syntax_state = state.syntax_theme_state_entity;
  dore::Entity<app::AppState> app_state = app_state_;

  dore::Div appearance =
      group("Appearance", theme)
          .child(row(
              "Choose whether Vantrel AI Chat's appearance should be light or dark, or follow your system's settings.",
              select_of(dore::ElementId::name(dore::SharedString::from_static("app_theme_mode")),
                        dore::SharedString::from_static(vantrel_ui::name(modes.read(app).app_theme_mode)),
                        [modes](dore::App& a) { return vantrel_ui::theme_mode_select(modes, a); }),
              theme));

  // Shared by pointer, so that the content closure can be copied or called again without
  // rebuilding the callback. The inner lambda borrows `variant` and therefore has to run before
  // this callback returns.
  auto on_variant =
      std::make_shared<const vantrel_ui::ThemeVariantChanged>([app_state](theme::ThemeVariant variant, dore::App& a) {
        app::update_app_config(a, app_state.read(a), [&](app::AppConfigState& c) { c.theme_variant = variant; });
      });
  dore::Div theme_group =
      group("Theme", theme)
          .child(row("Choose Vantrel AI Chat's theme.",
                     select_of(dore::ElementId::name(dore::SharedString::from_static("theme_variant")),
                               dore::SharedString::from_static(theme::label(theme.variant)),
                               [on_variant](dore::App& a) { return vantrel_ui::theme_select(on_variant, a); }),
                     theme));
  // Built in either set, shown only under Velmor UI.
  auto polychromy_row = [&](ThemeMode mode) {
    auto on_change = std::make_shared<const velmor_ui::xcomponents::PolychromyChanged>(
        [app_state, mode](const dore::SharedString& name, dore::App& a) {
          app::update_app_config(a, app_state.read(a), [&](app::AppConfigState& c) {
            (mode == ThemeMode::Light ? c.velmor_ui_light_polychromy_name : c.velmor_ui_dark_polychromy_name) = name;
          });
        });
    return row(mode == ThemeMode::Light ? "Choose Velmor UI's light theme." : "Choose Velmor UI's dark theme.",
               velmor_ui::xcomponents::velmor_ui_polychromy_select(mode, std::move(on_change), app), theme, true);
  };
  dore::Div light_row = polychromy_row(ThemeMode::Light);
  dore::Div dark_row = polychromy_row(ThemeMode::Dark);
  // Tests the variant of the theme now in force. Under another variant the two rows are dropped
  // with the end of this call, and the saved names stay as they are.
  if (theme.variant == theme::ThemeVariant::VelmorUI) {
    theme_group = std::move(theme_group).child(std::move(light_row)).child(std::move(dark_row));
  }

  auto code_row = [&](ThemeMode mode) {
    const vantrel_ui::SyntaxThemeState& s = syntax_state.read(app);
    // Takes a copy of the name, so the label moved into the trigger does not depend on the
    // reference `s`.
    dore::SharedString current = name_of(mode == ThemeMode::Dark ? s.dark_theme.name : s.light_theme.name);
    return row(mode == ThemeMode::Light ? "Choose Vantrel AI Chat's code theme in light mode."
                                        : "Choose Vantrel AI Chat's code theme in dark mode.",
               select_of(dore::ElementId::name(dore::SharedString::from_static(
                             mode == ThemeMode::Light ? "syntax_light" : "syntax_dark")),
                         std::move(current),
                         // The kit's list: every code theme, light and dark alike, in either slot.
                         [syntax_state, mode](dore::App& a) {
                           return vantrel_ui::syntax_theme_select(mode, syntax_state, a);
                         }),
               theme);
  };
  dore::Div code_group = group("Code theme", theme).child(code_row(ThemeMode::Light)).child(code_row(ThemeMode::Dark));

  dore::Div column = dore::div().flex_col().id("general");
  column.style().size.width = dore::Length::fraction_of(1.0f);
  // In a column the cross axis is horizontal, so this centres the groups across the full width set
  // above.
  column.style().align_items = dore::AlignItems::Center;
  column.style().padding.top = column.style().padding.bottom = px(theme.spacing[3]);
  column = std::move(column).child(std::move(appearance)).child(std::move(theme_group)).child(std::move(code_group));
  auto panel = vantrel_ui::settings_layout::settings_panel_style(
      headless::sectioned_scroll_area::SectionedScrollArea().leading_element(std::nullopt), theme);
  // The column goes into the scroll area that the styled panel already holds, which keeps the
  // panel's styling around it and lets the three groups scroll together.
  panel.scroll_area = std::move(panel.scroll_area).child(std::move(column));
  return dore::into_any_element(std::move(panel));
}

}  // namespace vantrel_ai_chat::settings_window::general_section
