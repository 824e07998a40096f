// PromptsSection: the "Prompts" tab. A toolbar with the "New prompt" drawer and the search field
// above a grid of the prompt library's rows (position, name, first line of the content, and the
// row's Edit drawer and Delete dialog). Its renderer and row store live as element state while
// the tab is shown, so leaving the tab clears the search.
#pragma once

#include <cstdint>
#include <string_view>

#include "headless/components/dialog/dialog_content.h"
#include "headless/components/drawer/drawer_content.h"
#include "headless/components/xhelper/component.h"
#include "vantrel-ai-chat/xsettings/prompt/prompt.h"

namespace vantrel_ai_chat::settings_window::prompts_section {

// The drawer of a new prompt (no id) or of the prompt with `prompt_id`, as its popover opens it.
dore::Entity<headless::drawer::DrawerContent> prompt_drawer_content(xsettings::PromptList prompts,
                                                                    std::optional<std::int64_t> prompt_id,
                                                                    dore::App& app);
// The dialog that asks before the prompt with `prompt_id` is deleted.
dore::Entity<headless::dialog::DialogContent> delete_prompt_dialog_content(xsettings::PromptList prompts,
                                                                           std::int64_t prompt_id, dore::App& app);

class PromptsSection : public headless::Component<PromptsSection> {
 public:
  static constexpr std::string_view kTypeName =
      "vantrel_ai_chat::settings_window::xcomponents::prompts_section::PromptsSection";

  explicit PromptsSection(xsettings::PromptList prompts) : prompt_vec_entity_(std::move(prompts)) {}
  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  xsettings::PromptList prompt_vec_entity_;
};

}  // namespace vantrel_ai_chat::settings_window::prompts_section
