/*
 * Builds the element that shows a conversation's threads as panels of one resizer, rebuilt on each
 * call from the window state. What must outlast a frame, the dragged sizes and the last seen
 * thread ids, sits in a ThreadPanelsState kept as element state. Sizes are dropped in two ways: by
 * observers on the tab and the layout, and by comparing thread ids while drawing. That comparison
 * comes before the panels are built, so they start from sizes that fit the current threads. With
 * two or more threads, each panel also gets a floating bar for its settings and its deletion.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_list_section/thread_list_section.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "headless/components/resizer/resizer.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_buttons.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_section/conversation_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_list_section/delete_thread_dialog/confirm_delete_thread.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_section/thread_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_text_area/message_text_area.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/dialog/dialog_content.h"
#include "vantrel-ui/components/resizer/resizer_components.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using vid_irid::AIChatWindowState;

// "Delete thread": a fully rounded Danger button with the Trash icon, opening the 400 px dialog
// that asks first.
dore::AnyElement delete_thread_button(const dore::Entity<AIChatWindowState>& state, std::int64_t thread_id) {
  // The thread's id is part of both the button's and the dialog's element id, because several of
  // these buttons can be on screen at once, one for each thread.
  auto trigger = vantrel_ui::button::Button::create()
                     .element_id(dore::ElementId::named_integer(dore::SharedString::from_static("DeleteThreadButton"),
                                                                static_cast<std::uint64_t>(thread_id)))
                     .variant(vantrel_ui::button::ButtonVariant::Soft)
                     .color_variant(theme::ColorVariant::Danger)
                     .radius(theme::Radius::custom_px(9999))
                     .tabler_icon(tabler_icons::TablerIcon::Trash)
                     .tab_index(kMessageTextAreaTabIndex);
  return dore::into_any_element(
      vantrel_ui::dialog::dialog_popover_root()
          .element_id(dore::ElementId::named_integer(dore::SharedString::from_static("DeleteThreadDialog"),
                                                     static_cast<std::uint64_t>(thread_id)))
          .trigger(std::move(trigger))
          .content(
              [state, thread_id](dore::Window&, dore::App& app) {
                // The order matters here: the dialog is created from its state first, and the body
                // is filled in afterwards, because the body needs the popover state that can only
                // be read from the finished dialog.
                auto dialog_state = vantrel_ui::dialog::dialog_content_state();
                dialog_state->width = dore::RelativeLength::pixels(400);
                dore::Entity<vantrel_ui::dialog::DialogContent> dialog =
                    vantrel_ui::dialog::create_dialog_content(dialog_state, app);
                dialog_state->body = std::make_shared<const vantrel_ui::dialog::DialogContentState::Body>(
                    [popover = dialog.read(app).popover_content_state(), state, thread_id](dore::Window&,
                                                                                           dore::App& app) {
                      auto remove =
                          vantrel_ui::button::Button::create()
                              .element_id(dore::ElementId::name(dore::SharedString::from_static("ConfirmDeleteThread")))
                              .color_variant(theme::ColorVariant::Danger)
                              .label(dore::SharedString::from_static("Delete"))
                              .on_click(
                                  [popover, state, thread_id](const dore::ClickEvent&, dore::Window&, dore::App& app) {
                                    // The deletion is started before the popover is dismissed. The
                                    // renderer is held weakly, so if it is already gone the
                                    // dismissal is skipped and the thread is still deleted.
                                    confirm_delete_thread(app, state, thread_id);
                                    if (auto renderer = popover->content_renderer().upgrade()) {
                                      headless::popover::emit_popover_dismiss(*renderer, app);
                                    }
                                  });
                      return vantrel_ui::dialog::confirmation_body(
                          dore::SharedString::from_static("Delete thread"),
                          dore::SharedString::from_static("Are you sure you want to delete the thread?"),
                          std::move(remove), popover, theme::Theme::global(app));
                    });
                return std::optional(dialog);
              },
              &vantrel_ui::dialog::dialog_view));
}

// The thread's bar, floating at the panel's bottom right: the button that opens its settings
// drawer (with its model's name) and the one that deletes it.
dore::AnyElement thread_actions(const theme::Theme& theme, const dore::Entity<AIChatWindowState>& state,
                                const dore::Entity<app::AppState>& app_state, const xmodels::Thread& thread,
                                dore::App& app) {
  const std::int64_t thread_id = thread.id;
  dore::ElementId id = dore::ElementId::named_integer(dore::SharedString::from_static("ThreadActions"),
                                                      static_cast<std::uint64_t>(thread_id));
  dore::Div bar = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    xstyle::gap_rems(st, 0.5f);
    // A flex item does not shrink below its content by default. The zero minimum lifts that limit,
    // so the bar can become narrower than its buttons would like.
    st.min_size.width = dore::Length::pixels(0);
    xstyle::rounded(st, dore::FixedLength::pixels(9999));
    xstyle::border_all(st, theme.border_color());
    xstyle::padding_rems(st, 0.25f, 0.25f);
    st.background = dore::Background{theme.background_color()};
    st.box_shadow = std::vector<dore::BoxShadow>{
        dore::BoxShadow{dore::Pixels{3}, dore::Hsla{0, 0, 0, 0.05f}, false, {dore::Pixels{0}, dore::Pixels{1}}, {}}};
  });
  // The bar lies over the message list, so it keeps the mouse from what is beneath it. The block
  // is on the bar and not on the wider lane around it.
  bar = std::move(bar).element_id(id).block_mouse();
  // The lookup can find nothing for the thread's provider and model ids. The name then stays
  // empty, and the settings button is still added, without one.
  auto model = vid_irid::find_provider_model(app, app_state, thread.settings.provider_id, thread.settings.model_id);
  std::optional<vara::SharedString> model_name;
  if (model) model_name = model->model.name();
  bar = std::move(bar).child(thread_edit_button(state, app_state, thread_id, std::move(model_name)));
  bar = std::move(bar).child(delete_thread_button(state, thread_id));
  // The bar stands 0.75 rem above the panel's bottom and 1.5 rem from its right edge, and a
  // narrow panel narrows it (the model's name gives way) rather than cut it off at the left.
  dore::Div lane = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.justify_content = dore::AlignContent::FlexEnd;
    st.position = dore::Position::Absolute;
    st.inset.bottom = dore::Length::rems(0.75f);
    st.inset.right = dore::Length::rems(1.5f);
    // Left and right insets together fix the lane's width, which is the most the bar can take.
    // With a rem of 16 pixels, a panel 400 pixels wide gives a lane of 400 - 8 - 24 = 368 pixels.
    st.inset.left = dore::Length::rems(0.5f);
  });
  return dore::into_any_element(std::move(lane).child(std::move(bar)));
}

// What the section keeps between frames: the resizer's panel sizes, the observers that reset
// them and the thread ids of the latest frame (a thread added or removed makes the thread panels
// equal again).
struct ThreadPanelsState {
  // This is the owning handle. The Resizer built in each frame gets only a weak one, so the sizes
  // live as long as this state does.
  dore::Entity<headless::resizer::ResizerRenderer> resizer;
  std::vector<dore::Subscription> observers;
  // Kept in drawing order and compared as a whole, so a changed order counts as a change just as
  // an added or removed thread does.
  std::vector<std::int64_t> thread_ids;
};

// The panel and the reset must agree on this id, so both take it from here. It is a name while
// thread panels have integer ids, which keeps a thread's id from ever matching it.
dore::ElementId input_panel_id() {
  return dore::ElementId::name(dore::SharedString::from_static("ConversationInputSection"));
}

// Drops every stored panel size, or all but the input panel's.
void reset_panel_sizes(dore::App& app, const dore::Entity<headless::resizer::ResizerRenderer>& resizer,
                       bool keep_input) {
  // An entry survives only if keep_input is set and it is the input panel's. With entries for
  // threads 4 and 7 and for the input, true leaves just the input's and false leaves none. A panel
  // without an entry falls back to its initial size.
  app.update(resizer, [keep_input](headless::resizer::ResizerRenderer& r, auto&) {
    const dore::ElementId input = input_panel_id();
    std::erase_if(r.panels, [&](const auto& entry) { return !(keep_input && entry.first == input); });
  });
}

// The factory runs only when no state is stored yet; later frames get the same object back. The
// observers are therefore registered once and not again in every frame.
std::shared_ptr<ThreadPanelsState> thread_panels_state(const dore::Entity<AIChatWindowState>& state,
                                                       dore::Window& window, dore::App& app) {
  return element_state<std::shared_ptr<ThreadPanelsState>>(
      window, dore::ElementId::name(dore::SharedString::from_static("resizer_renderer_entity")),
      [&](const dore::UniqueElementId&) {
        auto panels = std::make_shared<ThreadPanelsState>(ThreadPanelsState{
            app.new_entity<headless::resizer::ResizerRenderer>(headless::resizer::ResizerRenderer{}), {}, {}});
        const AIChatWindowState& s = state.read(app);
        // The observers capture the resizer's handle and not the shared panels pointer. They are
        // stored inside that object, so capturing the pointer would make it own itself and never
        // be freed.
        dore::Entity<headless::resizer::ResizerRenderer> resizer = panels->resizer;
        // Another tab evens out the threads but leaves the input as wide as the user made it.
        panels->observers.push_back(
            app.observe(s.content_tab, [resizer](auto, dore::App& app) { reset_panel_sizes(app, resizer, true); }));
        // Another layout drops the input panel's size too, so it comes back at its default width.
        panels->observers.push_back(app.observe(s.conversation_section_layout_entity, [resizer](auto, dore::App& app) {
          reset_panel_sizes(app, resizer, false);
        }));
        return panels;
      });
}

// A divider line between threads in the theme's border colour.
const headless::resizer::HandleStyle& thread_panel_handle_style() {
  // Built on the first call and shared by the panels of all later frames.
  static const headless::resizer::HandleStyle style = vantrel_ui::resizer::handle_style();
  return style;
}

}  // namespace

dore::AnyElement thread_list_section(const MessageTextArea& text_area, const dore::Entity<AIChatWindowState>& state,
                                     const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                     dore::App& app) {
  return window.with_element_id(
      dore::ElementId::name(dore::SharedString::from_static("ThreadListSection")),
      [&](std::optional<dore::UniqueElementId>) {
        const theme::Theme& theme = theme::Theme::global(app);
        const AIChatWindowState& s = state.read(app);
        const bool horizontal =
            s.conversation_section_layout_entity.read(app) == vid_irid::ConversationSectionLayout::Horizontal;
        std::vector<dore::Entity<xmodels::Thread>> threads;
        // A conversation with id 0 contributes no threads, so at most the input panel is drawn.
        // The entity handles are copied into a vector of their own, so the loop below does not
        // walk the conversation's list itself.
        if (s.conversation.read(app).id != 0) threads = s.conversation.read(app).thread_vec_entity.read(app).items;
        const bool show_actions = threads.size() >= 2;

        std::shared_ptr<ThreadPanelsState> panels = thread_panels_state(state, window, app);
        std::vector<std::int64_t> ids;
        for (const auto& thread : threads) ids.push_back(thread.read(app).id);
        // Going from threads {4, 7} to {4, 7, 9}, or to another conversation's ids, drops the
        // thread sizes once. Storing the new ids is what makes it once: otherwise each frame would
        // reset them and a dragged divider would not stay put. In the first frame the stored ids
        // are empty, so the reset runs before there is anything to lose.
        if (ids != panels->thread_ids) {
          reset_panel_sizes(app, panels->resizer, true);
          panels->thread_ids = ids;
        }

        headless::resizer::Resizer resizer(dore::ElementId::name(dore::SharedString::from_static("ThreadListResizer")));
        resizer.renderer = panels->resizer.downgrade();
        // The panels stand side by side in both layouts. The flag named horizontal decides only
        // whether the input panel joins them.
        resizer.axis = headless::resizer::Axis::Horizontal;
        for (const auto& thread_entity : threads) {
          const xmodels::Thread& thread = thread_entity.read(app);
          // Stored sizes are looked up by panel id, so using the thread's id ties a dragged width
          // to the thread and not to its position.
          headless::resizer::Resizable panel(dore::ElementId::integer(static_cast<std::uint64_t>(thread.id)));
          panel.flexible = true;
          panel.handle_style = thread_panel_handle_style();
          // Relative positioning makes this panel the frame for the action bar's absolute insets,
          // and the hidden overflow keeps a thread's content from spilling into its neighbour.
          dore::Div content = xstyle::styled([](dore::StyleRefinement& st) {
            xstyle::size_full(st);
            st.position = dore::Position::Relative;
            st.overflow.x = dore::Overflow::Hidden;
            st.overflow.y = dore::Overflow::Hidden;
          });
          content = std::move(content).child(thread_section(thread_entity, state, app_state, window, app));
          // Added after the message list so that the bar is painted on top of it.
          if (show_actions) content = std::move(content).child(thread_actions(theme, state, app_state, thread, app));
          panel = std::move(panel).child(std::move(content));
          // The result is ignored and resizer is used again after the move, which relies on
          // resizable adding the panel to the object in place.
          std::move(resizer).resizable(std::move(panel));
        }
        // Added after the threads, which puts the input at the right end. It is not marked
        // flexible, so it starts from a fixed width while the threads share the rest.
        if (horizontal) {
          headless::resizer::Resizable panel(input_panel_id());
          panel.default_size = kInputSectionWidth;
          dore::Div content = xstyle::styled([](dore::StyleRefinement& st) { xstyle::size_full(st); });
          panel = std::move(panel).child(
              std::move(content).child(vertical_conversation_input_section(text_area, state, app_state, window, app)));
          std::move(resizer).resizable(std::move(panel));
        }
        // Fills the area the conversation section gives it, whose height comes from its flex.
        dore::Div area = xstyle::styled([](dore::StyleRefinement& st) {
          xstyle::size_full(st);
          xstyle::absolute_fill(st);
        });
        return dore::into_any_element(std::move(area).id("ThreadListSection").child(std::move(resizer)));
      });
}

}  // namespace vantrel_ai_chat::ai_chat_window
