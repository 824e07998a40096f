/*
 * Draws one sidebar row: a button that opens its conversation, wrapped in a menu root whose
 * content is built when the menu opens. The name comes from the snapshot, while the pinned and
 * temporary flags are looked up by id in the window's preview list. In the menu, the star row acts
 * directly; the rename and delete rows are themselves triggers of a drawer and a dialog, whose
 * content builders also close the menu. Callbacks carry the state handle and the conversation id,
 * so they work on the data as it is when they run.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/xcomponents/conversation_preview_button/conversation_preview_button.h"

#include <memory>
#include <string>
#include <utility>

#include "dore/span/span.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/tooltip/tooltip.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/conversation_preview_section/open_conversation_preview.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/delete_conversation_dialog.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/edit_conversation_drawer_content/edit_conversation_drawer.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/dialog/dialog_content.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/typography/truncate/truncate.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {

namespace {

using vantrel_ui::menu::MenuItem;
using vid_irid::AIChatWindowState;
using Menu = vantrel_ui::menu::MenuContent;
using Row = headless::menu::MenuItem;

constexpr std::string_view kButtonTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::ai_chat_sidebar::xcomponents::conversation_preview_button";

// One rem square and kept from shrinking, so a long name gives way and the marker does not. `name`
// goes to from_static, so callers pass string literals.
dore::Svg marker(tabler_icons::TablerIcon icon, std::string_view name) {
  dore::Svg svg = tabler_icons::tabler_icon_svg(icon);
  svg.style().size.width = dore::Length::rems(1);
  svg.style().size.height = dore::Length::rems(1);
  svg.style().flex_shrink = 0.0f;
  return std::move(svg).id(dore::ElementId::name(dore::SharedString::from_static(name)));
}

// Wraps a row that opens a popup in the popup's root. The popup opens on the press, so the row's
// click, which closes the menu, never comes: the root's content runs `close_menu` instead.
using Wrap = dore::AnyElement (*)(dore::Div, std::shared_ptr<const Row::Action>, std::int64_t,
                                  const dore::Entity<AIChatWindowState>&);

// With a null `wrap` this is a plain row whose `action` does the work on a click. With a `wrap`
// the row becomes the trigger of the popup that `wrap` builds around it.
MenuItem menu_row(std::string label,
                  Wrap wrap,
                  std::int64_t id, const dore::Entity<AIChatWindowState>& state, Row::Action action) {
  MenuItem item;
  Row& row = item.menu_item();
  row.presentation.size = 1;
  row.look.soft = true;
  row.element = std::make_shared<const Row::ElementBuilder>([label = std::move(label)] {
    // Named by its label, which tells the rows apart.
    dore::Div div = dore::div().element_id(dore::ElementId::name(vara::SharedString(label)));
    return std::move(div).child(dore::Span(vara::SharedString(label)));
  });
  if (wrap) {
    row.render_override = std::make_shared<const Row::RenderOverride>(
        [wrap, id, state](Row item, dore::Window& window, dore::App& app) {
          // The same row is drawn again inside the holder. With the override still set, drawing it
          // would come back to this lambda without end.
          item.render_override.reset();
          // The hook has to be copied out before the item is moved into the holder. It may be
          // null, which the content builders check before calling it.
          std::shared_ptr<const Row::Action> close_menu = item.dismiss_hook;
          dore::Div holder = dore::div();
          // Full width, so the holder that triggers the popup spans the menu and not just the
          // label.
          holder.style().size.width = dore::Length::fraction_of(1.0f);
          (void)window;
          (void)app;
          return wrap(std::move(holder).child(std::move(item)), std::move(close_menu), id, state);
        });
  }
  row.on_click = std::make_shared<const Row::Action>(std::move(action));
  return item;
}

// The content builder runs when the drawer opens: it makes the drawer, closes the menu and then
// hands the drawer over. It shares ownership of `close_menu`, so the action stays alive even if
// the menu row it came from is gone by then.
dore::AnyElement rename_trigger(dore::Div row, std::shared_ptr<const Row::Action> close_menu, std::int64_t id,
                                const dore::Entity<AIChatWindowState>& state) {
  return dore::into_any_element(
      vantrel_ui::drawer::drawer_popover_root()
          .element_id(dore::ElementId::named_integer(dore::SharedString::from_static("RenameConversation"),
                                                     static_cast<std::uint64_t>(id)))
          .trigger(std::move(row))
          .content(
              [state, id, close_menu](dore::Window& window, dore::App& app) {
                auto drawer = xconversation::open_edit_conversation_drawer(app, state, id);
                if (close_menu) (*close_menu)(window, app);
                return std::optional(std::move(drawer));
              },
              &vantrel_ui::drawer::drawer_view));
}

// Works as rename_trigger does, with a dialog in place of the drawer. The conversation id is part
// of the element id, so the popups of conversations 7 and 8 are told apart.
dore::AnyElement delete_trigger(dore::Div row, std::shared_ptr<const Row::Action> close_menu, std::int64_t id,
                                const dore::Entity<AIChatWindowState>& state) {
  return dore::into_any_element(
      vantrel_ui::dialog::dialog_popover_root()
          .element_id(dore::ElementId::named_integer(dore::SharedString::from_static("DeleteConversation"),
                                                     static_cast<std::uint64_t>(id)))
          .trigger(std::move(row))
          .content(
              [state, id, close_menu](dore::Window& window, dore::App& app) {
                XLOG_DEBUG(kButtonTarget, "conversation_id={}", id);
                auto dialog = xconversation::build_delete_conversation_dialog(app, state, id);
                if (close_menu) (*close_menu)(window, app);
                return std::optional(std::move(dialog));
              },
              &vantrel_ui::dialog::dialog_view));
}

}  // namespace

// The view points into the preview's own name, so it must not outlive `preview`. Only an absent
// name becomes "Untitled"; an empty one is returned as it is.
std::string_view preview_label(const PreviewSnapshot& preview) {
  return preview.name ? preview.name->view() : std::string_view("Untitled");
}

// `is_pinned` chooses the wording of the first row and nothing else; the action behind it passes
// on only the conversation id. The label therefore describes the moment the menu was built.
dore::Entity<Menu> conversation_preview_menu(const dore::Entity<AIChatWindowState>& state, std::int64_t conversation_id,
                                             bool is_pinned, dore::App& app) {
  auto menu_state = vantrel_ui::menu::menu_content_state();
  menu_state->presentation.size = 1;
  vantrel_ui::menu::push_item(*menu_state, menu_row(is_pinned ? "Unstar" : "Star", nullptr, conversation_id, state,
                                          [state, conversation_id](dore::Window&, dore::App& app) {
                                            xmodels::conversation::change_conversation_is_pinned(
                                                app, state.read(app).models(), conversation_id);
                                          }));
  // The actions of this row and the next are empty because their work is done by the popup that
  // the trigger opens.
  vantrel_ui::menu::push_item(
      *menu_state, menu_row("Rename", &rename_trigger, conversation_id, state, [](dore::Window&, dore::App&) {}));
  vantrel_ui::menu::push_item(
      *menu_state, menu_row("Delete", &delete_trigger, conversation_id, state, [](dore::Window&, dore::App&) {}));
  return vantrel_ui::menu::create_menu_content(std::move(menu_state), app);
}

dore::AnyElement conversation_preview_button(const dore::Entity<AIChatWindowState>& state,
                                             const PreviewSnapshot& preview, dore::AnyElement icon,
                                             dore::Window& window, dore::App& app) {
  (void)window;
  const AIChatWindowState& s = state.read(app);
  const std::int64_t id = preview.id;
  bool is_pinned = false;
  bool is_temporary = false;
  // The snapshot was computed earlier, so its conversation may have left the list by now; both
  // flags then stay false and the row gets no marker.
  if (auto entry = xmodels::vec_find(app, s.conversation_preview_vec_entity,
                                     [&](const xmodels::ConversationPreview& p) { return p.id == id; })) {
    is_pinned = entry->read(app).is_pinned.value_or(false);
    is_temporary = entry->read(app).is_temporary.value_or(false);
  }
  const xmodels::Conversation& shown = s.conversation.read(app);
  // A shown id of 0 selects no row, so nothing is highlighted while no conversation is on screen.
  const bool selected = shown.id != 0 && shown.id == id;
  XLOG_DEBUG(kButtonTarget, "conversation_id={}", id);

  dore::Div label = xstyle::styled([](dore::StyleRefinement& st) {
    st = vantrel_ui::truncate(std::move(st));
    st.flex_grow = 1.0f;
    // A flex item is by default at least as wide as its content. Without the zero minimum a long
    // name would push the marker out instead of being truncated.
    st.min_size.width = dore::Length::pixels(0);
    st.text.text_align = dore::TextAlign::Left;
  });
  // Copied into a string of its own, since the label lives on after the reference to `preview` is
  // gone.
  label = std::move(label).child(dore::Span(vara::SharedString(std::string(preview_label(preview)))));

  auto button = vantrel_ui::button::Button::create()
                    .element_id(dore::ElementId::named_integer(
                        dore::SharedString::from_static("ConversationPreviewButton"), static_cast<std::uint64_t>(id)))
                    .variant(vantrel_ui::button::ButtonVariant::Ghost)
                    .color_variant(theme::ColorVariant::Muted)
                    .size(2)
                    .selected(selected)
                    .child(std::move(icon))
                    .child(std::move(label));
  // Temporary goes before pinned: a conversation that is both shows the ghost alone.
  if (is_temporary) {
    button = std::move(button).child(marker(tabler_icons::TablerIcon::GhostFilled, "TemporaryMarker"));
  } else if (is_pinned) {
    button = std::move(button).child(marker(tabler_icons::TablerIcon::StarFilled, "StarredMarker"));
  }
  // The tooltip gives the full name, which the label may have cut short. A row that reads
  // "Untitled" has no name to show and gets no tooltip.
  if (preview.name) {
    button = std::move(button).tooltip([name = preview.name->str()](dore::Window&, dore::App& app) {
      return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::with_text(name, app));
    });
  }
  // No read is passed, so the opening uses the store's own.
  button = std::move(button).on_click([state, id](const dore::ClickEvent&, dore::Window&, dore::App& app) {
    open_conversation_preview(app, state, id);
  });
  button.style().size.width = dore::Length::fraction_of(1.0f);
  button.style().justify_content = dore::AlignContent::Start;

  return dore::into_any_element(
      vantrel_ui::menu::MenuPopoverRoot::new_position()
          .element_id(dore::ElementId::named_integer(dore::SharedString::from_static("ConversationPreviewMenu"),
                                                     static_cast<std::uint64_t>(id)))
          .trigger(std::move(button))
          .content(
              [state, id](dore::Window&, dore::App& app) {
                // Looked up again when the menu opens and not captured while drawing. If the
                // conversation was starred after this row was drawn, the menu still offers
                // "Unstar"; an id no longer listed counts as not pinned.
                bool pinned = false;
                if (auto entry = xmodels::vec_find(app, state.read(app).conversation_preview_vec_entity,
                                                   [&](const xmodels::ConversationPreview& p) { return p.id == id; }))
                  pinned = entry->read(app).is_pinned.value_or(false);
                return std::optional(conversation_preview_menu(state, id, pinned, app));
              },
              &vantrel_ui::menu::menu_view));
}

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
