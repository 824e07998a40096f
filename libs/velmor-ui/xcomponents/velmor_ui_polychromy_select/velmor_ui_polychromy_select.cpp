/*
 * Builds the select of one mode's colour theme and carries out a choice made in it. The trigger
 * and the list are both derived from the Theme: current_polychromy gives the trigger its name and
 * the list its selected entry, and build_content turns polychromies_of into items. An item carries
 * only its position within the mode, which choose_polychromy looks up again in the Theme when the
 * item is picked. Positions therefore hold only as long as the list of colour themes keeps its
 * order.
 */
#include "velmor-ui/xcomponents/velmor_ui_polychromy_select/velmor_ui_polychromy_select.h"

#include <utility>

#include "dore/interactivity/tab_stop.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/select/select_content.h"
#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/components/select/select_content.h"
#include "velmor-ui/components/select/select_item.h"
#include "velmor-ui/components/select/select_trigger.h"
#include "xlog/log/log.h"

namespace velmor_ui::xcomponents {

namespace {

using Content = headless::select::SelectContent<select::SelectItem>;

std::string_view mode_name(theme::ThemeMode mode) { return mode == theme::ThemeMode::Dark ? "Dark" : "Light"; }

const theme::VelmorUIPolychromy& slot_of(const theme::Theme& theme, theme::ThemeMode mode) {
  return mode == theme::ThemeMode::Dark ? theme.dark_color_theme : theme.light_color_theme;
}

// The item handlers share ownership of on_change, so the callback outlives the frame that built
// the select.
std::optional<dore::Entity<Content>> build_content(theme::ThemeMode mode, std::optional<std::size_t> current,
                                                   const std::shared_ptr<const PolychromyChanged>& on_change,
                                                   dore::App& app) {
  auto state = headless::select::select_content_state<select::SelectItem>();
  state->presentation.second_flag = false;  // the soft highlight
  state->presentation.first_flag = false;
  state->presentation.color_variant = theme::ColorVariant::Primary;
  state->selected_ix = current;
  std::vector<const theme::VelmorUIPolychromy*> offered = polychromies_of(theme::Theme::global(app), mode);
  for (std::size_t position = 0; position < offered.size(); ++position) {
    // The handler keeps the position and not the pointer, which would dangle if the Theme's list
    // were rebuilt while the popover is open.
    state->items.push_back(select::SelectItem::labelled(
        offered[position]->name, [mode, position, on_change](dore::Window&, dore::App& app) {
          // A null on_change becomes an empty function, which choose_polychromy skips.
          choose_polychromy(mode, position, on_change ? *on_change : PolychromyChanged(), app);
        }));
  }
  return Content::create(std::move(state), headless::popover::PopoverContentState::create(app), app);
}

}  // namespace

// The pointers lead into theme.color_themes: they are valid only while that Theme lives and its
// list is not changed, so use them at once and do not store them.
std::vector<const theme::VelmorUIPolychromy*> polychromies_of(const theme::Theme& theme, theme::ThemeMode mode) {
  std::vector<const theme::VelmorUIPolychromy*> offered;
  for (const theme::VelmorUIPolychromy& p : theme.color_themes) {
    if (p.theme_mode == mode) offered.push_back(&p);
  }
  return offered;
}

// Matches by name because the slot holds a copy, not a reference into the list. The position
// counts only entries of this mode: in a list of dark, light, dark, the last entry has position 1
// for Dark. The first match wins when names repeat.
PolychromyChoice current_polychromy(const theme::Theme& theme, theme::ThemeMode mode) {
  PolychromyChoice choice{slot_of(theme, mode).name, std::nullopt};
  std::vector<const theme::VelmorUIPolychromy*> offered = polychromies_of(theme, mode);
  for (std::size_t position = 0; position < offered.size(); ++position) {
    if (offered[position]->name.view() == choice.name.view()) {
      choice.position = position;
      break;
    }
  }
  return choice;
}

// The inner block ends the use of the mutable Theme before on_change runs, since the callback gets
// the app and may reach the Theme itself. With ten light colour themes, position 10 fails the
// range check: no slot changes and on_change is not called.
void choose_polychromy(theme::ThemeMode mode, std::size_t position, const PolychromyChanged& on_change,
                       dore::App& app) {
  std::optional<dore::SharedString> chosen;
  {
    theme::Theme& theme = app.global_mut<theme::Theme>();
    std::vector<const theme::VelmorUIPolychromy*> offered = polychromies_of(theme, mode);
    if (position < offered.size()) {
      // A copy first: the slot is replaced while the list entry is still read.
      theme::VelmorUIPolychromy copy = *offered[position];
      chosen = copy.name;
      XLOG_DEBUG(kPolychromySelectTarget, "velmor_ui_polychromy_name={}", copy.name.view());
      XLOG_DEBUG(kPolychromySelectTarget, "theme_mode={}", mode_name(mode));
      theme.set_color_theme(mode, copy);
    }
  }
  if (chosen && on_change) on_change(*chosen, app);
  // Outside the check above, so a position out of range still redraws. Deferring lets the current
  // update finish before the windows are refreshed.
  app.defer([](dore::App& app) { app.refresh_windows(); });
}

dore::AnyElement velmor_ui_polychromy_select(theme::ThemeMode mode, std::shared_ptr<const PolychromyChanged> on_change,
                                             dore::App& app) {
  PolychromyChoice choice = current_polychromy(theme::Theme::global(app), mode);
  headless::button::Button record(dore::ElementId::code_location());
  record.settings.color_variant = theme::ColorVariant::Primary;
  record.settings.variant = headless::button::ButtonVariant::Soft;
  record.children.push_back(dore::into_any_element(choice.name));
  dore::set_tab_stop(record.inner().interactivity, 0);
  dore::StyleRefinement full_width;
  full_width.size.width = dore::Length::fraction_of(1.0f);
  full_width.justify_content = dore::AlignContent::Start;
  select::SelectTrigger trigger = select::SelectTrigger(std::move(record)).refine(std::move(full_width));
  // One id per mode: the light and the dark select are built by this one line.
  dore::ElementId id = dore::ElementId::name(
      dore::SharedString(std::string(kPolychromySelectTarget) + "::" + std::string(mode_name(mode))));
  // The selected position is captured by value when the select is built, while the items are made
  // from the Theme when the content is built.
  return dore::into_any_element(
      headless::popover::PopoverRoot<Content>::new_component()
          .element_id(std::move(id))
          .trigger(std::move(trigger))
          .content([mode, current = choice.position, on_change](
                       dore::Window&, dore::App& app) { return build_content(mode, current, on_change, app); },
                   &select::select_view<select::SelectItem>));
}

}  // namespace velmor_ui::xcomponents
