/*
 * Builds the column of controls for one set of thread settings and turns what the user does in
 * them into calls on the form's two callbacks. Values flow in from form.settings as trigger texts,
 * marked items and default values. They flow out as small functions that change one field of an
 * xdb::ThreadSettings, passed to form.edit with the kind of edit, while a picked model goes to
 * form.pick_model. Selects and sliders then ask for a deferred redraw, so the next render shows
 * the new value. The text inputs ask for none, since they already hold what was typed.
 */
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_form.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ai-ui/components/provider_model_select/provider_model_select_content.h"
#include "dore/interactivity/tab_stop.h"
#include "headless/components/drawer/drawer_styles.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/components/form/form_label.h"
#include "vantrel-ui/components/slider/slider.h"
#include "vantrel-ui/components/text_area/text_area.h"
#include "vantrel-ui/components/text_field/text_field.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_texts.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/reasoning_button/reasoning_button.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ui/components/search_select/search_select_content.h"
#include "vantrel-ui/components/select/select_content.h"
#include "vantrel-ui/components/select/select_trigger.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using vantrel_ui::select::SelectItem;
using vantrel_ui::select::SelectTrigger;

// Callers pass string literals, which live as long as the program, as from_static expects.
dore::ElementId named(const char* name) { return dore::ElementId::name(dore::SharedString::from_static(name)); }

// Tab walks the form's fields in the order they are drawn, then the model picker, then the two
// other selects; a disabled select is passed over.
constexpr std::int64_t kModelSelectTabIndex = 10;
// The reasoning effort and message context selects both use this index, so the number puts them
// after the model picker but does not order them between themselves.
constexpr std::int64_t kSettingSelectTabIndex = 50;

// Takes the trigger by value and hands it back, so that it can wrap the expression that builds
// one. A disabled trigger comes back unchanged, with no tab index.
SelectTrigger tab_stop(SelectTrigger trigger, bool disabled, std::int64_t tab_index) {
  if (!disabled) dore::set_tab_stop(trigger.inner().interactivity, tab_index);
  return trigger;
}

// Replaces the div's whole style, so anything set on the style earlier would be lost; callers
// finish the style first and add children afterwards.
dore::Div styled_div(dore::StyleRefinement style) {
  dore::Div div = dore::div();
  div.style() = std::move(style);
  return div;
}

dore::Div label_box(std::string text, const theme::Theme& theme) {
  return styled_div(vantrel_ui::form::form_label_style({}, theme)).child(dore::SharedString(std::move(text)));
}

// A control at its own height, however little room its entry has.
dore::Div keeps_height(dore::AnyElement control) {
  dore::StyleRefinement style;
  style.flex_shrink = 0.0f;
  return styled_div(std::move(style)).child(std::move(control));
}

// An entry keeps its height: the section scrolls when the drawer is shorter than its entries.
dore::StyleRefinement entry_style(const ThreadSettingsForm& form, const theme::Theme& theme) {
  // The drawer's own entry style comes first and the shrink factor is set on top of it, so this
  // factor wins whatever the drawer style holds.
  dore::StyleRefinement style = vantrel_ui::drawer::drawer_form_entry_style({}, form.size, theme);
  style.flex_shrink = 0.0f;
  return style;
}

// Label first, control second. The sliders do not go through here because they add a legend as a
// third child; slider_entry repeats the same frame with entry_style and label_box.
dore::Div entry(std::string label, dore::AnyElement control, const ThreadSettingsForm& form,
                const theme::Theme& theme) {
  return styled_div(entry_style(form, theme))
      .child(label_box(std::move(label), theme))
      .child(keeps_height(std::move(control)));
}

// The redraw is requested through defer and not from inside the callback that changed the setting.
// Call it after the edit, so that the render it leads to is built from the changed settings.
void refresh_later(dore::App& app) {
  app.defer([](dore::App& app) { app.refresh_windows(); });
}

// A select over labelled items; the selected one marked, none when `selected` is absent.
dore::AnyElement simple_select(dore::ElementId id, std::string current, bool disabled,
                               std::vector<std::pair<std::string, std::function<void(dore::App&)>>> items,
                               std::optional<std::size_t> selected, vara::SourceLocation at) {
  // The trigger's text is given apart from the marked item, so a value outside the list can still
  // be shown: a message limit of 25 reads "Last 25 messages" while no item is marked.
  SelectTrigger trigger = tab_stop(SelectTrigger::with_id(std::move(id)).child(dore::SharedString(std::move(current))),
                                   disabled, kSettingSelectTabIndex);
  // Leaving out the tab stop only affects the keyboard walk; the record's flag is what marks the
  // trigger itself as disabled.
  trigger.record().disabled = disabled;
  // The content callback outlives this call and may run again at a later opening, so the items are
  // shared and only read there, never moved out. Copying the callback then copies a pointer and
  // not the list.
  auto shared_items = std::make_shared<decltype(items)>(std::move(items));
  // Two selects are built by this one statement, so the root gets the location each caller passes
  // in; a location taken here would be the same for both.
  return dore::into_any_element(
      vantrel_ui::select::select_popover_root(at)
          .trigger(std::move(trigger))
          .content(
              [shared_items, selected, disabled](
                  dore::Window&, dore::App& app) -> std::optional<dore::Entity<vantrel_ui::select::SelectContent>> {
                // A disabled select yields no content even if its popover is asked to open.
                if (disabled) return std::nullopt;
                auto state = vantrel_ui::select::select_content_state();
                vantrel_ui::select::soft_primary(*state);
                state->selected_ix = selected;
                for (const auto& item : *shared_items) {
                  // Copied out of the shared list so that the item's handler owns its callback and
                  // does not depend on the loop variable or on the list.
                  auto on_pick = item.second;
                  vantrel_ui::select::push_item(
                      *state, SelectItem::labelled(dore::SharedString(item.first),
                                                   [on_pick](dore::Window&, dore::App& app) { on_pick(app); }));
                }
                return vantrel_ui::select::create_select_content(std::move(state), app);
              },
              &vantrel_ui::select::select_view));
}

// Unlike the other entries, this one reports through pick_model, which receives the provider id
// and the model id together, and it is never disabled. When the stored ids match no known model,
// `current` is empty and both the trigger and the picker are given a null pointer.
dore::AnyElement model_select(const ThreadSettingsForm& form, const std::optional<ai::provider::ProviderModel>& current,
                              const dore::Entity<app::AppState>& app_state, const theme::Theme& theme, dore::App& app) {
  SelectTrigger trigger =
      tab_stop(ai_ui::provider_model_select_trigger(SelectTrigger::with_id(named("ThreadModelSelect")),
                                                    theme.spacing[1].value, current ? &*current : nullptr),
               false, kModelSelectTabIndex);
  auto pick = form.pick_model;
  // Read here, while app_state is at hand; the content callback captures only what this returns.
  auto models = app_state.read(app).provider_model_vec_entity;
  return dore::into_any_element(
      vantrel_ui::search_select::search_select_popover_root()
          .trigger(std::move(trigger))
          .content(
              [pick, models, current](dore::Window&, dore::App& app) {
                // `current` is the callback's own copy. The pointer made from it below therefore
                // does not refer to the optional in thread_settings_form, which is gone by the
                // time the popover opens.
                return std::optional(ai_ui::ProviderModelSelectContent::create(
                    ai_ui::ProviderModelPicker::of(
                        current ? &*current : nullptr, models,
                        [pick](const vara::SharedString& provider_id, const vara::SharedString& model_id, dore::Window&,
                               dore::App& app) {
                          pick(app, provider_id, model_id);
                          refresh_later(app);
                        }),
                    app));
              },
              &vantrel_ui::search_select::search_select_view));
}

// Items and marked index both come from kReasoningEffortChoices, so they stay in step when that
// array changes. When the model does not support reasoning the select is disabled but still shows
// the stored effort.
dore::AnyElement reasoning_select(const ThreadSettingsForm& form, bool supported) {
  std::vector<std::pair<std::string, std::function<void(dore::App&)>>> items;
  for (std::optional<ReasoningEffort> effort : kReasoningEffortChoices) {
    auto edit = form.edit;
    items.emplace_back(std::string(reasoning_effort_text(effort)), [edit, effort](dore::App& app) {
      // The effort has an edit kind of its own so that the caller can tell it from other choices:
      // store_thread_settings writes the effort only when its flag asks for it.
      edit(app, SettingsEdit::ReasoningEffort, [effort](xdb::ThreadSettings& s) { s.reasoning_effort = effort; });
      refresh_later(app);
    });
  }
  return simple_select(named("ReasoningEffortSelect"),
                       std::string(reasoning_effort_text(form.settings.reasoning_effort)), !supported, std::move(items),
                       reasoning_effort_index(form.settings.reasoning_effort), vara::SourceLocation::current());
}

// Lists twelve items: no limit, then 0 to 10. A stored limit above 10 is kept and shown on the
// trigger, and is replaced only when the user picks an item.
dore::AnyElement message_context_select(const ThreadSettingsForm& form) {
  std::vector<std::pair<std::string, std::function<void(dore::App&)>>> items;
  // The helper borrows `form` and `items` and is used only within this function. The handlers it
  // stores live longer, so they copy `edit` and `limit`.
  auto item = [&](std::optional<std::int64_t> limit) {
    auto edit = form.edit;
    items.emplace_back(message_context_text(limit), [edit, limit](dore::App& app) {
      edit(app, SettingsEdit::Choice, [limit](xdb::ThreadSettings& s) { s.message_context_limit = limit; });
      refresh_later(app);
    });
  };
  // The absent limit has to come first, because message_context_index counts it as item 0 and a
  // limit n as item n + 1.
  item(std::nullopt);
  for (std::int64_t n = 0; n <= kLargestListedMessageContext; ++n) item(n);
  return simple_select(named("MessageContextSelect"), message_context_text(form.settings.message_context_limit), false,
                       std::move(items), message_context_index(form.settings.message_context_limit),
                       vara::SourceLocation::current());
}

// A field whose text is filtered while it is typed and parsed again at every change. The default
// value is only the starting text; with no limit stored the field starts empty.
dore::AnyElement output_token_limit_field(const ThreadSettingsForm& form, dore::App& app) {
  headless::text_input::TextInput input = headless::text_input::TextInput::with_id(named("OutputTokenLimitField"));
  input.focus_handle = app.focus_handle().tab_stop(true);  // taken by the field's first drawing only
  if (form.settings.output_token_limit) {
    input.default_value = dore::SharedString(std::to_string(*form.settings.output_token_limit));
  }
  input.validate = [](std::string_view text) { return accepts_output_token_limit(text); };
  auto edit = form.edit;
  input.input_callback = std::vector<headless::text_input::InputCallback>{
      [edit](headless::text_input::TextInputRenderer& renderer, dore::App& app) {
        // Emptying the field parses to none, which clears the limit. A text of "-12" passes the
        // filter, parses to -12 and is stored as 0.
        std::optional<std::int64_t> limit = parse_output_token_limit(renderer.text().view());
        // No limit below nothing: a negative one is raised to 0.
        if (limit) limit = std::max<std::int64_t>(*limit, 0);
        edit(app, SettingsEdit::Typed, [limit](xdb::ThreadSettings& s) { s.output_token_limit = limit; });
      }};
  return dore::into_any_element(vantrel_ui::text_field::TextField(headless::text_field::TextField(std::move(input))));
}

// Works like the output token limit field but has no filter, since any text is a valid prompt.
// Text of white space alone clears the prompt; other text is stored with its outer spaces.
dore::AnyElement system_prompt_area(const ThreadSettingsForm& form, dore::App& app) {
  headless::text_input::TextInput input = headless::text_input::TextInput::with_id(named("SystemPromptTextArea"));
  input.focus_handle = app.focus_handle().tab_stop(true);
  input.rows = headless::text_input::RowMode::automatic(5);
  if (form.settings.system_prompt) input.default_value = *form.settings.system_prompt;
  auto edit = form.edit;
  input.input_callback = std::vector<headless::text_input::InputCallback>{
      [edit](headless::text_input::TextInputRenderer& renderer, dore::App& app) {
        std::optional<std::string> prompt = system_prompt_from_text(renderer.text().view());
        // This function holds a reference to the local `prompt`, so the caller's `edit` must run
        // it before returning. Writing the result to storage may wait, but applying the change to
        // the settings may not.
        edit(app, SettingsEdit::Typed, [&prompt](xdb::ThreadSettings& s) {
          if (prompt) {
            s.system_prompt = vara::SharedString(*prompt);
          } else {
            s.system_prompt.reset();
          }
        });
      }};
  return dore::into_any_element(vantrel_ui::text_area::TextArea(headless::text_area::TextArea(std::move(input))));
}

// Maps a slider to its field and returns a reference into `s`, so the same function serves to read
// the value and to assign it. The reference is valid only as long as `s` is. TopP leaves the
// switch and is answered by the last return, which gives every path a value.
std::optional<double>& setting_of(xdb::ThreadSettings& s, SliderSetting setting) {
  switch (setting) {
    case SliderSetting::Temperature: return s.temperature;
    case SliderSetting::PresencePenalty: return s.presence_penalty;
    case SliderSetting::FrequencyPenalty: return s.frequency_penalty;
    case SliderSetting::TopP: break;
  }
  return s.top_p;
}

// Gives the slider a position when nothing is stored; it does not write anything to the settings.
// An unset top P rests at 1.0 and stays unset until the slider is moved.
float shown_when_absent(const ThreadSettingsForm& form, SliderSetting setting) {
  switch (setting) {
    case SliderSetting::Temperature: return form.temperature_when_absent;
    case SliderSetting::PresencePenalty:
    case SliderSetting::FrequencyPenalty: return 0.0f;
    case SliderSetting::TopP: break;
  }
  return 1.0f;
}

// Element ids, one per slider and the same at every render. They must stay distinct, as all four
// sliders sit in the same section.
const char* slider_name(SliderSetting setting) {
  switch (setting) {
    case SliderSetting::Temperature: return "TemperatureSlider";
    case SliderSetting::PresencePenalty: return "PresencePenaltySlider";
    case SliderSetting::FrequencyPenalty: return "FrequencyPenaltySlider";
    case SliderSetting::TopP: break;
  }
  return "TopPSlider";
}

dore::Div slider_entry(const ThreadSettingsForm& form, SliderSetting setting, const theme::Theme& theme,
                       dore::App&) {
  // setting_of needs settings it may change and the form is const here, so the reads go through a
  // copy.
  xdb::ThreadSettings copy = form.settings;
  const float value = slider_value(setting_of(copy, setting), shown_when_absent(form, setting));
  const SliderSpec spec = slider_spec(setting);
  headless::slider::Slider slider(named(slider_name(setting)));
  slider.min = spec.min;
  slider.max = spec.max;
  // One step is one unit of the single decimal that slider_label prints, so each step shows as a
  // new number.
  slider.step = 0.1f;
  slider.default_value = value;
  auto edit = form.edit;
  slider.on_change = std::vector<std::shared_ptr<const headless::slider::Slider::OnChange>>{
      std::make_shared<const headless::slider::Slider::OnChange>([edit, setting](float moved, dore::App& app) {
        // Clamped and widened before it is captured: a move to 0.7f stores about 0.69999999 and
        // not the double 0.7.
        const double stored = slider_stored_value(setting, moved);
        edit(app, SettingsEdit::Slider, [setting, stored](xdb::ThreadSettings& s) { setting_of(s, setting) = stored; });
        refresh_later(app);
      })};

  dore::StyleRefinement legend_style;
  legend_style.display = dore::Display::Flex;
  // Spreads the words over the full width: two words stand at the ends, and a third stands between
  // them.
  legend_style.justify_content = dore::AlignContent::SpaceBetween;
  legend_style.text.color = theme.muted_scale().solid.step(8);
  dore::Div legend = styled_div(std::move(legend_style));
  for (std::string_view word : spec.legend) legend = std::move(legend).child(dore::SharedString(std::string(word)));

  // Asks the optional itself, because `value` already has the fallback in it: a stored 1.0 and an
  // unset temperature shown as 1.0 look the same there.
  const bool unset = !setting_of(copy, setting).has_value();
  // Only the temperature can be labelled as not set, and only if the form asks for it; its slider
  // still rests at the fallback. An unset presence penalty reads "Presence penalty: 0.0".
  std::string label = unset && setting == SliderSetting::Temperature && form.labels_unset_temperature
                          ? unset_slider_label(setting)
                          : slider_label(setting, value);
  return styled_div(entry_style(form, theme))
      .child(label_box(std::move(label), theme))
      .child(vantrel_ui::slider::Slider(std::move(slider)))
      .child(std::move(legend));
}

}  // namespace

// Looks up the model and its reasoning support once, then adds the five single controls and the
// four sliders. The form is taken by value, and each callback copies the function it needs out of
// it, so nothing refers to it after the return.
dore::AnyElement thread_settings_form(ThreadSettingsForm form, const dore::Entity<app::AppState>& app_state,
                                      dore::Window&, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  // Refers into `form`, which must therefore not be moved from before the last use of `s`.
  const xdb::ThreadSettings& s = form.settings;
  std::optional<ai::provider::ProviderModel> current =
      vid_irid::find_provider_model(app, app_state, s.provider_id, s.model_id);
  const bool supported = is_reasoning_supported(app, app_state, s.provider_id, s.model_id);

  dore::StyleRefinement section = vantrel_ui::drawer::drawer_content_section_style({}, form.size, theme);
  section.display = dore::Display::Flex;
  section.flex_direction = dore::FlexDirection::Column;
  dore::Div column = styled_div(std::move(section)).element_id(named("ThreadSettingsSection"));
  column = std::move(column)
               .child(entry("Model", model_select(form, current, app_state, theme, app), form, theme))
               .child(entry("Reasoning effort", reasoning_select(form, supported), form, theme))
               .child(entry("Message context limit", message_context_select(form), form, theme))
               .child(entry("Output token limit", output_token_limit_field(form, app), form, theme))
               .child(entry("System prompt", system_prompt_area(form, app), form, theme));
  // The sliders appear in the order of kSliderSettings, so reordering that array reorders the
  // form.
  for (SliderSetting setting : kSliderSettings)
    column = std::move(column).child(slider_entry(form, setting, theme, app));
  return dore::into_any_element(std::move(column));
}

}  // namespace vantrel_ai_chat::ai_chat_window
