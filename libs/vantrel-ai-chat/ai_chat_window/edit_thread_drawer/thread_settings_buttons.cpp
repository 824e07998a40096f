/*
 * Builds the buttons that open the thread settings drawers: icon buttons for a stored thread and
 * for the draft, and a pill that can also show a model's name. Each one is the trigger of its own
 * popover root, whose content callback builds the drawer when the root asks for it. The callbacks
 * hold their own handles to the window and app state, because they run after the function that
 * made them has returned.
 */
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_buttons.h"

#include <utility>

#include "headless/components/popover/popover_root.h"
#include "headless/components/tooltip/tooltip.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/edit_thread_drawer_content.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_text_area/message_text_area.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/typography/truncate/truncate.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using headless::drawer::DrawerContent;
using vantrel_ui::button::Button;
using vantrel_ui::button::ButtonVariant;

// Meant for string literals: pass text that lasts as long as the program, not a buffer that may be
// freed.
dore::ElementId named(const char* name) { return dore::ElementId::name(dore::SharedString::from_static(name)); }

// The look shared by the stored thread's and the draft's icon buttons, which differ only in their
// element id. The button carries no text, so the tooltip is what tells the user its purpose.
Button settings_icon_button(const char* id) {
  dore::Svg icon = tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::MessageCog);
  icon.style().size.width = icon.style().size.height = dore::Length::rems(1);
  // Without this a tight flex row could squeeze the icon below its 1 rem width.
  icon.style().flex_shrink = 0.0f;
  return Button::create()
      .element_id(named(id))
      .variant(ButtonVariant::Ghost)
      .color_variant(theme::ColorVariant::Muted)
      .size(1)
      .icon_only(true)
      .child(std::move(icon))
      .tab_index(kMessageTextAreaTabIndex)
      .tooltip([](dore::Window&, dore::App& app) {
        // Made inside the callback because the tooltip's text needs an App, which this helper is
        // not given.
        return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::new_text("Thread settings", app));
      });
}

}  // namespace

// The element ids are fixed names that do not include the thread, so this suits a place that shows
// one such button; thread_edit_button puts the thread's id into its own.
dore::AnyElement thread_settings_button(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                        const dore::Entity<app::AppState>& app_state, std::int64_t thread_id) {
  return dore::into_any_element(vantrel_ui::drawer::drawer_popover_root()
                                    .element_id(named("ThreadSettingsDrawer"))
                                    .trigger(settings_icon_button("ThreadSettingsButton"))
                                    .content(
                                        [state, app_state, thread_id](dore::Window& window, dore::App& app) {
                                          // The thread is looked up by id at this point, not when
                                          // the button is laid out. If the conversation on screen
                                          // no longer holds it, the builder returns none and no
                                          // drawer opens.
                                          return edit_thread_drawer_builder(state, app_state, thread_id, window, app);
                                        },
                                        &vantrel_ui::drawer::drawer_view));
}

dore::AnyElement draft_thread_settings_button(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                              const dore::Entity<app::AppState>& app_state) {
  return dore::into_any_element(vantrel_ui::drawer::drawer_popover_root()
                                    .element_id(named("DraftThreadSettingsDrawer"))
                                    .trigger(settings_icon_button("DraftThreadSettingsButton"))
                                    .content(
                                        [state, app_state](dore::Window&, dore::App& app) {
                                          // The draft's builder returns a plain entity, so it is
                                          // wrapped to fit a callback that may also return none;
                                          // here there is a drawer every time.
                                          return std::optional(
                                              edit_transient_thread_drawer_builder(state, app_state, app));
                                        },
                                        &vantrel_ui::drawer::drawer_view));
}

// Both element ids carry the thread's id, so buttons for several threads can stand side by side
// without sharing state: thread 42 gets EditThreadButton 42 and EditThreadDrawer 42. The cast to
// unsigned maps different ids to different numbers. With no model name the button shows its icon
// alone.
dore::AnyElement thread_edit_button(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                    const dore::Entity<app::AppState>& app_state, std::int64_t thread_id,
                                    std::optional<vara::SharedString> model_name) {
  // The very large radius exceeds half of the button's height, which gives it fully rounded ends
  // whatever its size.
  Button button = Button::create()
                      .element_id(dore::ElementId::named_integer(dore::SharedString::from_static("EditThreadButton"),
                                                                 static_cast<std::uint64_t>(thread_id)))
                      .variant(ButtonVariant::Soft)
                      .color_variant(theme::ColorVariant::Primary)
                      .radius(theme::Radius::custom_px(9999))
                      .tab_index(kMessageTextAreaTabIndex);
  // In a narrow panel the name gives way, cut with "…", and the icon stays.
  if (model_name) {
    dore::Div name = dore::div();
    name.style() = vantrel_ui::truncate(std::move(name.style()));
    // A flex item does not by default shrink below the width of its content, so without a zero
    // minimum the name would keep its full width and never be cut.
    name.style().min_size.width = dore::Length::pixels(0);
    button = std::move(button).child(std::move(name).child(std::move(*model_name)));
  }
  button = std::move(button).tabler_icon(tabler_icons::TablerIcon::MessageCog);
  // The zero minimum is needed at each level, on the name, the button and the block around it; a
  // level that kept its content's width would stop the ones inside it from narrowing.
  button.style().min_size.width = dore::Length::pixels(0);
  // A block whose own minimum is 0, so the bar can narrow it below the name's width.
  dore::Div shrinkable = dore::div();
  shrinkable.style().min_size.width = dore::Length::pixels(0);
  return dore::into_any_element(
      std::move(shrinkable)
          .child(vantrel_ui::drawer::drawer_popover_root()
                     .element_id(dore::ElementId::named_integer(dore::SharedString::from_static("EditThreadDrawer"),
                                                                static_cast<std::uint64_t>(thread_id)))
                     .trigger(std::move(button))
                     .content(
                         [state, app_state, thread_id](dore::Window& window, dore::App& app) {
                           // As with the icon button, only the id is captured, so the drawer is
                           // built from the conversation as it stands when opened.
                           return edit_thread_drawer_builder(state, app_state, thread_id, window, app);
                         },
                         &vantrel_ui::drawer::drawer_view)));
}

}  // namespace vantrel_ai_chat::ai_chat_window
