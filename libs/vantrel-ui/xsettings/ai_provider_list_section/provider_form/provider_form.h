// ProviderForm: one provider's settings, the form's state and what its buttons act on. The form
// never changes the provider while the user types: each edit lands in a draft of its renderer, and
// only Save (xcomponents/ok_button) and Reset (xcomponents/reset_button) apply the drafts to the
// provider entity and the credential store.
//
// Which fields a provider's form has follows from its kind: LM Studio and Ollama a base URL, Amazon
// Bedrock a base URL and a key, every other provider a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ai/provider/provider.h"
#include "ai/video_model/types.h"
#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "headless/components/xhelper/component.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form {

using ai::video_model::AsyncStatus;

struct ProviderFormFields {
  bool api_url;
  bool api_key;
  bool operator==(const ProviderFormFields&) const = default;
};
ProviderFormFields form_fields(ai::provider::ProviderKind kind);

// The kinds whose model list a new base URL refreshes.
bool are_models_updatable(ai::provider::ProviderKind kind);

// The state of one form, kept while the form is shown at its place in the list.
struct ProviderFormRenderer {
  explicit ProviderFormRenderer(dore::Entity<ai::provider::Provider> provider) : provider_entity(std::move(provider)) {}

  // The whole text of each field after its last edit; none until the field is first edited.
  std::optional<vara::SharedString> draft_api_url;
  std::optional<vara::SharedString> draft_api_key;
  // The outcome of the last Save or Reset; Ready (idle) when the form is created.
  AsyncStatus status = AsyncStatus::ready();
  // Counts the Saves: a Save's timer returns the status to Ready only while no later Save began.
  std::uint64_t save_token = 0;
  dore::Entity<ai::provider::Provider> provider_entity;
  // The key field's text, which Reset empties; none while the form has not drawn its key field.
  dore::WeakEntity<headless::text_input::TextInputRenderer> api_key_text_input;
  // The focus of the fields and the buttons, all tab stops, so that Tab walks the form in the
  // order it is drawn: the URL, the key, Reset, Save. Made with the form's first drawing.
  struct FocusHandles {
    dore::FocusHandle api_url;
    dore::FocusHandle api_key;
    dore::FocusHandle reset;
    dore::FocusHandle save;
  };
  std::optional<FocusHandles> focus_handles;
  bool is_last = false;

  // Both buttons are disabled while a Save runs.
  bool are_buttons_disabled() const { return status == AsyncStatus::awaiting(); }

  // The form: the provider's name, its instructions, its fields, the status and the buttons.
  // Draws nothing once the key field's text is gone.
  dore::AnyElement render(dore::Window& window, dore::Context<ProviderFormRenderer>& cx);
};

// A form of the provider list: its place (the form's element id), the provider and whether it is
// the last form, which draws no bottom border.
struct ProviderForm : headless::Component<ProviderForm> {
  static constexpr std::string_view kTypeName =
      "vantrel_ui::xsettings::ai_provider_list_section::provider_form::ProviderForm";

  ProviderForm(std::size_t index, dore::Entity<ai::provider::Provider> provider, bool is_last)
      : index(index), provider_entity(std::move(provider)), is_last(is_last) {}

  std::size_t index;
  dore::Entity<ai::provider::Provider> provider_entity;
  bool is_last;

  // Finds (or makes) the form's renderer and key field under its index and draws the renderer.
  dore::AnyElement render(dore::Window& window, dore::App& app);
};

// The renderer a form starts with: no drafts, Ready.
dore::Entity<ProviderFormRenderer> new_provider_form_renderer(dore::App& app, const ProviderForm& form);

// A field's edit: the draft takes the field's whole text.
void set_draft_api_url(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer, vara::SharedString text);
void set_draft_api_key(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer, vara::SharedString text);

}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form
