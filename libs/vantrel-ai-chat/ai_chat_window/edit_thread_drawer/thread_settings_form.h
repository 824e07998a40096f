// The body the two thread settings drawers share: nine labelled entries (model, reasoning
// effort, message context, output token limit, system prompt and four sliders with their
// legends) built from a copy of the settings at every render. The form keeps no state of its
// own beyond what its text inputs and sliders keep between frames; every change goes to the
// caller's `edit`, which says what the change is, so that the caller can store it at once (a
// select or a slider) or later (typed text).
#pragma once

#include <cstdint>
#include <functional>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/xdb/records/thread.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::ai_chat_window {

enum class SettingsEdit { Choice, ReasoningEffort, Slider, Typed };

struct ThreadSettingsForm {
  using Edit = std::function<void(dore::App&, SettingsEdit, const std::function<void(xdb::ThreadSettings&)>&)>;
  using PickModel =
      std::function<void(dore::App&, const vara::SharedString& provider_id, const vara::SharedString& model_id)>;

  xdb::ThreadSettings settings;
  // The temperature a slider shows while none is set.
  float temperature_when_absent = 1.0f;
  // Whether an unset temperature is labelled as not set rather than with that value.
  bool labels_unset_temperature = false;
  // The size step of the hosting drawer, handed to the section and entry styles.
  std::uint8_t size = 0;
  Edit edit;
  PickModel pick_model;
};

dore::AnyElement thread_settings_form(ThreadSettingsForm form, const dore::Entity<app::AppState>& app_state,
                                      dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
