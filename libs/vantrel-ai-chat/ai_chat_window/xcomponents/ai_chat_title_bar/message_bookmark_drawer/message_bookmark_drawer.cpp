/*
 * Builds the drawer of bookmarked messages and the tooltip text for their count. Opening the
 * drawer creates its state and gives it a titled header and a body builder; the builder reads the
 * window's bookmark list and hands a uniform list a callback that makes rows for the range asked
 * for. Each row comes from `entry`, whose fixed text height the uniform list depends on. The list
 * entity in the window state is the one source: the remove button changes the bookmarks through
 * the models, and rows hold no copy of the list.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_title_bar/message_bookmark_drawer/message_bookmark_drawer.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "dore/span/span.h"
#include "headless/components/tooltip/tooltip.h"
#include "headless/components/uniform_list/uniform_list.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/action_icon/action_icon.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/copy_message_button/copy_message_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/content/content_md.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/components/popover/popover_sections.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar {

namespace {

using headless::drawer::DrawerContent;
using headless::drawer::DrawerContentState;
using tabler_icons::TablerIcon;
using vantrel_ui::button::Button;
using vantrel_ui::button::ButtonVariant;

// Used for both the line height and the height of the text box, which is 3 * 1.25 = 3.75 rems. If
// the two drifted apart, the third line would be cut or part of a fourth would show.
constexpr float kTextLineRems = 1.25f;

// The name keeps the two buttons of one entry apart and the message id keeps the entries apart, so
// the ids stay unique and follow the message when its position in the list changes.
dore::ElementId entry_id(const char* name, std::int64_t message_id) {
  return dore::ElementId::named_integer(dore::SharedString::from_static(name), static_cast<std::uint64_t>(message_id));
}

// Builds one bordered entry, the clamped text above its copy and remove buttons. Anything added
// here must have the same height for every message, or the list's row positions go wrong.
dore::AnyElement entry(const dore::Entity<vid_irid::AIChatWindowState>& state, const xmodels::Message& message,
                       const theme::Theme& theme) {
  // Stays empty for a message without content; the text box then has no child but keeps its
  // height.
  std::optional<vara::SharedString> markdown;
  if (message.content) markdown = vid_irid::content_md(message.role == xdb::Role::Assistant, *message.content);

  // Three lines high whatever the text, so that every entry has the list's one row height.
  dore::Div text = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::width_full(st);
    st.text.line_height = dore::RelativeLength::rems(kTextLineRems);
    st.size.height = dore::Length::rems(3 * kTextLineRems);
    // Without this the column could squeeze the text below its three lines when space is short.
    st.flex_shrink = 0.0f;
    st.overflow.y = dore::Overflow::Hidden;
    st.text.line_clamp = 3;
    st.text.text_overflow = dore::TextOverflow::truncate(dore::SharedString::from_static("…"));
  });
  text = std::move(text).element_id(dore::ElementId::integer(static_cast<std::uint64_t>(message.id)));
  if (markdown) text = std::move(text).child(dore::Span(*markdown));

  // Gets the full Markdown, not the three lines shown.
  auto copy = copy_message_button(Button::create()
                                      .element_id(entry_id("CopyBookmarkedMessage", message.id))
                                      .variant(ButtonVariant::Ghost)
                                      .icon_only(true),
                                  markdown);
  auto remove =
      Button::create()
          .element_id(entry_id("DeleteBookmarkedMessage", message.id))
          .variant(ButtonVariant::Ghost)
          .icon_only(true)
          .color_variant(theme::ColorVariant::Danger)
          .child(action_icon(TablerIcon::Trash))
          .tooltip([](dore::Window&, dore::App& app) {
            return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::new_text("Delete bookmark", app));
          })
          .on_click([state, message_id = message.id, thread_id = message.thread_id](const dore::ClickEvent&,
                                                                                    dore::Window&, dore::App& app) {
            xmodels::message::delete_bookmarked_message(app, state.read(app).models(), thread_id, message_id);
          });
  dore::Div buttons = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    xstyle::gap_px(st, 4.0f);
  });
  buttons = std::move(buttons).child(std::move(copy)).child(std::move(remove));

  dore::Div box = xstyle::styled([&](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::width_full(st);
    xstyle::border_all(st, theme.border_color());
    xstyle::rounded(st, dore::FixedLength::pixels(6));
    xstyle::padding_px(st, xstyle::kSpacing, xstyle::kSpacing);
    xstyle::gap_px(st, 4.0f);
  });
  return dore::into_any_element(std::move(box).child(std::move(text)).child(std::move(buttons)));
}

}  // namespace

// Zero and one have their own wording; from two up the number is formatted in, so 12 gives "12
// bookmarked messages".
std::string bookmark_tooltip_text(std::size_t count) {
  if (count == 0) return "No bookmarked messages";
  if (count == 1) return "1 bookmarked message";
  return fmt::format("{} bookmarked messages", count);
}

dore::AnyElement message_bookmark_drawer_content(const dore::Entity<vid_irid::AIChatWindowState>& state, dore::Window&,
                                                 dore::App& app) {
  // Only the entries in sight are built: they share one height (see `entry`).
  std::size_t count = state.read(app).bookmark_vec_entity.read(app).items.size();
  // The list gets the count now and calls back with a half-open range, start included and end
  // excluded. Both the count and the rows come from the same entity, but at different moments.
  headless::uniform_list::UniformList list(
      dore::ElementId::name(dore::SharedString::from_static("MessageBookmarkList")), count,
      [state](std::size_t start, std::size_t end, dore::Window&, dore::App& app) {
        const theme::Theme& theme = theme::Theme::global(app);
        // Read again, not captured, since the list may have changed after the count was taken.
        const auto& items = state.read(app).bookmark_vec_entity.read(app).items;
        std::vector<dore::AnyElement> rows;
        // Guards against a list that has become shorter: a range of 3 to 8 over 5 items yields
        // rows 3 and 4, and a start at or past the size yields none.
        end = std::min(end, items.size());
        for (std::size_t i = start; i < end; ++i) {
          dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
            xstyle::column(st);
            xstyle::width_full(st);
            // The gap between entries is padding inside the row, so it is part of the one row
            // height and the last row has it too.
            st.padding.bottom = dore::RelativeLength::pixels(12.0f);
          });
          rows.push_back(dore::into_any_element(std::move(row).child(entry(state, items[i].read(app), theme))));
        }
        return rows;
      });
  list.style().overflow.x = dore::Overflow::Hidden;

  dore::Div section = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    st.flex_grow = 1.0f;
    // Lets the section shrink below the height of its content, so that the list scrolls within the
    // drawer and does not stretch it.
    st.min_size.height = dore::Length::pixels(0);
    st.overflow.x = dore::Overflow::Hidden;
    xstyle::padding_px(st, xstyle::kSpacing, 24.0f);
  });
  return dore::into_any_element(std::move(section).child(std::move(list)));
}

// The drawer entity comes first and its state is filled in afterwards, because the titled header
// needs the popover state that is read from the drawer.
dore::Entity<DrawerContent> open_message_bookmark_drawer(dore::App& app,
                                                         const dore::Entity<vid_irid::AIChatWindowState>& state) {
  auto drawer_state = vantrel_ui::drawer::drawer_content_state();
  dore::Entity<DrawerContent> drawer = vantrel_ui::drawer::create_drawer_content(drawer_state, app);
  drawer_state->header = vantrel_ui::popover::titled_top_section(
      dore::SharedString::from_static("Bookmarked messages"), drawer.read(app).popover_content_state());
  // A builder rather than a finished element, so the bookmarks are read when the body is built,
  // not when the drawer is opened.
  drawer_state->body = std::make_shared<const DrawerContentState::Builder>(
      [state](const DrawerContentState&, dore::Window& window, dore::App& app) {
        return message_bookmark_drawer_content(state, window, app);
      });
  return drawer;
}

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar
