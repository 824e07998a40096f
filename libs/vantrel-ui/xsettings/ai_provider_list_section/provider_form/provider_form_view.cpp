// The drawing of a provider form: the element state it keeps and the element tree of its view.
#include <string>
#include <utility>

#include "dore/div/div.h"
#include "dore/element/view.h"
#include "headless/components/tooltip/tooltip.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/async_status_icon/async_status_icon.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/settings_layout/settings_layout.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/provider_form.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/xcomponents/ok_button.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/xcomponents/reset_button.h"
#include "vantrel-ui/xsettings/styled_inputs/styled_inputs.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form {

namespace {

using ai::provider::Provider;
using headless::text_input::TextInputRenderer;

// The key field shows one of these per character; copying or cutting it gives nothing.
constexpr std::string_view kMaskGlyph = "•";

dore::RelativeLength px(dore::Pixels p) { return dore::RelativeLength::pixels(p.value); }

// Element state of the window under the form's index and `name`, made on first use.
template <typename T, typename Make>
dore::Entity<T> form_state(std::size_t index, std::string_view name, dore::Window& window, Make&& make) {
  // The index keeps the forms apart and the name keeps the entries of one form apart: the renderer
  // and the key text of form 0 share the index and differ in the name.
  dore::ElementId key =
      dore::ElementId::named_child(dore::ElementId::integer(index), dore::SharedString(std::string(name)));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<dore::Entity<T>>(
        *unique, [&](std::optional<dore::Entity<T>> state, dore::Window&) {
          // On later frames the kept entity is taken over and make is not called. The pair hands
          // one handle to the caller and one back to the window, which keeps it for the next
          // frame.
          dore::Entity<T> entity = state ? std::move(*state) : make(*unique);
          return std::pair{entity, entity};
        });
  });
}

// The key never leaves its field: copy and cut are stopped before the field's own handlers, so
// the clipboard keeps what it held.
template <typename A>
void swallow(dore::Div& div) {
  div.interactivity.action_listeners.emplace_back(
      dore::type_id_of<A>(),
      std::make_shared<const std::function<void(const dore::Action&, dore::ListenerPhase, dore::Window&, dore::App&)>>(
          [](const dore::Action&, dore::ListenerPhase phase, dore::Window& window, dore::App&) {
            // Capture comes ahead of Bubble, so ending the propagation here keeps the action from
            // the listeners that follow. The listener is registered for one action type, so other
            // actions, such as select all, still reach the field.
            if (phase == dore::ListenerPhase::Capture) window.input_state().propagate_event = 0;
          }));
}

// A field at most 32 rem wide that takes the room the buttons leave.
dore::AnyElement limited(dore::AnyElement field) {
  dore::Div box = dore::div();
  box.style().flex_grow = 1.0f;
  box.style().flex_shrink = 1.0f;
  box.style().max_size.width = dore::Length::rems(32);
  return dore::into_any_element(std::move(box).child(std::move(field)));
}

// Shows the provider's URL as the starting text and passes edits on through the callback; the
// provider itself is only read. The field keeps no text entity in the form, unlike the key field.
dore::AnyElement url_field(const dore::Entity<ProviderFormRenderer>& renderer, dore::FocusHandle focus,
                           const Provider& provider, dore::App& app) {
  headless::text_field::TextField field(
      headless::text_input::TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static("api_url"))));
  headless::text_input::TextInput& input = field.input();
  input.focus_handle = std::move(focus);
  input.default_value = provider.api_url();
  input.input_callback.emplace().push_back([renderer](TextInputRenderer& text, dore::App& a) {
    dore::SharedString now = text.text();
    // The first paint reports the initial text, which is no edit.
    if (!renderer.read(a).draft_api_url && now == renderer.read(a).provider_entity.read(a).api_url()) return;
    set_draft_api_url(a, renderer, std::move(now));
  });
  return limited(styled_text_field(std::move(field), app));
}

// Works like the URL field, with three differences: the text is drawn masked, copy and cut are
// stopped, and the text lives in an entity that the form made beforehand.
dore::AnyElement key_field(const dore::Entity<ProviderFormRenderer>& renderer, dore::Entity<TextInputRenderer> text,
                           dore::FocusHandle focus, const Provider& provider, dore::App& app) {
  headless::text_field::TextField field(
      headless::text_input::TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static("api_key"))));
  headless::text_input::TextInput& input = field.input();
  input.focus_handle = std::move(focus);
  // A provider without a key starts with an empty field. The callback below uses the same
  // fallback; with another one, the first paint's empty text would be taken for an edit.
  input.default_value = provider.api_key().value_or(dore::SharedString());
  input.uses_display_text = true;
  // Changes what is drawn and not what the field holds: "sk-1" is drawn as four glyphs, while the
  // callback below still gets "sk-1" from text().
  input.display_text = [](const rope::Rope& rope) {
    std::string masked;
    // Walks characters and not bytes, so a character of several UTF-8 bytes still gives one glyph.
    for (rope::RopeChar c : rope.chars_at(0)) {
      (void)c;
      masked += kMaskGlyph;
    }
    return dore::SharedString(std::move(masked));
  };
  // Both actions need their own listener: a cut that got through would also put the text on the
  // clipboard.
  swallow<headless::text_input::Copy>(*input.div);
  swallow<headless::text_input::Cut>(*input.div);
  input.input_callback.emplace().push_back([renderer](TextInputRenderer& t, dore::App& a) {
    dore::SharedString now = t.text();
    // Reads the key when the callback runs, not when the field was built, so the comparison is
    // with what the provider holds now.
    const auto& stored = renderer.read(a).provider_entity.read(a).api_key();
    if (!renderer.read(a).draft_api_key && now == stored.value_or(dore::SharedString())) return;
    set_draft_api_key(a, renderer, std::move(now));
  });
  // Ties the field to the text entity from ProviderForm::render, the same one that
  // api_key_text_input points to. With another entity, emptying the text through that handle would
  // not reach the drawn field.
  field.bind_renderer(std::move(text));
  return limited(styled_text_field(std::move(field), app));
}

// Only a failed status gets a tooltip, and its text is the error's message. The closure owns a
// copy of that text, because it can run after the status passed in here has been replaced.
dore::AnyElement status_icon(const AsyncStatus& status) {
  dore::Div icon = dore::div().id("status").child(AsyncStatusIcon(status));
  if (const auto* error = std::get_if<AsyncStatus::Errored>(&status.value)) {
    icon = std::move(icon).tooltip([text = error->message](dore::Window&, dore::App& app) {
      return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::with_text(text.str(), app));
    });
  }
  return dore::into_any_element(std::move(icon));
}

}  // namespace

dore::AnyElement ProviderForm::render(dore::Window& window, dore::App& app) {
  dore::Entity<ProviderFormRenderer> renderer = form_state<ProviderFormRenderer>(
      index, "renderer_entity", window,
      [&](const dore::UniqueElementId&) { return new_provider_form_renderer(app, *this); });
  // Stays empty for kinds without a key, whose renderer then never looks for a key text.
  std::optional<dore::Entity<TextInputRenderer>> key_text;
  if (form_fields(provider_entity.read(app).kind()).api_key) {
    key_text = form_state<TextInputRenderer>(
        index, "api_key_text_field_renderer_entity", window,
        [&](const dore::UniqueElementId& id) { return TextInputRenderer::create(id, window, app); });
  }
  // The renderer was found by its index, so it may have been made for another provider or while
  // the form was not the last. Refreshing these values at each drawing keeps it in step with the
  // list. The text is passed as a weak handle: the window's element state is what keeps it alive.
  app.update(renderer, [&](ProviderFormRenderer& r, dore::Context<ProviderFormRenderer>&) {
    r.provider_entity = provider_entity;
    r.is_last = is_last;
    if (key_text) r.api_key_text_input = key_text->downgrade();
  });
  return dore::AnyView::from(renderer).into_any_element();
}

dore::AnyElement ProviderFormRenderer::render(dore::Window&, dore::Context<ProviderFormRenderer>& cx) {
  dore::App& app = cx.app();
  const theme::Theme& theme = theme::Theme::global(app);
  // One copy serves the whole drawing. The buttons get the entity handle instead, so a click reads
  // the provider as it is at that moment.
  Provider provider = provider_entity.read(app).clone();
  ProviderFormFields fields = form_fields(provider.kind());
  std::optional<dore::Entity<TextInputRenderer>> key_text;
  if (fields.api_key) {
    // ProviderForm::render must have set the handle before this runs, which it does for the kinds
    // that form_fields gives a key.
    key_text = api_key_text_input.upgrade();
    if (!key_text) return dore::into_any_element(dore::div());
  }
  dore::Entity<ProviderFormRenderer> self = *cx.entity();
  // Made once and kept: new handles at each drawing would have new ids, and the focused field
  // would lose its focus. All four are made whatever the kind; the handle of a field that is not
  // drawn goes unused.
  if (!focus_handles) {
    auto stop = [&] { return app.focus_handle().tab_stop(true); };
    focus_handles = FocusHandles{stop(), stop(), stop(), stop()};
  }

  dore::Div inputs = dore::div().flex();
  inputs.style().gap.width = inputs.style().gap.height = px(theme.spacing[1]);
  inputs.style().size.width = dore::Length::fraction_of(1.0f);
  if (fields.api_url) inputs = std::move(inputs).child(url_field(self, focus_handles->api_url, provider, app));
  if (fields.api_key) {
    inputs = std::move(inputs).child(key_field(self, *key_text, focus_handles->api_key, provider, app));
  }

  // Only Awaiting disables the buttons. While a success or an error is still shown, a new Save can
  // start, which is why the status is guarded by a token.
  bool disabled = are_buttons_disabled();
  dore::Entity<Provider> provider_handle = provider_entity;
  dore::Div actions = dore::div().flex();
  actions.style().gap.width = actions.style().gap.height = px(theme.spacing[1]);
  actions.style().align_items = dore::AlignItems::Center;
  // The status and the buttons keep their width when the row gets narrow; the fields, which may
  // shrink, give way.
  actions.style().flex_shrink = 0.0f;
  auto focused = [](button::Button b, const dore::FocusHandle& handle) {
    b.record().inner() = std::move(b.record().inner()).track_focus(handle);
    // Both buttons have the same tab index, so the number puts neither of them first and their
    // place in the row decides.
    return std::move(b).tab_index(0);
  };
  actions =
      std::move(actions)
          .child(status_icon(status))
          .child(focused(button::Button::create()
                             .element_id(dore::ElementId::name(dore::SharedString::from_static("Reset")))
                             .label(dore::SharedString::from_static("Reset"))
                             .color_variant(theme::ColorVariant::Muted)
                             .disabled(disabled)
                             .on_click([self, provider_handle](const dore::ClickEvent&, dore::Window&, dore::App& a) {
                               reset_button::on_click(a, self, provider_handle);
                             }),
                         focus_handles->reset))
          .child(focused(button::Button::create()
                             .element_id(dore::ElementId::name(dore::SharedString::from_static("Save")))
                             .label(dore::SharedString::from_static("Save"))
                             .color_variant(theme::ColorVariant::Primary)
                             .disabled(disabled)
                             .on_click([self, provider_handle](const dore::ClickEvent&, dore::Window&, dore::App& a) {
                               ok_button::on_click(a, self, provider_handle);
                             }),
                         focus_handles->save));
  // Added after the fields, which puts the buttons at the right and last in the tab order.
  inputs = std::move(inputs).child(std::move(actions));

  dore::Div instructions = dore::div();
  instructions.style().text.font_size = dore::FixedLength::rems(0.875f);
  instructions = std::move(instructions)
                     .child(styled_markdown(dore::ElementId::name(dore::SharedString::from_static("Instruction")),
                                            provider.instructions(), app));

  dore::Div row = settings_layout::settings_row_style(dore::div(), theme);
  // Has to follow settings_row_style, which styles the row first; the empty value then clears the
  // row's border widths.
  if (is_last) row.style().border_widths = {};
  row = std::move(row).child(std::move(instructions)).child(std::move(inputs));

  dore::Div root = settings_layout::settings_body_style(dore::div(), theme);
  return dore::into_any_element(std::move(root).child(dore::div().child(provider.name())).child(std::move(row)));
}

}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form
