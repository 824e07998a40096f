/*
 * Turns a window's key events into keystrokes where possible, matches them against the key
 * bindings of the focus path and hands what is left to key listeners and observers. The window's
 * propagate_event flag tells whether an event is still unhandled, the app's whether interceptors
 * let it through. Held keystrokes live in the window's pending_input, which either the next
 * keystroke or the timer task takes over. The matching functions only read the dispatch tree; the
 * dispatching ones run actions and listeners.
 */
#include "dore/input/keyboard_dispatch.h"

#include <chrono>
#include <optional>
#include <variant>

#include "dore/input/app_input.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"

namespace dore {
namespace {

constexpr auto kPendingTimeout = std::chrono::seconds(1);

using KeyEvent = std::variant<KeyDownEvent, KeyUpEvent, ModifiersChangedEvent>;

int modifier_count(const Modifiers& m) {
  return int(m.control) + int(m.alt) + int(m.shift) + int(m.platform) + int(m.function);
}

DispatchPath focus_path(const Window& window) {
  const DispatchTree& tree = window.rendered_frame().dispatch_tree;
  if (tree.node_count() == 0) return {};
  return tree.dispatch_path(tree.focus_node_id(window.rendered_frame().focus));
}

KeyEventRef key_event_ref(const KeyEvent& event) {
  return std::visit([](const auto& e) { return KeyEventRef(e); }, event);
}

void run_keystroke_observers(const KeyEvent& event, std::shared_ptr<const Action> action,
                             std::vector<KeyContext> context_stack, Window& window, App& app) {
  const KeyDownEvent* down = std::get_if<KeyDownEvent>(&event);
  if (!down) return;
  KeystrokeEvent observed{down->keystroke, std::move(action), std::move(context_stack)};
  app_input(app).keystroke_observers.retain(std::monostate{},
                                            [&](auto& observer) { return observer(observed, window, app); });
}

// Key listeners capture then bubble, modifier listeners, then the observers.
void dispatch_key_event(Window& window, const KeyEvent& event, std::span<const DispatchNodeId> path,
                        std::vector<KeyContext> context_stack, App& app, bool listeners_only = false) {
  WindowInputState& input = window.input_state();
  DispatchContext cx(&window, &app, input.propagate_event);
  const DispatchTree& tree = window.rendered_frame().dispatch_tree;
  KeyEventRef ref = key_event_ref(event);
  tree.dispatch_key_event(path, ref, cx);
  // Replayed keystrokes stop here, so a replay that no binding handled reaches the key listeners
  // but not the observers.
  if (listeners_only) return;
  if (input.propagate_event && std::holds_alternative<ModifiersChangedEvent>(event)) {
    tree.dispatch_modifiers_changed(path, ref, cx);
  }
  if (input.propagate_event) run_keystroke_observers(event, nullptr, std::move(context_stack), window, app);
}

bool input_handler_accepts_text(Window& window, App& app) {
  // The handler is out of the window while it is being asked and must be put back before
  // returning, or later text would find none.
  std::unique_ptr<PlatformInputHandler> handler = window.platform_window().take_input_handler();
  if (!handler) return false;
  bool accepts = handler->accepts_text_input(window, app);
  window.platform_window().set_input_handler(std::move(handler));
  return accepts;
}

std::shared_ptr<const Action> shared_action(const KeyBinding& binding) {
  return std::shared_ptr<const Action>(binding.action().boxed_clone());
}

// Gives held keystrokes back in order, each as a fresh key-down: bindings first, then the key
// listeners, and if those let it pass, its character is inserted as text. The focus path is looked
// up once for all replays.
void replay_keystrokes(Window& window, std::vector<Replay> replays, App& app) {
  DispatchPath path = focus_path(window);
  DispatchNodeId node = path.empty() ? 0 : path.back();
  WindowInputState& input = window.input_state();
  for (Replay& replay : replays) {
    KeyEvent event = KeyDownEvent{replay.keystroke, false, false};
    // Each replay starts unhandled; without this, one handled keystroke would make the next look
    // handled as well.
    input.propagate_event = 1;
    bool handled = false;
    for (const KeyBinding& binding : replay.bindings) {
      window.dispatch_action_at(node, binding.action(), app);
      if (!input.propagate_event) {
        run_keystroke_observers(event, shared_action(binding), {}, window, app);
        handled = true;
        break;
      }
    }
    if (handled) continue;
    dispatch_key_event(window, event, path, {}, app, /*listeners_only=*/true);
    if (input.propagate_event && replay.keystroke.key_char) {
      if (auto handler = window.platform_window().take_input_handler()) {
        handler->replace_text_in_range(std::nullopt, *replay.keystroke.key_char, window, app);
        window.platform_window().set_input_handler(std::move(handler));
      }
    }
  }
}

// Waits, then resolves the held keystrokes as if no further key will come. The App is held weakly,
// so a running timeout does not keep it alive.
scheduler::Task<void> pending_timeout(WeakApp weak, AnyWindowHandle handle, scheduler::Task<void> timer) {
  co_await std::move(timer);
  std::shared_ptr<App> app = weak.upgrade();
  if (!app) {
    XLOG_ERROR("dore::window::window", "app was released");
    co_return;
  }
  auto updated = app->update_window(handle, [](WindowLike& like, App& app) {
    Window& window = static_cast<Window&>(like);
    // The input is taken out before observers and replayed actions run, so they see no sequence
    // pending. Moving from an optional leaves it engaged, hence the separate reset.
    std::optional<PendingInput> pending = std::move(window.input_state().pending_input);
    window.input_state().pending_input.reset();
    if (!pending || pending->focus != window.focused()) return;
    DispatchPath path = focus_path(window);
    std::vector<Replay> replays = flush_keystrokes(window.rendered_frame().dispatch_tree, pending->keystrokes, path);
    window.notify_pending_input_observers(app);
    // The task's own handle goes with the pending input; it must not be dropped while it runs.
    if (pending->timer) std::move(*pending->timer).detach();
    replay_keystrokes(window, std::move(replays), app);
  });
  if (!updated) XLOG_ERROR("dore::window::window", "window is released");
}

void dispatch_key_impl(Window& window, const KeyEvent& event, App& app) {
  // Matching uses the rendered frame's tree, so a dirty window is drawn first to bring focus path
  // and contexts up to date.
  if (window.is_dirty()) window.draw(app);
  const DispatchPath path = focus_path(window);
  WindowInputState& input = window.input_state();

  std::optional<Keystroke> keystroke;
  if (const auto* changed = std::get_if<ModifiersChangedEvent>(&event)) {
    const Modifiers& m = changed->modifiers;
    const Modifiers p = input.pending_modifier.modifiers;
    // A lone modifier is recognised on release: one was held, none is now, and no key went down
    // between. Shift down then up gives "shift"; with an a typed in between it gives nothing.
    // Control and shift pressed together give whichever is released last.
    if (modifier_count(m) == 0 && modifier_count(p) == 1 && !input.pending_modifier.saw_keystroke) {
      Keystroke lone;
      lone.key = p.shift ? "shift" : p.control ? "control" : p.alt ? "alt" : p.platform ? "platform" : "function";
      keystroke = std::move(lone);
    }
    // Going from no modifier to one starts a new attempt. This reads the previous state, so it
    // must come before the overwrite.
    if (modifier_count(p) == 0 && modifier_count(m) == 1) input.pending_modifier.saw_keystroke = false;
    input.pending_modifier.modifiers = m;
  } else if (const auto* down = std::get_if<KeyDownEvent>(&event)) {
    input.pending_modifier.saw_keystroke = true;
    keystroke = down->keystroke;
  }

  const DispatchTree& tree = window.rendered_frame().dispatch_tree;
  // Key releases and modifier changes that make no keystroke skip bindings and pending input, so a
  // held sequence survives them.
  if (!keystroke) {
    dispatch_key_event(window, event, path, key_context_path(window), app);
    return;
  }

  AppInputState& app_state = app_input(app);
  app_state.propagate_event = true;
  std::vector<KeyContext> context_stack = tree.context_stack(path);
  if (std::holds_alternative<KeyDownEvent>(event)) {
    KeystrokeEvent intercepted{*keystroke, nullptr, context_stack};
    app_state.keystroke_interceptors.retain(
        std::monostate{}, [&](KeystrokeInterceptor& interceptor) { return interceptor(intercepted, window, app); });
  }
  // A stopped keystroke still reaches the listeners, but it neither matches bindings nor touches
  // the pending sequence.
  if (!app_state.propagate_event) {
    dispatch_key_event(window, event, path, tree.context_stack(path), app);
    return;
  }

  std::optional<PendingInput> pending = std::move(input.pending_input);
  input.pending_input.reset();
  // Keys held under another focus are dropped, not replayed, and the new keystroke starts from an
  // empty sequence.
  if (pending && pending->focus && pending->focus != window.focused()) pending.reset();
  if (!pending) pending.emplace();

  DispatchResult result = dispatch_keystrokes(tree, std::move(pending->keystrokes), *keystroke, path);
  if (!result.to_replay.empty()) {
    // Older keystrokes released by this one act first, so actions and text keep the typed order.
    replay_keystrokes(window, std::move(result.to_replay), app);
    app_state.propagate_event = true;
  }

  if (!result.pending.empty()) {
    // Dropping the old timer cancels it, so each added keystroke starts the wait anew.
    pending->timer.reset();
    pending->keystrokes = std::move(result.pending);
    pending->focus = window.focused();
    const auto* down = std::get_if<KeyDownEvent>(&event);
    bool accepts_text = down && down->keystroke.key_char && input_handler_accepts_text(window, app);
    // Once a sequence needs a timeout it keeps needing one. With bindings for g and g g, holding g
    // starts the timer; a first key that is neither bound alone nor text is held without a limit.
    pending->needs_timeout = pending->needs_timeout || result.pending_has_binding || accepts_text;
    if (pending->needs_timeout) {
      if (app.is_quitting()) {
        XLOG_ERROR("dore::app::app::executor", "Can't spawn on main thread after on_app_quit");
      }
      pending->timer.emplace(app.foreground_executor().spawn(
          pending_timeout(app.weak(), *window.handle(), app.background_executor().timer(kPendingTimeout))));
    }
    input.pending_input = std::move(pending);
    window.notify_pending_input_observers(app);
    app_state.propagate_event = false;
    return;
  }
  // The sequence is resolved; this also drops its timer, so the timeout cannot replay keystrokes
  // already used.
  pending.reset();

  if (const auto* down = std::get_if<KeyDownEvent>(&event);
      down && down->text_input_first && input_handler_accepts_text(window, app)) {
    dispatch_key_event(window, event, path, std::move(result.key_context_path), app);
    window.notify_pending_input_observers(app);
    return;
  }

  DispatchNodeId node = path.empty() ? 0 : path.back();
  for (const KeyBinding& binding : result.bindings) {
    window.dispatch_action_at(node, binding.action(), app);
    // A listener that handled the action cleared the window's flag: the later bindings of the
    // keystroke do not run.
    if (!input.propagate_event) {
      run_keystroke_observers(event, shared_action(binding), std::move(result.key_context_path), window, app);
      window.notify_pending_input_observers(app);
      return;
    }
  }
  // No element on the focus path took them: an action the App itself listens for (quitting,
  // closing the window) reaches those listeners from every window, as a menu command does. They
  // run after this window's update, as they may act on the window.
  for (const KeyBinding& binding : result.bindings) {
    if (!app.has_global_action_listener(binding.action().type_id())) continue;
    // The deferred call runs after this function returns, when result and its bindings are gone,
    // so it captures a shared copy.
    std::shared_ptr<const Action> action = shared_action(binding);
    app.defer([action](App& app) { app.dispatch_global_action(*action); });
    input.propagate_event = 0;
    run_keystroke_observers(event, std::move(action), std::move(result.key_context_path), window, app);
    window.notify_pending_input_observers(app);
    return;
  }
  dispatch_key_event(window, event, path, std::move(result.key_context_path), app);
  window.notify_pending_input_observers(app);
}

}  // namespace

// Matches the held input plus the new keystroke. A possible longer binding wins over a complete
// match, which is then only noted in pending_has_binding. If nothing matches, the oldest part is
// split off and the rest tried again: with ctrl-k ctrl-s bound and ctrl-k held, x sends ctrl-k to
// to_replay and is then tried alone.
DispatchResult dispatch_keystrokes(const DispatchTree& tree, std::vector<Keystroke> input, const Keystroke& keystroke,
                                   std::span<const DispatchNodeId> path) {
  input.push_back(keystroke);
  BindingsMatch match = tree.bindings_for_input(input, path);
  DispatchResult result;
  if (match.pending) {
    result.pending = std::move(input);
    result.pending_has_binding = !match.bindings.empty();
    result.key_context_path = std::move(match.context_stack);
    return result;
  }
  if (!match.bindings.empty()) {
    result.bindings = std::move(match.bindings);
    result.key_context_path = std::move(match.context_stack);
    return result;
  }
  // A single unmatched keystroke is the new one, left to the caller as an ordinary key. This ends
  // the recursion, as every round removes at least one held keystroke.
  if (input.size() == 1) {
    result.key_context_path = std::move(match.context_stack);
    return result;
  }
  input.pop_back();
  auto [rest, replays] = take_prefix_replays(tree, std::move(input), path);
  DispatchResult again = dispatch_keystrokes(tree, std::move(rest), keystroke, path);
  // This round's replays are older than those of the recursive call, so they go in front.
  replays.insert(replays.end(), std::make_move_iterator(again.to_replay.begin()),
                 std::make_move_iterator(again.to_replay.end()));
  again.to_replay = std::move(replays);
  return again;
}

std::pair<std::vector<Keystroke>, std::vector<Replay>> take_prefix_replays(const DispatchTree& tree,
                                                                           std::vector<Keystroke> input,
                                                                           std::span<const DispatchNodeId> path) {
  // Longest prefix first. With a b c held and only a b bound, n=3 finds nothing and n=2 matches: b
  // is replayed with that binding and c is the rest. The input must not be empty, as the fallback
  // below reads its first element.
  for (std::size_t n = input.size(); n >= 1; --n) {
    BindingsMatch match = tree.bindings_for_input(std::span<const Keystroke>(input.data(), n), path);
    if (match.bindings.empty()) continue;
    Keystroke last = input[n - 1];
    input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<Replay> replays;
    replays.push_back(Replay{std::move(last), std::move(match.bindings)});
    return {std::move(input), std::move(replays)};
  }
  Keystroke first = input.front();
  input.erase(input.begin());
  std::vector<Replay> replays;
  replays.push_back(Replay{std::move(first), {}});
  return {std::move(input), std::move(replays)};
}

// Resolves all held keystrokes without waiting for more, splitting off a prefix until no rest
// remains. The input must hold at least one keystroke; dispatch_key_impl stores a pending input
// only when it does.
std::vector<Replay> flush_keystrokes(const DispatchTree& tree, std::vector<Keystroke> input,
                                     std::span<const DispatchNodeId> path) {
  auto [rest, replays] = take_prefix_replays(tree, std::move(input), path);
  if (!rest.empty()) {
    std::vector<Replay> more = flush_keystrokes(tree, std::move(rest), path);
    replays.insert(replays.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return replays;
}

void dispatch_key(Window& window, const KeyDownEvent& event, App& app) { dispatch_key_impl(window, event, app); }
void dispatch_key(Window& window, const KeyUpEvent& event, App& app) { dispatch_key_impl(window, event, app); }
void dispatch_key(Window& window, const ModifiersChangedEvent& event, App& app) {
  dispatch_key_impl(window, event, app);
}

std::vector<KeyContext> key_context_path(const Window& window) {
  return window.rendered_frame().dispatch_tree.context_stack(focus_path(window));
}

}  // namespace dore
