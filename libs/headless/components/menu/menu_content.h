// MenuContent: the body of an open menu, hosted by a PopoverRoot. It keeps which row is focused
// (moved by "up" and "down" and by the pointer), runs a clicked row's action and then asks the
// popover to close, and closes on "escape" and on a click outside it. "enter" (or "space") runs
// the focused row as a click on it would. A list taller than three quarters of the window
// scrolls inside the panel (wheel, scrollbar), and a keyboard move scrolls the focused row into
// view. A menu closes at once: the first render after a dismiss request reports the popover
// closed and draws nothing.
//
// Everything it shows comes from the shared MenuContentState that its owner and the styled sets
// fill: the rows, the refinements of the content, the list and the separators, a header, and
// the presentation values handed to every row. The select's content (select/select_content.h)
// is the same component with a few differences, given by its Kind.
//
// A row type T provides `MenuItem& menu_item()` and is turned into its element by
// `dore::into_any_element(T)`; rows are copied at every render.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "dore/app/context.h"
#include "dore/element/empty.h"
#include "dore/scroll/scroll_handle.h"
#include "headless/components/menu/menu_actions.h"
#include "headless/components/menu/menu_item.h"
#include "headless/components/menu/menu_navigation.h"
#include "headless/components/popover/modal_content.h"
#include "headless/components/popover/popover_anchor.h"
#include "headless/components/popover/popover_backdrop.h"
#include "headless/components/scrollbar/scrollbar.h"
#include "headless/components/xhelper/style_list.h"
#include "xlog/log/log.h"

namespace headless::menu {

template <typename T>
concept MenuRow = std::copyable<T> && requires(T& row, const T& read) {
  { row.menu_item() } -> std::same_as<MenuItem&>;
  { read.menu_item() } -> std::same_as<const MenuItem&>;
};

template <typename T>
struct ListContentState;

template <typename T>
using MenuChild = std::variant<T, CustomRow<ListContentState<T>>, Separator>;

// The shared state of a menu's or a select's content.
template <typename T>
struct ListContentState {
  using Header = std::function<dore::AnyElement(const ListContentState&, dore::Window&, dore::App&)>;

  std::optional<std::size_t> focused_ix;
  // The row of a select's current value; set by the select's owner, never by the content.
  std::optional<std::size_t> selected_ix;
  std::vector<MenuChild<T>> items;
  StyleList content_refinements;
  StyleList list_refinements;
  StyleList separator_refinements;
  dore::ScrollHandle scroll_handle;
  std::shared_ptr<const Header> header;
  Presentation presentation;

  // Per row: whether it is an enabled item, the only rows the keyboard focuses.
  std::vector<bool> selectable() const {
    std::vector<bool> result;
    result.reserve(items.size());
    for (const MenuChild<T>& child : items) {
      const T* item = std::get_if<T>(&child);
      result.push_back(item && !item->menu_item().disabled);
    }
    return result;
  }
};

template <typename T>
using MenuContentState = ListContentState<T>;

// What a menu and a select differ in.
struct MenuKind {
  using SelectFirst = menu::SelectFirst;
  using SelectLast = menu::SelectLast;
  using SelectNext = menu::SelectNext;
  using SelectPrevious = menu::SelectPrevious;
  using Cancel = menu::Cancel;
  static constexpr std::string_view kKeyContext = "MenuContent";
  static constexpr std::string_view kTarget = "headless::components::menu::menu_content::menu_content";
  static constexpr std::string_view kLikeTarget = "headless::components::menu::menu_content::menu_content_like";
  // Menu rows are tab stops; select rows keep their own focus settings.
  static constexpr bool kRowsAreTabStops = true;
  // The select's content follows its scroll handle and logs every focus move.
  static constexpr bool kSelect = false;
};

template <MenuRow T, typename Kind>
class ListContent {
 public:
  using State = ListContentState<T>;

  // Subscribes to the popover's dismiss request unless its renderer is already gone.
  static dore::Entity<ListContent> create(std::shared_ptr<State> state, popover::SharedPopoverContentState popover,
                                          dore::App& app) {
    return app.new_entity<ListContent>([&](dore::Context<ListContent>& cx) {
      std::optional<dore::Subscription> subscription = popover::subscribe_to_dismiss(Kind::kTarget, *popover, cx);
      return ListContent(std::move(state), std::move(popover), std::move(subscription).value_or(dore::Subscription()));
    });
  }

  const std::shared_ptr<State>& state() const { return state_; }
  popover::SharedPopoverContentState popover_content_state() const { return popover_; }

  dore::AnyElement render(dore::Window& window, dore::Context<ListContent>& cx);

  // The keyboard moves; each notifies the content when it focused a row (SelectFirst always).
  static void select_first(State& state, dore::Context<ListContent>& cx);
  static void select_last(State& state, dore::Context<ListContent>& cx);
  static void select_next(State& state, dore::Context<ListContent>& cx);
  static void select_previous(State& state, dore::Context<ListContent>& cx);
  // Runs the focused row's action and asks the popover to close; nothing without an enabled
  // focused row.
  static void choose_focused(const State& state, const popover::PopoverContentState& popover, dore::Window& window,
                             dore::App& app);

 private:
  // Focuses row `ix` and scrolls the list to show it.
  static void focus_row(State& state, std::optional<std::size_t> ix, dore::Context<ListContent>& cx) {
    state.focused_ix = ix;
    if (ix) state.scroll_handle.scroll_to_child(*ix, dore::ScrollReveal::IntoView);
    cx.notify();
  }
  // The rows in a column that scrolls when the panel's height limit cuts it, with a scrollbar.
  dore::Div scrolling_rows(dore::Div list, dore::Pixels max_height, dore::App& app) const;
  ListContent(std::shared_ptr<State> state, popover::SharedPopoverContentState popover, dore::Subscription subscription)
      : state_(std::move(state)), popover_(std::move(popover)), subscription_(std::move(subscription)) {}

  template <typename A, typename F>
  static dore::Div on_move(dore::Div div, dore::WeakEntity<ListContent> weak, F move) {
    return std::move(div).on_action<A>([weak, move](const A&, dore::Window&, dore::App& app) {
      auto self = weak.upgrade();
      if (!self) return;
      self->update(app, [&](ListContent& content, dore::Context<ListContent>& cx) { move(*content.state_, cx); });
    });
  }
  dore::AnyElement row_element(std::size_t ix, const MenuChild<T>& child,
                               const dore::Entity<popover::PopoverContentRenderer>& renderer,
                               dore::WeakEntity<ListContent> self, dore::Window& window, dore::App& app) const;

  std::shared_ptr<State> state_;
  popover::SharedPopoverContentState popover_;
  dore::Subscription subscription_;
};

template <typename T>
using MenuContent = ListContent<T, MenuKind>;

// ---- Implementation ----

template <MenuRow T, typename Kind>
void ListContent<T, Kind>::select_first(State& state, dore::Context<ListContent>& cx) {
  std::optional<std::size_t> first = first_selectable(state.selectable());
  if constexpr (Kind::kSelect) XLOG_DEBUG(Kind::kLikeTarget, "select_first focused_ix={}", debug_ix(first));
  focus_row(state, first, cx);
}

template <MenuRow T, typename Kind>
void ListContent<T, Kind>::select_last(State& state, dore::Context<ListContent>& cx) {
  if (std::optional<std::size_t> last = last_selectable(state.selectable())) focus_row(state, last, cx);
}

template <MenuRow T, typename Kind>
void ListContent<T, Kind>::select_next(State& state, dore::Context<ListContent>& cx) {
  if constexpr (Kind::kSelect) XLOG_DEBUG(Kind::kLikeTarget, "focused_ix={}", debug_ix(state.focused_ix));
  if (!state.focused_ix) return select_first(state, cx);
  std::optional<std::size_t> next = next_selectable(state.selectable(), *state.focused_ix);
  if constexpr (Kind::kSelect) XLOG_DEBUG(Kind::kLikeTarget, "next_focused_ix={}", debug_ix(next));
  if (!next) return;
  focus_row(state, next, cx);
}

template <MenuRow T, typename Kind>
void ListContent<T, Kind>::select_previous(State& state, dore::Context<ListContent>& cx) {
  if constexpr (Kind::kSelect) XLOG_DEBUG(Kind::kLikeTarget, "focused_ix={}", debug_ix(state.focused_ix));
  if (!state.focused_ix) return select_last(state, cx);
  std::optional<std::size_t> previous = previous_selectable(state.selectable(), *state.focused_ix);
  if constexpr (Kind::kSelect) XLOG_DEBUG(Kind::kLikeTarget, "next_focused_ix={}", debug_ix(previous));
  if (!previous) return;
  focus_row(state, previous, cx);
}

template <MenuRow T, typename Kind>
void ListContent<T, Kind>::choose_focused(const State& state, const popover::PopoverContentState& popover,
                                          dore::Window& window, dore::App& app) {
  if (!state.focused_ix || *state.focused_ix >= state.items.size()) return;
  const T* row = std::get_if<T>(&state.items[*state.focused_ix]);
  if (!row || row->menu_item().disabled) return;
  // A copy: the action may refill the rows.
  std::shared_ptr<const MenuItem::Action> action = row->menu_item().on_click;
  if (action) (*action)(window, app);
  popover::request_dismiss(popover, app);
}

template <MenuRow T, typename Kind>
dore::Div ListContent<T, Kind>::scrolling_rows(dore::Div list, dore::Pixels max_height, dore::App& app) const {
  // The limit is the rows' own: a panel laid out above the window has no height to shrink them in.
  list.style().overflow.y = dore::Overflow::Scroll;
  list.style().flex_shrink = 0.0f;
  list.style().max_size.height = dore::Length::pixels(max_height.value);
  list = std::move(list).id("rows").track_scroll(state_->scroll_handle);
  dore::Div bar = dore::div();
  bar.style().position = dore::Position::Absolute;
  bar.style().inset.top = bar.style().inset.right = bar.style().inset.bottom = dore::Length::pixels(0);
  bar.style().size.width = dore::Length::pixels(scrollbar::scrollbar_style(app).thickness);
  bar = std::move(bar).child(scrollbar::Scrollbar(dore::ElementId::name(dore::SharedString::from_static("scrollbar")), state_->scroll_handle));
  dore::Div column = dore::div().flex_col();
  column.style().flex_shrink = 0.0f;
  return std::move(column).child(std::move(list)).child(std::move(bar));
}

template <MenuRow T, typename Kind>
dore::AnyElement ListContent<T, Kind>::row_element(std::size_t ix, const MenuChild<T>& child,
                                                   const dore::Entity<popover::PopoverContentRenderer>& renderer,
                                                   dore::WeakEntity<ListContent> self, dore::Window& window,
                                                   dore::App& app) const {
  if (const auto* custom = std::get_if<CustomRow<State>>(&child)) return (*custom->build)(*state_, window, app);
  if (std::holds_alternative<Separator>(child)) {
    return dore::into_any_element(refine_with(dore::div(), state_->separator_refinements));
  }
  T row = std::get<T>(child);
  MenuItem& item = row.menu_item();
  item.dismiss_hook = std::make_shared<const MenuItem::Action>(
      [renderer](dore::Window&, dore::App& app) { popover::emit_popover_dismiss(renderer, app); });
  item.focused_ix = state_->focused_ix;
  item.ix = ix;
  std::optional<theme::AccentColor> own_colour = item.presentation.color_name;
  item.presentation = state_->presentation;
  if (own_colour) item.presentation.color_name = own_colour;
  if constexpr (Kind::kRowsAreTabStops) {
    item.element_steps.push_back([](dore::Div div) {
      div.interactivity.tab_stop = true;
      div.interactivity.tab_index = 0;
      if (div.interactivity.focus_handle) div.interactivity.focus_handle->set_tab_index(0);
      return div;
    });
  }
  item.element_steps.push_back([self, state = state_, ix](dore::Div div) {
    return std::move(div).on_mouse<dore::MouseMoveEvent>(
        [self, state, ix](const dore::MouseMoveEvent&, dore::ListenerPhase phase, const dore::Hitbox& hitbox,
                          dore::Window& window, dore::App& app) {
          if (phase != dore::ListenerPhase::Bubble || !hitbox.is_hovered(window)) return;
          auto content = self.upgrade();
          if (!content) return;
          if constexpr (Kind::kSelect) XLOG_DEBUG(Kind::kLikeTarget, "focused_ix={}", ix);
          state->focused_ix = ix;
          app.notify(content->entity_id());
        });
  });
  if constexpr (Kind::kSelect) Kind::prepare_row(row, *state_);
  return dore::into_any_element(std::move(row));
}

template <MenuRow T, typename Kind>
dore::AnyElement ListContent<T, Kind>::render(dore::Window& window, dore::Context<ListContent>& cx) {
  std::optional<dore::Entity<popover::PopoverContentRenderer>> renderer = popover_->content_renderer().upgrade();
  if (!renderer) return dore::into_any_element(dore::Empty{});
  if (renderer->read(cx.app()).is_dismissing) {
    XLOG_DEBUG(Kind::kTarget, "notify dismiss completed event");
    popover::emit_popover_dismiss_completed(*renderer, cx.app());
    return dore::into_any_element(dore::Empty{});
  }
  popover::PopoverBackdrop backdrop(popover::PopoverBackdrop::element(*renderer),
                                    popover::PopoverBackdrop::Mode::FadeIn);

  dore::WeakEntity<ListContent> self = cx.weak_entity();
  dore::Div content = dore::div().id(Kind::kKeyContext).flex_col();
  content = refine_with(std::move(content).block_mouse(), state_->content_refinements)
                .track_focus(popover_->focus_handle)
                .key_context(Kind::kKeyContext);
  content = on_move<typename Kind::SelectFirst>(std::move(content), self, &select_first);
  content = on_move<typename Kind::SelectLast>(std::move(content), self, &select_last);
  content = on_move<typename Kind::SelectNext>(std::move(content), self, &select_next);
  content = on_move<typename Kind::SelectPrevious>(std::move(content), self, &select_previous);
  content = std::move(content).template on_action<typename Kind::Cancel>(
      [self](const typename Kind::Cancel&, dore::Window&, dore::App& app) {
        auto me = self.upgrade();
        if (!me) return;
        popover::cancel_content(Kind::kLikeTarget, *me->read(app).popover_, app);
      });
  // "enter" and "space" on the focused panel arrive as a keyboard click.
  content = std::move(content).on_click([self](const dore::ClickEvent& click, dore::Window& window, dore::App& app) {
    auto me = self.upgrade();
    if (!click.is_keyboard() || !me) return;
    // Copies: the row's action may update this content.
    std::shared_ptr<State> state = me->read(app).state_;
    popover::SharedPopoverContentState popover = me->read(app).popover_;
    choose_focused(*state, *popover, window, app);
  });
  if (state_->header) content = std::move(content).child((*state_->header)(*state_, window, cx.app()));

  dore::Div list = refine_with(dore::div(), state_->list_refinements);
  for (std::size_t ix = 0; ix < state_->items.size(); ++ix) {
    list = std::move(list).child(row_element(ix, state_->items[ix], *renderer, self, window, cx.app()));
  }
  content = std::move(content).child(scrolling_rows(std::move(list), window.viewport_size().height * 0.75f, cx.app()));
  return dore::into_any_element(popover::place_popover(*popover_->anchor, dore::into_any_element(std::move(backdrop)),
                                                       dore::into_any_element(std::move(content)), window));
}

}  // namespace headless::menu
