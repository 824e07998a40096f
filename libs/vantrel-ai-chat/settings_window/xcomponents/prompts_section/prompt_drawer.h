// The state of the prompt drawers and of the delete dialog, and what their confirm buttons do. A
// drawer closes only once its write has succeeded; a failed write keeps the typed name and
// content and shows the error's text, and the user may try again or cancel. No input is
// checked: an empty name or content is stored as it is.
#pragma once

#include <cstdint>
#include <optional>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xsettings/prompt/prompt.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::settings_window::prompts_section {

struct PromptDrawer {
  // None: the new-prompt drawer; else the edit drawer (and the delete dialog) of that prompt.
  std::optional<std::int64_t> prompt_id;
  vara::SharedString name;
  vara::SharedString content;
  bool is_open = true;
  bool is_writing = false;
  std::optional<vara::SharedString> error;
};

// A new-prompt drawer: empty fields.
dore::Entity<PromptDrawer> open_new_prompt_drawer(dore::App& app);
// An edit drawer showing the prompt's stored name and content (empty when the library no longer
// holds it). The delete dialog is the same state without fields.
dore::Entity<PromptDrawer> open_edit_prompt_drawer(dore::App& app, const xsettings::PromptList& prompts,
                                                   std::int64_t prompt_id);

void set_name(dore::App& app, const dore::Entity<PromptDrawer>& drawer, vara::SharedString text);
void set_content(dore::App& app, const dore::Entity<PromptDrawer>& drawer, vara::SharedString text);

// "Create" or "Save": writes the prompt, then closes the drawer or shows the error.
void confirm_prompt_drawer(dore::App& app, const dore::Entity<PromptDrawer>& drawer, xsettings::PromptList prompts);
// "Delete" of the dialog: deletes the prompt, then closes the dialog or shows the error.
void confirm_delete_prompt(dore::App& app, const dore::Entity<PromptDrawer>& dialog, xsettings::PromptList prompts);
// "Cancel": closes without writing; nothing typed is kept.
void cancel_prompt_drawer(dore::App& app, const dore::Entity<PromptDrawer>& drawer);

}  // namespace vantrel_ai_chat::settings_window::prompts_section
