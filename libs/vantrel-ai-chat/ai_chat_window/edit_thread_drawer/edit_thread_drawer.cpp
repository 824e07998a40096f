#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/edit_thread_drawer.h"

#include "headless/components/button/button.h"

namespace vantrel_ai_chat::ai_chat_window {

using headless::drawer::DrawerContent;
using headless::drawer::DrawerContentState;
using headless::popover::PopoverContentRenderer;

namespace {

std::shared_ptr<const DrawerContentState::Builder> header(dore::WeakEntity<PopoverContentRenderer> renderer) {
  return std::make_shared<const DrawerContentState::Builder>(
      [renderer](const DrawerContentState&, dore::Window&, dore::App&) {
        headless::button::Button close(dore::ElementId::name(dore::SharedString::from_static("CloseDrawer")));
        close.inner() =
            std::move(close.inner()).on_click([renderer](const dore::ClickEvent&, dore::Window&, dore::App& app) {
              if (auto strong = renderer.upgrade()) headless::popover::emit_popover_dismiss(*strong, app);
            });
        dore::Div top = dore::div().flex();
        top.style().justify_content = dore::AlignContent::SpaceBetween;
        return dore::into_any_element(std::move(top).child("Thread").child(std::move(close).child("Close")));
      });
}

}  // namespace

dore::Entity<DrawerContent> build_thread_settings_drawer(DrawerBody body, std::uint8_t size, dore::App& app) {
  auto popover = headless::popover::PopoverContentState::create(app);
  auto state = std::make_shared<DrawerContentState>();
  state->size = size;
  dore::Entity<DrawerContent> drawer = DrawerContent::with_state(state, popover, app);
  if (popover->content_renderer().upgrade()) {
    state->header = header(popover->content_renderer());
    state->body = std::make_shared<const DrawerContentState::Builder>(
        [body = std::move(body)](const DrawerContentState&, dore::Window& window, dore::App& app) {
          return body(window, app);
        });
  }
  return drawer;
}

dore::Entity<DrawerContent> build_edit_thread_drawer(dore::Entity<xmodels::Thread> thread,
                                                     std::optional<dore::Entity<xmodels::ConversationPreview>> preview,
                                                     xmodels::ChatWindowModels models, EditThreadBody body,
                                                     dore::App& app) {
  return build_thread_settings_drawer(
      [thread = std::move(thread), preview = std::move(preview), models = std::move(models), body = std::move(body)](
          dore::Window& window, dore::App& app) { return body(thread, preview, models, window, app); },
      0, app);
}

}  // namespace vantrel_ai_chat::ai_chat_window
