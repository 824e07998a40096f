/*
 * Draws one thread's messages as a scrolling list with a scrollbar laid over it. The list's state
 * is kept between frames under the thread's id, and with it the scroll position. Two paths keep
 * its item count in step with the messages: a subscription adjusts it as the message vector
 * changes, and each draw compares the counts again before the rows are built.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_section/thread_section.h"

#include <memory>
#include <utility>

#include "dore/list/list.h"
#include "headless/components/scrollbar/scrollbar.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_row/message_row.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using xmodels::Message;

// The subscription is stored beside the list it updates, so both last equally long.
struct ThreadListState {
  dore::ListState list;
  dore::Subscription message_vec_subscription;
};

// Starts from the number of messages already there, since the subscription reports only later
// changes. The callback captures a copy of the list state, and relies on copies sharing one list;
// capturing the state object instead would make it own itself through its subscription.
std::shared_ptr<ThreadListState> new_list_state(const xmodels::VecHandle<Message>& messages, dore::App& app) {
  auto state = std::make_shared<ThreadListState>(ThreadListState{
      dore::ListState(messages.read(app).items.size(), dore::ListAnchor::Bottom, dore::Pixels{kThreadListOverdraw}),
      {}});
  XLOG_DEBUG("dore::entity::vec_entity::vec_entity", "entity={}", messages.entity_id().debug());
  dore::ListState list = state->list;
  state->message_vec_subscription = app.subscribe<dore::VecEntityEvent<Message>>(
      messages, [list](dore::Entity<dore::VecEntity<Message>> entity, const dore::VecEntityEvent<Message>& event,
                       dore::App& app) mutable {
        if (const auto* inserted = std::get_if<dore::VecEntityEvent<Message>::Inserted>(&event.change)) {
          // An empty range replaced by one item is an insertion: index 3 gives {3, 3}, and the old
          // item 3 becomes item 4.
          list.replace_items({inserted->index, inserted->index}, 1);
        } else if (const auto* removed = std::get_if<dore::VecEntityEvent<Message>::Removed>(&event.change)) {
          // One item replaced by none is a removal: index 3 gives {3, 4}, and the old item 4
          // becomes item 3.
          list.replace_items({removed->index, removed->index + 1}, 0);
        } else {
          // Any other change carries no single index to work with, so the whole range is replaced
          // by the current count.
          list.replace_items({0, list.item_count()}, entity.read(app).items.size());
        }
        // Comes after the list is adjusted, so whoever redraws on this notice finds the new count.
        app.notify(entity.entity_id());
      });
  return state;
}

}  // namespace

dore::AnyElement thread_section(const dore::Entity<xmodels::Thread>& thread,
                                const dore::Entity<vid_irid::AIChatWindowState>& state,
                                const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app) {
  const xmodels::Thread& t = thread.read(app);
  xmodels::VecHandle<Message> messages = t.message_vec_entity;
  const std::size_t count = messages.read(app).items.size();
  dore::ElementId id = dore::ElementId::named_integer(dore::SharedString::from_static("ThreadSection"),
                                                      static_cast<std::uint64_t>(t.id));
  // The key includes the thread's id, so threads side by side scroll independently.
  auto list_state = element_state<std::shared_ptr<ThreadListState>>(
      window, state_key(id, "list_state"), [&](const dore::UniqueElementId&) { return new_list_state(messages, app); });
  // Removals are not announced as events: a count that no longer matches is taken anew.
  if (list_state->list.item_count() != count) list_state->list.replace_items({0, list_state->list.item_count()}, count);

  // Rows are asked for by index and read through the messages handle at that moment, not from a
  // snapshot. This is why the counts must agree before the list is built.
  dore::List list(list_state->list, [messages, state, app_state](std::size_t ix, dore::Window& window, dore::App& app) {
    return message_rich_text(messages, ix, state, app_state, window, app);
  });
  dore::StyleRefinement list_style;
  list_style.flex_grow = 1.0f;
  list_style.size.width = dore::Length::fraction_of(1.0f);
  // Lets the list be shorter than its rows, so that it scrolls inside the column and does not
  // stretch it.
  list_style.min_size.height = dore::Length::pixels(0);
  dore::Div column = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::size_full(st);
    st.position = dore::Position::Relative;
    st.padding.left = dore::RelativeLength::rems(1);
    st.padding.right = dore::RelativeLength::rems(1);
  });
  // The bar lies over the list's right edge, in the column's padding, as wide as the bar.
  dore::Div overlay = xstyle::styled([&](dore::StyleRefinement& st) {
    st.position = dore::Position::Absolute;
    st.inset.top = st.inset.right = st.inset.bottom = dore::Length::pixels(0);
  });
  // The code location is the same for every thread; the column's id around it tells the scrollbars
  // apart. The handle wraps the same list state, so dragging the thumb moves this list.
  overlay = std::move(overlay).child(headless::scrollbar::Scrollbar(
      dore::ElementId::code_location(), headless::scrollbar::ScrollbarHandle(list_state->list)));
  return dore::into_any_element(
      std::move(column).element_id(id).child(std::move(list).style(list_style)).child(std::move(overlay)));
}

}  // namespace vantrel_ai_chat::ai_chat_window
