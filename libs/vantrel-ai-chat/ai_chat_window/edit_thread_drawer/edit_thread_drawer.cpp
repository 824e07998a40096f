/*
 * Assembles the "Thread" drawer out of a title row and a body that the caller supplies as a
 * function. The general builder sets up the kit's drawer, and the one for an existing thread binds
 * its thread, preview and models into such a body.
 */
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/edit_thread_drawer.h"

#include "vantrel-ui/components/drawer/drawer_content.h"

namespace vantrel_ai_chat::ai_chat_window {

using vantrel_ui::drawer::DrawerContent;
using vantrel_ui::drawer::DrawerContentState;

dore::Entity<DrawerContent> build_thread_settings_drawer(DrawerBody body, std::uint8_t size,
                                                         vantrel_ui::popover::TitleStyle title, dore::App& app) {
  auto state = vantrel_ui::drawer::drawer_content_state();
  state->size = size;
  // The drawer is created before its header and body are filled in, because the header needs the
  // popover state that only the created drawer can give. `state` is shared with the drawer, so
  // what is assigned below still reaches it.
  dore::Entity<DrawerContent> drawer = vantrel_ui::drawer::create_drawer_content(state, app);
  headless::popover::SharedPopoverContentState popover = drawer.read(app).popover_content_state();
  // When the renderer can no longer be upgraded, the drawer is returned with its size but without
  // header or body.
  if (popover->content_renderer().upgrade()) {
    state->header = vantrel_ui::popover::titled_top_section(dore::SharedString::from_static("Thread"), popover, title);
    state->body = std::make_shared<const DrawerContentState::Builder>(
        [body = std::move(body)](const DrawerContentState&, dore::Window& window, dore::App& app) {
          return vantrel_ui::drawer::drawer_body(body(window, app), std::nullopt);
        });
  }
  return drawer;
}

dore::Entity<DrawerContent> build_edit_thread_drawer(dore::Entity<xmodels::Thread> thread,
                                                     std::optional<dore::Entity<xmodels::ConversationPreview>> preview,
                                                     xmodels::ChatWindowModels models, EditThreadBody body,
                                                     dore::App& app) {
  // An existing thread's title keeps Brennet's colour in both sets.
  return build_thread_settings_drawer(
      [thread = std::move(thread), preview = std::move(preview), models = std::move(models), body = std::move(body)](
          dore::Window& window, dore::App& app) { return body(thread, preview, models, window, app); },
      0, vantrel_ui::popover::TitleStyle::AlwaysBrennet, app);
}

}  // namespace vantrel_ai_chat::ai_chat_window
