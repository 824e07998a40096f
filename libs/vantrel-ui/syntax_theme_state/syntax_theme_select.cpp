/*
 * Builds the select for one theme slot and applies the choice made in it. The trigger reads the
 * slot's theme when the root is built, while the popup's rows come from the state when the content
 * callback runs. A row keeps only the slot, the theme's name and the state's handle, and the name
 * is looked up again on the click, so a list that changed in between is handled there.
 */
#include "vantrel-ui/syntax_theme_state/syntax_theme_select.h"

#include <cstddef>
#include <optional>

#include "vantrel-ui/components/select/select_trigger.h"
#include "xlog/log/log.h"

namespace vantrel_ui {

namespace {

constexpr std::string_view kTarget = "vantrel_ui::xsyntax::syntax_theme_select::select_item";

// A mode other than Dark means the light slot.
const syntax::SyntaxTheme& slot_theme(const SyntaxThemeState& s, theme::ThemeMode slot) {
  return slot == theme::ThemeMode::Dark ? s.dark_theme : s.light_theme;
}

// Names need not be unique and the first match wins: in Paper, Ink, Ink, Dusk the name Ink gives
// 1, so the entry at 2 is not reached by name.
std::optional<std::size_t> position_of(const SyntaxThemeState& s, const dore::SharedString& name) {
  for (std::size_t n = 0; n < s.themes.size(); ++n) {
    if (s.themes[n].name == name) return n;
  }
  return std::nullopt;
}

// Part of the select's element id as well as of the log line, so other words here would change the
// ids.
std::string_view slot_name(theme::ThemeMode slot) { return slot == theme::ThemeMode::Dark ? "Dark" : "Light"; }

}  // namespace

select::SelectPopoverRoot syntax_theme_select_root(theme::ThemeMode slot, const dore::Entity<SyntaxThemeState>& state,
                                                   dore::App& app) {
  // Taken from the slot itself, so the trigger has a label even when that theme has left the list.
  dore::SharedString current = slot_theme(state.read(app), slot).name;
  select::SelectTrigger trigger =
      select::SelectTrigger::with_id(dore::ElementId::name(dore::SharedString::from_static("Trigger")));
  trigger.settings().variant = headless::button::ButtonVariant::Soft;
  trigger.settings().color_variant = theme::ColorVariant::Primary;
  trigger = std::move(trigger).child(current);
  return select::select_popover_root()
      .element_id(dore::ElementId::name(dore::SharedString(fmt::format("SyntaxThemeSelect-{}", slot_name(slot)))))
      .trigger(std::move(trigger))
      .content(
          [slot, state](dore::Window&, dore::App& app) { return std::optional(syntax_theme_select(slot, state, app)); },
          &select::select_view);
}

dore::Entity<select::SelectContent> syntax_theme_select(theme::ThemeMode slot,
                                                        const dore::Entity<SyntaxThemeState>& state, dore::App& app) {
  const SyntaxThemeState& s = state.read(app);
  std::shared_ptr<select::SelectContentState> content = select::select_content_state();
  select::soft_primary(*content);
  // Stays empty when the slot's theme is no longer in the list, and no row is then selected.
  content->selected_ix = position_of(s, slot_theme(s, slot).name);
  for (const syntax::SyntaxTheme& theme : s.themes) {
    // The row's closure takes a copy, as the loop's reference must not be kept until a click.
    dore::SharedString name = theme.name;
    select::push_item(*content, select::SelectItem::labelled(name, [slot, name, state](dore::Window&, dore::App& app) {
      choose_syntax_theme(slot, name, state, app);
    }));
  }
  return select::create_select_content(std::move(content), app);
}

void choose_syntax_theme(theme::ThemeMode slot, const dore::SharedString& name,
                         const dore::Entity<SyntaxThemeState>& state, dore::App& app) {
  const SyntaxThemeState& s = state.read(app);
  std::optional<std::size_t> found = position_of(s, name);
  // Leaves before the log, the store and the redraw, so an unknown name has no effect.
  if (!found) return;
  XLOG_DEBUG(kTarget, "theme_mode={}, syntax_theme.name={}", slot_name(slot), name.view());
  set_syntax_theme(app, state, slot, s.themes[*found]);
  app.defer([](dore::App& app) { app.refresh_windows(); });
}

}  // namespace vantrel_ui
