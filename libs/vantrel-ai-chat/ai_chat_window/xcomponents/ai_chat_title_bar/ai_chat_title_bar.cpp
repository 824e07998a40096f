/*
 * Builds the chat window's top row and runs the actions behind its buttons. On each call
 * `ai_chat_title_bar` first has `title_bar_end` condense the window and app state into a small
 * value, then lays out a start group and an end group from it. The click handlers and popover
 * builders run later, so they capture entity handles and ids by value, never references to this
 * call's locals. Creating a conversation from the draft is the one action that continues here
 * after its click, in a coroutine that comes back to the app when the creation has finished.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_title_bar/ai_chat_title_bar.h"

#include <string>
#include <utility>

#include "dore/input/app_input.h"
#include "dore/span/span.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/tooltip/tooltip.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/content_navigation/content_navigation.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_title_bar/message_bookmark_drawer/message_bookmark_drawer.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/delete_conversation_dialog.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/settings_window/settings_window.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/dialog/dialog_content.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar {

namespace {

using tabler_icons::TablerIcon;
using vantrel_ui::button::Button;
using vantrel_ui::button::ButtonVariant;
using vid_irid::AIChatContentTab;
using vid_irid::AIChatWindowState;

constexpr std::string_view kTarget = "vantrel_ai_chat::ai_chat_window::xcomponents::ai_chat_title_bar";

// A tabler icon of 1 rem; the button sizes itself around it.
dore::Svg sized_icon(TablerIcon icon) {
  dore::Svg svg = tabler_icons::tabler_icon_svg(icon);
  svg.style().size.width = dore::Length::rems(1);
  svg.style().size.height = dore::Length::rems(1);
  // Keeps the icon at its full width when the row gets tight.
  svg.style().flex_shrink = 0.0f;
  return svg;
}

// An icon-only button of the row with its text tooltip; the title bar leads the window's tab order.
Button icon_button(const char* id, TablerIcon icon, std::string tooltip) {
  return Button::create()
      .element_id(dore::ElementId::name(dore::SharedString::from_static(id)))
      .tab_index(0)
      .size(3)
      .variant(ButtonVariant::Ghost)
      .color_variant(theme::ColorVariant::Muted)
      .icon_only(true)
      .child(sized_icon(icon))
      .tooltip([tooltip = std::move(tooltip)](dore::Window&, dore::App& app) {
        // The closure owns the text, so it can build a tooltip whenever one is asked for, after
        // `icon_button` has returned.
        return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::with_text(tooltip, app));
      });
}

// Finishes a creation started by `create_conversation_thread`. The parameters are taken by value
// because the coroutine outlives its caller; a reference could dangle once it suspends.
scheduler::Task<void> after_conversation_creation(scheduler::Task<vara::Result<void>> creation,
                                                  dore::WeakEntity<AIChatWindowState> weak, vara::SourceLocation at,
                                                  dore::AsyncApp cx) {
  auto created = co_await creation;
  auto updated = cx.update([&](dore::App& app) {
    // The state may have been dropped during the wait. Then there is no draft to reset, no tab to
    // switch and no toaster to use, so the result is let go.
    auto state = weak.upgrade();
    if (!state) return;
    const AIChatWindowState& s = state->read(app);
    if (!created) {
      // The log gets the call site and the whole error chain, the user only the short sentence.
      // Returning here is what leaves the draft and the tab as they were.
      XLOG_ERROR(kTarget, "{}: {}", at.to_string(), created.error().chain());
      xtoaster::show_toast("Unable to create conversation", s.toaster, app);
      return;
    }
    // The draft is replaced by a fresh one with two fields carried over, so a field added to
    // `TransientThread` is reset too unless it is copied here. `notify` tells observers of the
    // change.
    app.update(s.transient_thread, [](vid_irid::TransientThread& t, dore::Context<vid_irid::TransientThread>& cx) {
      vid_irid::TransientThread kept;
      kept.provider_id = t.provider_id;
      kept.model_id = t.model_id;
      t = std::move(kept);
      cx.notify();
    });
    vid_irid::set_ai_chat_content_tab(app, s.content_tab, AIChatContentTab::kConversation);
  });
  // This reports that the app could not be updated, which is separate from a failed creation,
  // handled above.
  if (!updated) XLOG_ERROR(kTarget, "{}: {}", at.to_string(), updated.error());
}

}  // namespace

// An open conversation takes precedence over the tab: the draft button is considered only when the
// shown id is 0. With id 0 on another tab, `new_thread` stays `Hidden`.
TitleBarEnd title_bar_end(const AIChatWindowState& state, const app::AppState& app_state, const dore::App& app) {
  TitleBarEnd end;
  const xmodels::Conversation& shown = state.conversation.read(app);
  if (shown.id != 0) {
    end.open_conversation_id = shown.id;
    end.new_thread = TitleBarEnd::NewThread::AddToConversation;
    // Uses "at least" rather than "equal", so a list already over the limit disables the button
    // too. With a limit of three, two threads leave it enabled and three disable it.
    end.new_thread_disabled =
        shown.thread_vec_entity.read(app).items.size() >= static_cast<std::size_t>(vid_irid::kMaxConversationThreads);
  } else if (state.content_tab.read(app).value == AIChatContentTab::kNewConversation) {
    end.new_thread = TitleBarEnd::NewThread::FromDraft;
  }
  end.bookmark_count = state.bookmark_vec_entity.read(app).items.size();
  // The effective mode is what is on screen, so the icon and tooltip follow that rather than the
  // stored `app_theme_mode`.
  end.is_dark = app_state.theme_mode_state_entity.read(app).effective_mode() == theme::ThemeMode::Dark;
  return end;
}

// List order decides: with a disabled model first and two enabled ones after it, the second entry
// is returned.
NewThreadModel new_thread_model(const app::AppState& app_state, const dore::App& app) {
  for (const auto& entity : app_state.provider_model_vec_entity.read(app).items) {
    const ai::provider::ProviderModel& pm = entity.read(app);
    if (pm.model.is_enabled()) return {pm.provider.id(), pm.model.id()};
  }
  // Both ids are empty here. The "New thread" button does not depend on this result, so
  // `create_thread` can be called with no provider and no model.
  return {};
}

// `at` defaults to the caller's location, so the log lines of a failure point at the place that
// asked for the conversation.
void create_conversation_thread(dore::App& app, const dore::Entity<AIChatWindowState>& state, vara::SourceLocation at) {
  auto creation = vid_irid::create_conversation_and_threads(app, state, 2);
  // Only a weak handle goes into the task, so a pending creation does not keep the window's state
  // alive. The lambda is `mutable` because it moves its captures out, which also means it can run
  // just once. Detaching lets it go on without anyone holding it.
  app.spawn([creation = std::move(creation), weak = state.downgrade(), at](dore::AsyncApp cx) mutable {
       return after_conversation_creation(std::move(creation), std::move(weak), at, std::move(cx));
     })
      .detach();
}

void change_binary_app_theme_mode(dore::App& app, const app::AppState& app_state) {
  vantrel_ui::toggle_theme_mode(app, app_state.theme_mode_state_entity);
  // Read after the toggle, so the log shows the new mode.
  XLOG_DEBUG("vantrel_ui::theme_mode_state", "change_binary_app_theme_mode, app_theme_mode={}",
             vantrel_ui::name(app_state.theme_mode_state_entity.read(app).app_theme_mode));
}

title_bar::TitleBar ai_chat_title_bar(const vantrel_ui::sidebar_animator::SidebarAnimatorRendererEntity& sidebar,
                                      const dore::Entity<AIChatWindowState>& state,
                                      const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                      dore::App& app) {
  (void)window;
  const theme::Theme& theme = theme::Theme::global(app);
  // Read once, so all the buttons of this frame agree with each other.
  const TitleBarEnd end = title_bar_end(state.read(app), app_state.read(app), app);

  dore::Div start = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    xstyle::gap_px(st, 4.0f);
  });
  dore::Div title = xstyle::styled([](dore::StyleRefinement& st) {
    st.text.font_size = dore::FixedLength::rems(1.125f);
    st.text.font_weight = dore::FontWeight{500};
    xstyle::padding_px(st, 0, 4.0f);
  });
  start = std::move(start)
              .child(icon_button("ToggleSidebar", TablerIcon::LayoutSidebar, "Toggle sidebar")
                         .on_click([sidebar](const dore::ClickEvent&, dore::Window&, dore::App& app) {
                           vantrel_ui::sidebar_animator::toggle_sidebar(app, sidebar);
                           // Ends the click here, so that elements around the button, such as the
                           // bar it sits in, do not handle it as well.
                           dore::stop_app_propagation(app);
                         }))
              .child(icon_button("NewConversation", TablerIcon::SquareRoundedPlus, "New conversation")
                         .on_click([state](const dore::ClickEvent&, dore::Window&, dore::App& app) {
                           new_conversation(app, state);
                         }))
              .child(std::move(title).child(dore::Span(dore::SharedString::from_static("Vantrel AI Chat"))));

  dore::Div end_group = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    xstyle::gap_px(st, 4.0f);
  });
  if (end.open_conversation_id) {
    const std::int64_t id = *end.open_conversation_id;
    auto trash = icon_button("DeleteConversation", TablerIcon::Trash, "Delete conversation")
                     .color_variant(theme::ColorVariant::Danger);
    end_group = std::move(end_group).child(
        vantrel_ui::dialog::dialog_popover_root()
            .trigger(std::move(trash))
            .content(
                [state, id](dore::Window&, dore::App& app) {
                  // The dialog is built for the id captured when the button was drawn, so it keeps
                  // naming that conversation even if another is shown by then. It always has
                  // content, unlike the bookmark drawer below.
                  return std::optional(xconversation::build_delete_conversation_dialog(app, state, id));
                },
                &vantrel_ui::dialog::dialog_view));
  }
  if (end.new_thread == TitleBarEnd::NewThread::AddToConversation) {
    // Dereferencing is valid because `title_bar_end` sets `AddToConversation` only together with
    // the id.
    const std::int64_t id = *end.open_conversation_id;
    // The model is chosen while drawing and not at the click; a change to the model list reaches
    // the button with the next draw.
    NewThreadModel model = new_thread_model(app_state.read(app), app);
    end_group = std::move(end_group).child(
        icon_button("NewThread", TablerIcon::MessagePlus, "New thread")
            .disabled(end.new_thread_disabled)
            .on_click([state, id, model](const dore::ClickEvent&, dore::Window&, dore::App& app) {
              dore::stop_app_propagation(app);
              // The handler does not wait for the thread; an error of the detached task goes to
              // the log.
              app.detach_and_log_err(vid_irid::create_thread(app, state, id, model.provider_id, model.model_id));
            }));
  } else if (end.new_thread == TitleBarEnd::NewThread::FromDraft) {
    end_group =
        std::move(end_group).child(icon_button("NewThread", TablerIcon::MessagePlus, "New thread")
                                       .on_click([state](const dore::ClickEvent&, dore::Window&, dore::App& app) {
                                         dore::stop_app_propagation(app);
                                         create_conversation_thread(app, state);
                                       }));
  }
  end_group = std::move(end_group).child(
      vantrel_ui::drawer::drawer_popover_root()
          .trigger(icon_button("Bookmarks", TablerIcon::Bookmark, bookmark_tooltip_text(end.bookmark_count))
                       .disabled(end.bookmark_count == 0))
          .content(
              [state](dore::Window&, dore::App& app) -> std::optional<dore::Entity<headless::drawer::DrawerContent>> {
                // Checked again on opening, since the list may have emptied after the frame that
                // drew the button enabled. Returning nothing then avoids a drawer without
                // bookmarks.
                if (state.read(app).bookmark_vec_entity.read(app).items.empty()) return std::nullopt;
                return open_message_bookmark_drawer(app, state);
              },
              &vantrel_ui::drawer::drawer_view));
  end_group = std::move(end_group).child(
      icon_button("ThemeMode", end.is_dark ? TablerIcon::Moon : TablerIcon::Sun,
                  end.is_dark ? "Light mode" : "Dark mode")
          .on_click([app_state](const dore::ClickEvent&, dore::Window& window, dore::App& app) {
            dore::stop_app_propagation(app);
            change_binary_app_theme_mode(app, app_state.read(app));
            // Asks this window to redraw, so the icon, tooltip and colours follow the new mode.
            window.refresh();
          }));
  end_group =
      std::move(end_group).child(icon_button("Settings", TablerIcon::Settings, "Settings")
                                     .on_click([app_state](const dore::ClickEvent&, dore::Window&, dore::App& app) {
                                       dore::stop_app_propagation(app);
                                       settings_window::open_settings_window(app_state, app);
                                     }));

  // Growing to the full width gives `SpaceBetween` room to push the two groups to opposite ends;
  // at content width they would sit side by side.
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    st.justify_content = dore::AlignContent::SpaceBetween;
    st.flex_grow = 1.0f;
    xstyle::padding_px(st, 0, xstyle::kSpacing);
  });
  row = std::move(row).child(std::move(start)).child(std::move(end_group));
  title_bar::TitleBar bar;
  // `id` consumes the element and returns it, so it is moved out and assigned back before the
  // styles are set on it.
  bar.element() = std::move(bar.element()).id("AIChatTitleBar");
  bar.element().style().border_color = theme.border_color();
  bar.element().style().border_widths.bottom = dore::FixedLength::pixels(1);
  // Keeps the bar's height when the content below wants more room than the window has.
  bar.element().style().flex_shrink = 0.0f;
  return std::move(bar).child(std::move(row));
}

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar
