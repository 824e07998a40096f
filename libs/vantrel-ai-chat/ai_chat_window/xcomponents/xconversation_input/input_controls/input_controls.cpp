/*
 * Turns the window's current state into button and popover elements anew at each call and keeps
 * nothing between calls. The icon buttons go through icon_input_button, which sizes the icon, and
 * then input_button, which sets the look, tab index, tooltip and click handler; send_button enters
 * at input_button and wraps the result. Values such as the layout or the attachment list are read
 * while drawing, whereas handlers capture entity handles by value and reach the state through the
 * App they get at the click. The model picker and the quick prompt menu hand their popovers a
 * closure that builds the list when it is called.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_controls/input_controls.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ai-icons/asset_manager/asset_manager.h"
#include "ai-ui/components/provider_model_select/provider_model_select_content.h"
#include "dore/interactivity/tab_stop.h"
#include "dore/span/span.h"
#include "headless/components/tooltip/tooltip.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "vantrel-ai-chat/ai_chat_window/content_navigation/content_navigation.h"
#include "vantrel-ai-chat/ai_chat_window/control_tooltips/control_tooltips.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/attachment_section/attachment_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_text_area/message_text_area.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/quick_prompt_menu/quick_prompt_menu.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/reasoning_button/reasoning_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/button/send_button.h"
#include "vantrel-ui/components/search_menu/search_menu_content.h"
#include "vantrel-ui/components/search_select/search_select_content.h"
#include "vantrel-ui/typography/truncate/truncate.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

// The inputs' controls follow their text area in the window's tab order.
constexpr std::int64_t kInputTabIndex = kMessageTextAreaTabIndex;

// Callers pass string literals, whose characters live as long as the program, since from_static is
// given a bare pointer.
dore::ElementId named(const char* name) { return dore::ElementId::name(dore::SharedString::from_static(name)); }

// Support outranks the stored effort: with supported false and effort Two the icon is still
// ReasoningNone. Three leaves the switch by break and shares the last return, which also gives the
// function a result after the switch.
ai_icons::AiIcon effort_icon(bool supported, std::optional<xdb::ReasoningEffort> effort) {
  if (!supported || !effort) return ai_icons::AiIcon::ReasoningNone;
  switch (*effort) {
    case xdb::ReasoningEffort::One: return ai_icons::AiIcon::ReasoningEffortOne;
    case xdb::ReasoningEffort::Two: return ai_icons::AiIcon::ReasoningEffortTwo;
    case xdb::ReasoningEffort::Three: break;
  }
  return ai_icons::AiIcon::ReasoningEffortThree;
}

// An icon-only input button, its icon yet to be added; its meaning in the tooltip when it has one.
vantrel_ui::button::Button input_button(dore::ElementId id, std::optional<std::string> tooltip, bool disabled,
                                        bool selected, ClickHandler on_click) {
  // One flag, selected, sets three things that must agree: the Soft variant, the Primary colour
  // and the button's own selected mark. The shared tab index keeps these buttons in one group with
  // the text area.
  vantrel_ui::button::Button button =
      vantrel_ui::button::Button::create()
          .element_id(std::move(id))
          .variant(selected ? vantrel_ui::button::ButtonVariant::Soft : vantrel_ui::button::ButtonVariant::Ghost)
          .color_variant(selected ? theme::ColorVariant::Primary : theme::ColorVariant::Muted)
          .size(1)
          .icon_only(true)
          .tab_index(kInputTabIndex)
          .disabled(disabled)
          .selected(selected);
  // The text is moved into the closure because the tooltip view is built later, when this
  // function's parameter no longer exists. With nullopt, as for the attachment buttons, no tooltip
  // is registered.
  if (tooltip) {
    button = std::move(button).tooltip([text = std::move(*tooltip)](dore::Window&, dore::App& app) {
      return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::with_text(text, app));
    });
  }
  // An empty std::function throws when called, so it must not be wrapped. quick_prompt_menu passes
  // nullptr and gets a button without a click handler of its own.
  if (on_click) {
    button = std::move(button).on_click([on_click = std::move(on_click)](const dore::ClickEvent&, dore::Window& window,
                                                                         dore::App& app) { on_click(window, app); });
  }
  return button;
}

// An input button with its icon, 1 rem square.
dore::AnyElement icon_input_button(dore::ElementId id, dore::Svg icon, std::optional<std::string> tooltip,
                                   bool disabled, bool selected, ClickHandler on_click) {
  // Width and height are fixed, and a shrink factor of 0 stops a tight flex row from squeezing the
  // icon below 1 rem.
  icon.style().size.width = dore::Length::rems(1);
  icon.style().size.height = dore::Length::rems(1);
  icon.style().flex_shrink = 0.0f;
  return dore::into_any_element(
      input_button(std::move(id), std::move(tooltip), disabled, selected, std::move(on_click)).child(std::move(icon)));
}

}  // namespace

dore::AnyElement send_button(const theme::Theme&, ClickHandler on_click) {
  // No icon is added here: input_button's result goes to SendButton without a child. The button is
  // also drawn enabled whatever the draft holds, so any check for an empty message belongs to
  // on_click.
  return dore::into_any_element(
      vantrel_ui::button::SendButton(input_button(named("SendButton"), "Send", false, false, std::move(on_click))));
}

dore::AnyElement layout_toggle(const theme::Theme&, const dore::Entity<vid_irid::AIChatWindowState>& state,
                               dore::App& app) {
  // One reading of the layout picks both the icon and the tooltip, so the two cannot disagree. The
  // button is never drawn as selected; the icon alone shows the current layout.
  bool vertical =
      state.read(app).conversation_section_layout_entity.read(app) == vid_irid::ConversationSectionLayout::Vertical;
  return icon_input_button(dore::ElementId::name(dore::SharedString::from_static("LayoutToggle")),
                           tabler_icons::tabler_icon_svg(vertical ? tabler_icons::TablerIcon::LayoutSidebarRight
                                                                  : tabler_icons::TablerIcon::LayoutBottombar),
                           std::string(conversation_section_layout_tooltip(vertical)), false, false,
                           [state](dore::Window&, dore::App& app) { toggle_conversation_section_layout(app, state); });
}

dore::AnyElement temporary_toggle(const theme::Theme&, bool is_temporary, ClickHandler on_click) {
  // is_temporary drives the filled or plain ghost, the tooltip and the selected look together. The
  // flag is not flipped here; on_click has to change its source for the next draw to differ.
  return icon_input_button(
      named("TemporaryToggle"),
      tabler_icons::tabler_icon_svg(is_temporary ? tabler_icons::TablerIcon::GhostFilled : tabler_icons::TablerIcon::Ghost),
      std::string(temporary_conversation_tooltip(is_temporary)), false, is_temporary, std::move(on_click));
}

dore::AnyElement web_search_toggle(const theme::Theme&, bool is_enabled, ClickHandler on_click) {
  // The selected look is the sole difference between on and off, as icon and tooltip text stay the
  // same.
  return icon_input_button(named("WebSearchToggle"), tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::WorldSearch),
                           "Web search", false, is_enabled, std::move(on_click));
}

dore::AnyElement reasoning_toggle(const theme::Theme&, bool supported, std::optional<xdb::ReasoningEffort> effort,
                                  ClickHandler on_click) {
  // An unsupported model gives a disabled button with the ReasoningNone icon, whatever effort is
  // stored. The icon and the tooltip take the same pair of values, so a new effort level needs
  // handling in both.
  return icon_input_button(named("ReasoningButton"), ai_icons::ai_icon_svg(effort_icon(supported, effort)),
                           std::string(reasoning_tooltip_text(supported, effort)), !supported, false,
                           std::move(on_click));
}

dore::Div attachment_row(const theme::Theme& theme, const dore::Entity<vid_irid::AIChatWindowState>& state,
                         dore::App& app) {
  // The reference s is for this call alone. The toaster and files handles are copied out of the
  // state so that the click handlers, which run later, do not depend on it.
  const vid_irid::AIChatWindowState& s = state.read(app);
  auto toaster = s.toaster;
  auto files = s.transient_conversation.read(app).file_path_vec_entity;
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.align_items = dore::AlignItems::Center;
    xstyle::gap_rems(st, 0.5f);
  });
  // The add button comes before the loop, so an empty attachment list still gives a row with one
  // button.
  row = std::move(row).child(
      icon_input_button(dore::ElementId::name(dore::SharedString::from_static("AttachmentButton")),
                        tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::Plus), std::nullopt, false, false,
                        [toaster, files](dore::Window&, dore::App& app) { attach_files(app, toaster, files); }));
  const auto& items = files.read(app).items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    dore::Div chip = xstyle::styled([&](dore::StyleRefinement& st) {
      xstyle::row(st);
      st.align_items = dore::AlignItems::Center;
      xstyle::gap_px(st, xstyle::kSpacing);
      st.padding.left = dore::RelativeLength::pixels(xstyle::kSpacing);
      // A radius far above half the chip's height gives it fully round ends at whatever height the
      // text takes.
      xstyle::rounded(st, dore::FixedLength::pixels(9999));
      // The chip's edge is a box shadow in the theme's border colour; no border width is set, so
      // the padding and gap above need no allowance for one.
      st.box_shadow = std::vector<dore::BoxShadow>{
          dore::BoxShadow{dore::Pixels{0}, theme.border_color(), false, {}, dore::Pixels{1}}};
    });
    // The name has its own box of at most 8 rem with truncated text, so a long file name cannot
    // push the remove button away.
    dore::Div name = xstyle::styled([](dore::StyleRefinement& st) {
      st = vantrel_ui::truncate(std::move(st));
      st.max_size.width = dore::Length::rems(8);
    });
    name = std::move(name).child(dore::Span(dore::SharedString(attachment_name(items[i].read(app)))));
    chip = std::move(chip).child(std::move(name));
    // The index in the element id keeps the remove buttons of different chips apart. The handler
    // holds the position the file had when this row was drawn: of three files, the last chip
    // removes index 2. Code that reorders the list must therefore cause a redraw.
    chip = std::move(chip).child(
        icon_input_button(dore::ElementId::named_integer(dore::SharedString::from_static("RemoveAttachment"), i),
                          tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::X), std::nullopt, false, false,
                          [files, i](dore::Window&, dore::App& app) { remove_attachment(app, files, i); }));
    row = std::move(row).child(std::move(chip));
  }
  return row;
}

dore::AnyElement model_picker(const theme::Theme& theme, dore::ElementId id,
                              const std::optional<vara::SharedString>& provider_id,
                              const std::optional<vara::SharedString>& model_id,
                              const dore::Entity<app::AppState>& app_state, PickModel pick, dore::Window&,
                              dore::App& app) {
  // Stays empty when no model is found for the two ids; the trigger and the picker then get a null
  // pointer, meaning no current model.
  std::optional<ai::provider::ProviderModel> current =
      vid_irid::find_provider_model(app, app_state, provider_id, model_id);
  auto models = app_state.read(app).provider_model_vec_entity;
  // The trigger's id is derived from the picker's, so two pickers with different ids keep separate
  // triggers. This must come before id is moved into the popover root below.
  vantrel_ui::select::SelectTrigger trigger =
      ai_ui::provider_model_select_trigger(vantrel_ui::select::SelectTrigger::with_id(state_key(id, "trigger")),
                                           theme.spacing[1].value, current ? &*current : nullptr);
  // The trigger is not made by input_button, so it needs the shared tab index set on it here to
  // take its place beside the other controls.
  dore::set_tab_stop(trigger.inner().interactivity, kInputTabIndex);
  return dore::into_any_element(
      vantrel_ui::search_select::search_select_popover_root()
          .element_id(std::move(id))
          .trigger(std::move(trigger))
          .content(
              [pick = std::move(pick), models, current](dore::Window&, dore::App& app) {
                // The closure holds its own copy of current, so this pointer refers to that copy
                // and not to the local of model_picker, which is gone when the popover asks for
                // its content. The models list is passed as a handle.
                return std::optional(ai_ui::ProviderModelSelectContent::create(
                    ai_ui::ProviderModelPicker::of(
                        current ? &*current : nullptr, models,
                        [pick](const vara::SharedString& provider_id, const vara::SharedString& model_id,
                               dore::Window& window, dore::App& app) {
                          pick(app, provider_id, model_id);
                          // Picking may change state without notifying its readers:
                          // pick_thread_model notifies the preview list but neither the
                          // conversation nor the thread. Refreshing after pick lets the trigger be
                          // redrawn with the new model.
                          window.refresh();
                        }),
                    app));
              },
              &vantrel_ui::search_select::search_select_view));
}

dore::AnyElement quick_prompt_menu(xmodels::VecHandle<xdb::Prompt> prompts, const MessageTextArea& text_area) {
  // The id is copied into the root and also used for the trigger's key, so unlike in model_picker
  // it is not moved.
  dore::ElementId id = named("QuickPromptMenu");
  // The trigger gets no click handler, which leaves opening to the popover. The closure keeps its
  // own handles to the prompts and the text area, as it runs after this call has returned.
  return dore::into_any_element(
      vantrel_ui::search_menu::search_menu_popover_root()
          .element_id(id)
          .trigger(icon_input_button(state_key(id, "trigger"),
                                     tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::Bolt), "Quick prompt",
                                     false, false, nullptr))
          .content(
              [prompts, text_area](dore::Window&, dore::App& app) {
                // A new menu at each opening: an empty search and the whole list.
                return std::optional(quick_prompt_search_menu(app, prompts, text_area));
              },
              &vantrel_ui::search_menu::search_menu_view));
}

}  // namespace vantrel_ai_chat::ai_chat_window
