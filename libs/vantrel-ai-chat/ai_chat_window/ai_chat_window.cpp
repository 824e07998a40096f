/*
 * Builds the chat window's root view and draws it. Creation makes the window's state, starts the
 * loading of stored data and provider models, and subscribes to the window, the app and the
 * toasts; the resulting handles all end up in the view. Rendering reads that state and the global
 * theme afresh and stacks the title bar, a body with a resizable sidebar beside the content, and
 * the toaster. The title bar and the sidebar animator are given the same renderer entity. A
 * finished resize goes the other way, from the resizer to the saved sidebar width.
 */
#include "vantrel-ai-chat/ai_chat_window/ai_chat_window.h"

#include <utility>

#include "dore/span/span.h"
#include "headless/components/resizer/resizer.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/content_navigation/content_navigation.h"
#include "vantrel-ai-chat/ai_chat_window/window_placement/window_placement.h"
#include "vantrel-ai-chat/ai_chat_window/xaction/ai_chat_window_actions.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_content/ai_chat_content.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/ai_chat_sidebar.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_title_bar/ai_chat_title_bar.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/toast_list/toast_list.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/conversation/remove_conversation.h"
#include "vantrel-ai-chat/xapp/app_state/app_state_operations.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ui/components/sidebar_animator/sidebar_animator.h"
#include "vantrel-ui/components/toaster/update_toast.h"
#include "vantrel-ui/xkeychain/api_key.h"
#include "xupdate/update_manager/update_manager.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

// The vibrant variant counts as dark too; every other appearance is treated as light.
bool is_dark(dore::WindowAppearance appearance) {
  return appearance == dore::WindowAppearance::Dark || appearance == dore::WindowAppearance::VibrantDark;
}

}  // namespace

dore::Entity<AIChatWindow> AIChatWindow::create(dore::Window& window, dore::App& app,
                                                dore::Entity<app::AppState> app_state) {
  // What is needed from `s` is copied out at once, because the calls below change the app that the
  // reference points into; later code reads the state again.
  const app::AppState& s = app_state.read(app);
  auto theme_mode_state = s.theme_mode_state_entity;
  std::vector<app::ProviderEntity> refreshed = {s.open_router_provider_entity, s.ollama_provider_entity,
                                                s.lm_studio_provider_entity};
  // Empty when no width is stored in the configuration; it is passed on as it is.
  std::optional<float> sidebar_width = s.app_config_state_entity.read(app).ai_chat_sidebar_width;
  auto state = vid_irid::new_ai_chat_window_state(app, sidebar_width);

  // These tasks are detached and not waited for, so the window can be drawn before conversations,
  // bookmarks and prompts have arrived.
  xupdate::UpdateManager::start(app).detach();
  vid_irid::read_conversation_preview_vec_entity(app, state).detach();
  vid_irid::read_bookmarked_message_vec_entity(app, state).detach();
  xapp::read_prompt_vec_entity(app, app_state).detach();
  // Keys are read for every provider in the list, whereas models are refreshed only for the three
  // picked above. A failure of either is logged and does not stop the window from opening.
  for (const auto& provider : app_state.read(app).provider_vec_entity.read(app).items) {
    app.detach_and_log_err(vantrel_ui::xkeychain::read_api_key(provider, app.to_async()));
  }
  vid_irid::delete_temporary_conversations_and_generations(app, state);
  for (const auto& provider : refreshed) app.detach_and_log_err(xapp::schedule_update_models(app, provider));

  // Collected here and moved into the view at the end, so that the observers live as long as the
  // window's root does.
  std::vector<dore::Subscription> subscriptions;
  subscriptions.push_back(observe_main_window_bounds(window, app_state));
  subscriptions.push_back(window.observe_appearance([theme_mode_state](dore::Window& window, dore::App& app) {
    // The mode is updated before the refresh, so the frame that follows is already drawn with the
    // new theme.
    vantrel_ui::set_platform_dark(app, theme_mode_state, is_dark(window.appearance()));
    window.refresh();
    return true;
  }));
  // Told apart by their id: while the window builds, its handle does not name its root's type yet.
  std::optional<dore::AnyWindowHandle> handle = window.handle();
  subscriptions.push_back(app.on_window_closed([app_state, handle](dore::WindowLike& closed, dore::App& app) {
    std::optional<dore::AnyWindowHandle> closed_handle = closed.handle();
    // The callback hears of any window that closes, so all but this one are ignored, as is a
    // window without a handle.
    if (!handle || !closed_handle || closed_handle->id != handle->id) return;
    app.update(app_state, [&](app::AppState& s, dore::Context<app::AppState>&) {
      // Clears the handle only while it still names this window. If window 3 closes after the
      // state has moved on to window 4, the handle of 4 stays.
      if (s.ai_chat_window_handle && s.ai_chat_window_handle->id == handle->id) s.ai_chat_window_handle.reset();
    });
  }));
  auto app_toaster = window_toaster(app);
  // The subscriptions get weak handles to the toaster; the strong one goes into the view, which
  // thereby decides how long the toaster lives.
  subscriptions.push_back(
      vantrel_ui::toaster::toast_app_update(app_state.read(app).update_state_entity, app_toaster.downgrade(), app));
  subscriptions.push_back(show_listed_toasts(state.read(app).toaster, app_toaster.downgrade(), app));
  dore::FocusHandle focus_handle = app.focus_handle();
  // The root element tracks this same handle, so the window starts with its focus on the root,
  // where the new-conversation action is handled.
  window.focus(focus_handle.id());
  // `app_state` is moved only here, after the closures above have taken their own copies.
  return app.new_entity<AIChatWindow>(AIChatWindow{std::move(subscriptions), state, std::move(app_state),
                                                   std::move(focus_handle), std::move(app_toaster)});
}

dore::AnyElement AIChatWindow::render(dore::Window& window, dore::Context<AIChatWindow>& cx) {
  dore::App& app = cx.app();
  const theme::Theme& theme = theme::Theme::global(app);
  const vid_irid::AIChatWindowState& s = ai_chat_window_state.read(app);
  // Dereferenced without a check, so the window state must hold a width by the time the first
  // frame is drawn.
  const float sidebar_width = *s.sidebar_width;
  auto sidebar_animator_renderer = vantrel_ui::sidebar_animator::sidebar_animator_renderer(
      dore::ElementId::name(dore::SharedString::from_static("sidebar_animator_renderer_entity")), window, app);

  // The animator below is given the same id to find its sidebar panel, so the two must be changed
  // together.
  headless::resizer::Resizable sidebar(dore::ElementId::name(dore::SharedString::from_static("AIChatSidebar")));
  // Lets the sidebar shrink to nothing; the hidden overflow clips its content on the way.
  sidebar.min_size = 0.0f;
  sidebar.default_size = sidebar_width;
  sidebar.container.style().overflow.x = dore::Overflow::Hidden;
  xstyle::border(sidebar.container.style(), theme.border_color(), 0, 1, 0, 0);
  sidebar = std::move(sidebar).child(ai_chat_sidebar::ai_chat_sidebar(ai_chat_window_state, app_state, window, app));
  headless::resizer::Resizable content(dore::ElementId::name(dore::SharedString::from_static("AIChatContentPanel")));
  content.flexible = true;
  content.container.style().overflow.x = dore::Overflow::Hidden;
  content.container.style().overflow.y = dore::Overflow::Hidden;
  content = std::move(content).child(ai_chat_content(ai_chat_window_state, app_state, window, app));

  vantrel_ui::sidebar_animator::SidebarAnimator animator(
      dore::ElementId::name(dore::SharedString::from_static("AIChatSidebarAnimator")),
      dore::ElementId::name(dore::SharedString::from_static("AIChatSidebar")));
  animator.panels.push_back(std::move(sidebar));
  animator.panels.push_back(std::move(content));
  animator.initial_width = sidebar_width;
  animator.animator_renderer = sidebar_animator_renderer;
  // Runs when a resize ends. The panel's id is copied into the closure because the animator itself
  // is moved away further down.
  animator.resize_end_callbacks.push_back(std::make_shared<const headless::resizer::ResizeCallback::element_type>(
      [app_state = app_state, width = s.sidebar_width, panel = animator.sidebar_panel_id](
          const dore::Entity<headless::resizer::ResizerRenderer>& resizer, dore::App& app) {
        auto size = headless::resizer::Resizer::panel_size(resizer.read(app), panel, app);
        // Both levels of the result can be empty, when the panel is not found or has no size. A
        // width under the threshold is not saved, so a sidebar dragged almost shut leaves the last
        // remembered width in place.
        if (size && *size && **size >= vantrel_ui::sidebar_animator::kRememberedWidth)
          save_ai_chat_sidebar_width(app, app_state, width, *size);
      }));
  dore::Div body = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::width_full(st);
    st.flex_grow = 1.0f;
    // A flex item is by default no smaller than its content; a minimum of 0 lets the body shrink
    // to the space under the title bar instead of growing past the window.
    st.min_size.height = dore::Length::pixels(0);
  });
  body = std::move(body).child(vantrel_ui::sidebar_animator::sidebar_animator(std::move(animator), window, app));

  dore::Div root = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::size_full(st);
    st.background = dore::Background{theme.background_color()};
    st.text.font_family = theme.font_family;
    st.text.color = theme.muted_scale().solid.step(12);
  });
  // The action listener keeps its own copy of the entity handle, so it does not depend on this
  // view object.
  auto state = ai_chat_window_state;
  return dore::into_any_element(
      std::move(root)
          .id("AIChatWindow")
          .track_focus(focus_handle)
          .on_action<::ai_chat_window::NewConversation>([state](const ::ai_chat_window::NewConversation&, dore::Window&,
                                                                dore::App& app) { new_conversation(app, state); })
          .child(ai_chat_title_bar::ai_chat_title_bar(sidebar_animator_renderer, state, app_state, window, app))
          .child(std::move(body))
          .child(dore::AnyView::from(app_toaster)));
}

}  // namespace vantrel_ai_chat::ai_chat_window
