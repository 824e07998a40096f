// The drawer for editing a thread's settings, as its popover root's content builder makes it: a
// kit drawer whose title row holds "Thread" and the x button that dismisses the drawer,
// and whose body the caller builds from the thread, its conversation's preview and the window's
// models.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "dore/app/app.h"
#include "headless/components/drawer/drawer_content.h"
#include "vantrel-ui/components/popover/popover_sections.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"
#include "vantrel-ai-chat/xmodels/window_models/window_models.h"

namespace vantrel_ai_chat::ai_chat_window {

using EditThreadBody = std::function<dore::AnyElement(const dore::Entity<xmodels::Thread>&,
                                                      const std::optional<dore::Entity<xmodels::ConversationPreview>>&,
                                                      const xmodels::ChatWindowModels&, dore::Window&, dore::App&)>;

// A drawer titled "Thread" with its close button over `body`, which scrolls under the title, at the
// size step `size`.
using DrawerBody = std::function<dore::AnyElement(dore::Window&, dore::App&)>;
dore::Entity<headless::drawer::DrawerContent> build_thread_settings_drawer(DrawerBody body, std::uint8_t size,
                                                                           vantrel_ui::popover::TitleStyle title,
                                                                           dore::App& app);

dore::Entity<headless::drawer::DrawerContent> build_edit_thread_drawer(
    dore::Entity<xmodels::Thread> thread, std::optional<dore::Entity<xmodels::ConversationPreview>> preview,
    xmodels::ChatWindowModels models, EditThreadBody body, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
