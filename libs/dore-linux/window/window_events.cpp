// The events of one window: X structure and focus events, XInput2 pointer events, keys, drops
// and input-method results, turned into state changes and the framework's callbacks.
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "dore-linux/clipboard/x11_clipboard.h"
#include "dore-linux/display/x11_display.h"
#include "dore-linux/ime/xim_client.h"
#include "dore-linux/platform/platform_core.h"
#include "dore-linux/window/callback_slot.h"
#include "dore-linux/window/linux_window.h"
#include "dore-linux/x11/connection.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::events";
// The framework's touch phase of a wheel notch: Moved.
constexpr std::uint8_t kTouchPhaseMoved = 1;

// 16.16 fixed point: the raw value 98304 is 98304 / 65536 = 1.5.
float fixed1616(xcb_input_fp1616_t value) { return static_cast<float>(value) / 65536.0f; }
// The fraction is unsigned and counts upwards from the integral part, also below zero: integral -2
// with frac 2147483648 is -1.5. Double keeps small steps of large valuator values.
double fixed3232(const xcb_input_fp3232_t& value) {
  return static_cast<double>(value.integral) + static_cast<double>(value.frac) / 4294967296.0;
}

// Buttons 4 to 7 are wheel steps and have no entry here; on_pointer_button deals with them before
// it asks.
std::optional<dore::MouseButton> button_of(std::uint32_t detail) {
  switch (detail) {
    case 1: return dore::MouseButton::left();
    case 2: return dore::MouseButton::middle();
    case 3: return dore::MouseButton::right();
    case 8: return dore::MouseButton::navigate(dore::NavigationDirection::Back);
    case 9: return dore::MouseButton::navigate(dore::NavigationDirection::Forward);
    default: return std::nullopt;
  }
}

// The first pressed button of an XInput2 button mask, in the order left, right, middle, back, forward.
std::optional<dore::MouseButton> pressed_button(const std::uint32_t* mask, int words) {
  // The mask is a run of 32-bit words, button 9 being bit 9 of word 0. A button beyond the words
  // that were sent counts as not pressed.
  auto down = [&](int button) { return button / 32 < words && ((mask[button / 32] >> (button % 32)) & 1) != 0; };
  for (int button : {1, 3, 2, 8, 9}) {
    if (down(button)) return button_of(static_cast<std::uint32_t>(button));
  }
  return std::nullopt;
}

}  // namespace

// The top bit of response_type marks an event sent by a client rather than made by the server. It
// is masked off so that both take the same path; on_configure looks at it again, as the
// coordinates differ.
void WindowState::handle_event(const xcb_generic_event_t* event) {
  switch (event->response_type & 0x7F) {
    // The count field says how many expose events of the same series still follow, so a series
    // asks for one frame, at its end.
    case XCB_EXPOSE:
      // X keeps no window contents: what was exposed is presented again.
      if (reinterpret_cast<const xcb_expose_event_t*>(event)->count == 0) request_frame({true, false});
      break;
    case XCB_CONFIGURE_NOTIFY: on_configure(reinterpret_cast<const xcb_configure_notify_event_t*>(event)); break;
    case XCB_MAP_NOTIFY: mapped_ = true; break;
    case XCB_UNMAP_NOTIFY:
      // Unmapped (minimized): no frames until it is mapped again.
      mapped_ = false;
      break;
    case XCB_REPARENT_NOTIFY: {
      auto core = core_.lock();
      // A parent other than the root means that the window now sits in a frame, usually the window
      // manager's. on_configure then has to translate positions; going back to the root clears the
      // flag.
      reparented_ = core && reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->parent != core->x->root();
      break;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
      const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
      // Grabs (a menu, the window manager moving the window) do not move the focus.
      if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB) break;
      // Inferior means that the focus passed between this window and a child of it; Pointer is
      // reported because of where the pointer is, not because this window gained or lost the
      // focus.
      if (focus->detail == XCB_NOTIFY_DETAIL_INFERIOR || focus->detail == XCB_NOTIFY_DETAIL_POINTER) break;
      on_focus((event->response_type & 0x7F) == XCB_FOCUS_IN);
      break;
    }
    case XCB_CLIENT_MESSAGE: on_client_message(reinterpret_cast<const xcb_client_message_event_t*>(event)); break;
    case XCB_PROPERTY_NOTIFY: on_property(reinterpret_cast<const xcb_property_notify_event_t*>(event)); break;
    case XCB_DESTROY_NOTIFY: on_destroyed(); break;
    default: break;
  }
}

void WindowState::on_configure(const xcb_configure_notify_event_t* event) {
  auto core = core_.lock();
  if (!core) return;
  // Right as it stands for a child of the root and for a synthetic event, whose position is
  // already in root coordinates.
  dore::Point<dore::PhysicalPixels> origin{dore::PhysicalPixels{event->x}, dore::PhysicalPixels{event->y}};
  // A real (not synthetic) event of a reparented window gives the position within the frame.
  if (!(event->response_type & 0x80) && reparented_) {
    const XConnection& x = *core->x;
    // Asks the server where the window's own corner (0, 0) lies on the root and waits for the
    // answer. Without a reply the event's position is kept.
    XReply<xcb_translate_coordinates_reply_t> root(
        xcb_translate_coordinates_reply(x.get(), xcb_translate_coordinates(x.get(), window_, x.root(), 0, 0), nullptr));
    if (root) origin = {dore::PhysicalPixels{root->dst_x}, dore::PhysicalPixels{root->dst_y}};
  }
  dore::Point<dore::Pixels> logical_origin{dore::Pixels{origin.x.value / scale_factor_},
                                           dore::Pixels{origin.y.value / scale_factor_}};
  dore::Size<dore::Pixels> size{dore::Pixels{std::max<std::uint16_t>(event->width, 1) / scale_factor_},
                                dore::Pixels{std::max<std::uint16_t>(event->height, 1) / scale_factor_}};
  // Both comparisons must come before the fields are overwritten, and the callbacks below come
  // after, so that they find the new geometry in place.
  bool moved = logical_origin != origin_;
  bool resized = size != size_;
  origin_ = logical_origin;
  size_ = size;
  // While the window is maximized or fullscreen this keeps its earlier value, which on_property
  // saves as the bounds to go back to after fullscreen.
  if (!maximized_ && !fullscreen_) windowed_bounds_ = bounds();
  if (resized) {
    if (renderer_) {
      dore::Size<dore::PhysicalPixels> device{dore::PhysicalPixels{std::max<std::uint16_t>(event->width, 1)},
                                              dore::PhysicalPixels{std::max<std::uint16_t>(event->height, 1)}};
      // A failed resize does not stop the method: it raises the core's shared device_recreate
      // flag, and the framework is still told the new size.
      if (auto done = renderer_->resize(device); !done) {
        XLOG_ERROR(kTarget, "Failed to resize renderer, invalidating devices: {}", done.error());
        core->device_recreate->store(true);
      }
    }
    call_slot(callbacks.resize, size_, scale_factor_);
  }
  if (moved) {
    track_display();
    call_slot(callbacks.moved);
  }
}

// While the window's centre stays on the known display, the displays are not listed again. The
// edges count as inside, so a centre exactly on a border keeps the current display. If no display
// contains the centre, the old one stays.
void WindowState::track_display() {
  auto core = core_.lock();
  if (!core) return;
  dore::Point<dore::Pixels> center = bounds().center();
  if (display_) {
    auto b = display_->bounds();
    if (center.x >= b.left() && center.x <= b.right() && center.y >= b.top() && center.y <= b.bottom()) return;
  }
  if (auto found = display_at(list_displays(*core->x, scale_factor_), center)) display_ = found;
}

// Unlike track_display this has no early return: the stored display may describe a layout that has
// just changed, so the list is read afresh.
void WindowState::handle_display_change() {
  auto core = core_.lock();
  if (!core) return;
  auto displays = list_displays(*core->x, scale_factor_);
  auto found = display_at(displays, bounds().center());
  if (!found) {
    XLOG_ERROR(kTarget, "No monitor detected!");
    return;
  }
  display_ = found;
}

void WindowState::on_client_message(const xcb_client_message_event_t* event) {
  auto core = core_.lock();
  if (!core) return;
  const Atoms& atoms = core->x->atoms();
  // A WM_PROTOCOLS message names the protocol in its first data word. All messages other than the
  // delete request go to the drop target.
  if (event->type == atoms.WM_PROTOCOLS && event->data.data32[0] == atoms.WM_DELETE_WINDOW) {
    on_close_request();
    return;
  }
  drop_target_.handle(*event, *this);
}

void WindowState::on_close_request() {
  // No answer from the callback counts as consent, so a window without a should_close handler
  // still closes.
  bool close = call_slot(callbacks.should_close).value_or(true);
  if (close) destroy();
}

void WindowState::on_property(const xcb_property_notify_event_t* event) {
  auto core = core_.lock();
  if (!core) return;
  const Atoms& atoms = core->x->atoms();
  // The notification says which property changed but not its value, so the whole state list is
  // read again below. Without a window manager the property is not used as the source of the
  // state.
  if (event->atom != atoms.NET_WM_STATE || !core->has_window_manager) return;
  bool vertical = false, horizontal = false, fullscreen = false;
  for (std::uint32_t atom : core->x->get_property32(window_, atoms.NET_WM_STATE, XCB_ATOM_ATOM)) {
    vertical |= atom == atoms.NET_WM_STATE_MAXIMIZED_VERT;
    horizontal |= atom == atoms.NET_WM_STATE_MAXIMIZED_HORZ;
    fullscreen |= atom == atoms.NET_WM_STATE_FULLSCREEN;
  }
  // A window stretched in just one direction is not maximized.
  maximized_ = vertical && horizontal;
  // The window manager (or the user through it) may enter or leave fullscreen too.
  if (fullscreen && !fullscreen_) {
    // Runs only on entering: with fullscreen_ already set, the saved restore bounds are left
    // alone, so a later change of the property cannot replace them.
    fullscreen_restore_bounds_ = windowed_bounds_;
    fullscreen_ = physical_bounds();
  } else if (!fullscreen) {
    fullscreen_.reset();
  }
}

void WindowState::on_focus(bool focused) {
  auto core = core_.lock();
  // A repeated focus event changes nothing and sends no second callback.
  if (!core || focused == active_) return;
  active_ = focused;
  if (focused) {
    core->focused = window_;
  } else if (core->focused == window_) {
    core->focused = XCB_NONE;
  }
  // The input method has the focus only when the window is active and its text target accepts
  // input; update_ime_enabled applies the same two conditions from the other side.
  if (core->xim) core->xim->set_focus(window_, focused && ime_enabled_);
  // Delivered from a task of its own, never inside the event's handling.
  core->foreground
      .spawn([weak = weak_from_this(), focused]() -> scheduler::Task<void> {
        if (auto self = weak.lock()) call_slot(self->callbacks.active_status_change, focused);
        co_return;
      })
      .detach();
}

void WindowState::on_destroyed() {
  // Makes the teardown run once. The flags are set before the core is looked up, so they hold even
  // when the core is already gone, and the close callback runs last, after the window has left the
  // core's tables.
  if (destroyed_) return;
  destroyed_ = true;
  mapped_ = false;
  if (auto core = core_.lock()) {
    if (core->xim) core->xim->remove_window(window_);
    core->windows.erase(window_);
    if (core->focused == window_) core->focused = XCB_NONE;
  }
  // Called once: the slot stays empty.
  if (auto close = std::move(callbacks.close)) close();
}

// ---- Pointer ----

void WindowState::handle_xi_event(const xcb_ge_generic_event_t* event) {
  switch (event->event_type) {
    // Press and release share one event layout, so one cast serves both.
    case XCB_INPUT_BUTTON_PRESS:
    case XCB_INPUT_BUTTON_RELEASE:
      on_pointer_button(reinterpret_cast<const xcb_input_button_press_event_t*>(event),
                        event->event_type == XCB_INPUT_BUTTON_PRESS);
      break;
    case XCB_INPUT_MOTION: on_pointer_motion(reinterpret_cast<const xcb_input_motion_event_t*>(event)); break;
    case XCB_INPUT_ENTER:
    case XCB_INPUT_LEAVE: {
      const auto* crossing = reinterpret_cast<const xcb_input_enter_event_t*>(event);
      // The pointer passed between this window and a child of it, so it is still inside.
      if (crossing->detail == XCB_INPUT_NOTIFY_DETAIL_INFERIOR) break;
      bool hovered = event->event_type == XCB_INPUT_ENTER;
      // Scroll valuators count from where they stand when the pointer comes back.
      for (ScrollValuator& valuator : scroll_valuators_) valuator.last.reset();
      // Forgetting the last position lets the first motion after the crossing through, even at the
      // same spot.
      last_motion_.reset();
      // The pointer left, or another client's grab took it: what follows the pointer (a held
      // button's repetition) stops.
      if (!hovered) {
        dore::Point<dore::Pixels> position{dore::Pixels{fixed1616(crossing->event_x) / scale_factor_},
                                           dore::Pixels{fixed1616(crossing->event_y) / scale_factor_}};
        deliver(dore::MouseExitedEvent{
            position, pressed_button(xcb_input_enter_buttons(crossing), xcb_input_enter_buttons_length(crossing)),
            modifiers()});
      }
      // The exit event above goes out for each leave, whereas the hover callback is told of
      // changes only.
      if (hovered == hovered_) break;
      hovered_ = hovered;
      call_slot(callbacks.hover_status_change, hovered);
      break;
    }
    case XCB_INPUT_DEVICE_CHANGED:
      // The valuators may have other numbers or increments now. Zero is no real device's id, so
      // the next motion event sees a different source and loads them again.
      scroll_valuators_.clear();
      scroll_device_ = 0;
      break;
    default: break;
  }
}

// Input that cannot wait passes through here, so that held motion or wheel steps reach the
// framework first and the order of events is kept. When the callback gives no answer, a default
// outcome stands in for it.
dore::InputOutcome WindowState::deliver(dore::WindowInput input) {
  deliver_held_pointer_input();
  return call_slot(callbacks.input, std::move(input)).value_or(dore::InputOutcome{true, false});
}

// The event normally stays until the next delivery. One that cannot merge pushes the earlier event
// out to the callback at once, and that event's outcome is not used.
void WindowState::hold_pointer_input(dore::WindowInput input) {
  if (auto earlier = held_pointer_input_.add(std::move(input))) call_slot(callbacks.input, std::move(*earlier));
}

void WindowState::deliver_held_pointer_input() {
  // The slot is emptied before the callback runs, so a delivery started from inside the callback
  // does not hand out the same event twice.
  if (auto held = held_pointer_input_.take()) call_slot(callbacks.input, std::move(*held));
}

void WindowState::on_pointer_button(const xcb_input_button_press_event_t* event, bool press) {
  dore::Point<dore::Pixels> position{dore::Pixels{fixed1616(event->event_x) / scale_factor_},
                                     dore::Pixels{fixed1616(event->event_y) / scale_factor_}};
  dore::Modifiers modifiers = this->modifiers();
  // Wheel buttons act on the press and are held for merging like valuator scrolling: a real press
  // of button 5 without Shift is -1 notch, which gives y = -3 lines.
  if (event->detail >= 4 && event->detail <= 7) {
    // Presses emulated from smooth scrolling come in through the scroll valuators too.
    if (!press || (event->flags & XCB_INPUT_POINTER_EVENT_FLAGS_POINTER_EMULATED)) return;
    if (auto delta = wheel_button_delta(event->detail, modifiers.shift)) {
      hold_pointer_input(dore::ScrollWheelEvent{position, *delta, modifiers, kTouchPhaseMoved});
    }
    return;
  }
  auto button = button_of(event->detail);
  if (!button) return;
  // The title-bar hit test below reads where the pointer went before the press.
  deliver_held_pointer_input();
  bool left = *button == dore::MouseButton::left();
  // The gate is opened before the press is delivered, so a move asked for while the framework
  // handles this press can already be granted.
  if (left && press) move_gate_.left_pressed();
  if (left && !press) move_gate_.left_released();
  if (press) {
    std::optional<dore::TitleBarArea> area;
    // Asked before the press is delivered, so the area is the one under the pointer at that time,
    // whatever the handlers change afterwards.
    if (left) area = call_slot(callbacks.hit_test_window_control).value_or(std::nullopt);
    // Clicks are compared in device pixels, as kDoubleClickDistance is, not in the scaled
    // position.
    std::size_t count = clicks_.press(*button, static_cast<std::int32_t>(fixed1616(event->event_x)),
                                      static_cast<std::int32_t>(fixed1616(event->event_y)), ClickCounter::Clock::now());
    dore::InputOutcome outcome = deliver(dore::MouseDownEvent{*button, position, modifiers, count, false});
    // A handler that stops the press also stops the title bar's own action.
    if (!outcome.propagate || !area) return;
    // On one spot, the first press moves the window, a second in time toggles maximized, and a
    // third, with count 3, may move it again. take answers false when this press's move was
    // already taken during the delivery above.
    if (*area == dore::TitleBarArea::Drag) {
      // The title bar: a double click maximizes or restores, a press moves the window.
      if (count == 2) {
        set_maximized(!maximized_);
      } else if (move_gate_.take()) {
        start_move_resize(kMoveResizeMove);
      }
    } else {
      // Close, maximize and minimize wait for the release, which must find the same area.
      pressed_title_bar_area_ = area;
    }
    return;
  }
  // The release carries the count of the latest press, so the release after a double click also
  // says 2.
  dore::InputOutcome outcome = deliver(dore::MouseUpEvent{*button, position, modifiers, clicks_.count()});
  // Cleared on the release of whichever button comes first, before the early returns, so a stale
  // area cannot trigger a later release.
  auto pressed = std::exchange(pressed_title_bar_area_, std::nullopt);
  if (!outcome.propagate || !left || !pressed) return;
  // A title-bar button acts when the press and the release are both on it.
  if (call_slot(callbacks.hit_test_window_control).value_or(std::nullopt) != pressed) return;
  switch (*pressed) {
    case dore::TitleBarArea::Close: on_close_request(); break;
    case dore::TitleBarArea::Max: set_maximized(!maximized_); break;
    case dore::TitleBarArea::Min: minimize(); break;
    case dore::TitleBarArea::Drag: break;
  }
}

void WindowState::load_scroll_valuators(std::uint16_t device) {
  // Recorded before the query, so a device that fails to answer or has no scroll valuators is not
  // queried again on each motion event.
  scroll_device_ = device;
  scroll_valuators_.clear();
  auto core = core_.lock();
  if (!core) return;
  xcb_connection_t* c = core->x->get();
  XReply<xcb_input_xi_query_device_reply_t> reply(
      xcb_input_xi_query_device_reply(c, xcb_input_xi_query_device(c, device), nullptr));
  if (!reply) return;
  for (auto infos = xcb_input_xi_query_device_infos_iterator(reply.get()); infos.rem;
       xcb_input_xi_device_info_next(&infos)) {
    for (auto classes = xcb_input_xi_device_info_classes_iterator(infos.data); classes.rem;
         xcb_input_device_class_next(&classes)) {
      if (classes.data->type != XCB_INPUT_DEVICE_CLASS_TYPE_SCROLL) continue;
      const auto* scroll = reinterpret_cast<const xcb_input_scroll_class_t*>(classes.data);
      double increment = fixed3232(scroll->increment);
      // The increment is the valuator's distance per notch and on_pointer_motion divides by it.
      if (increment == 0) continue;
      // The last value starts empty: the first reading just sets the point from which later ones
      // are measured.
      scroll_valuators_.push_back(ScrollValuator{
          device, scroll->number, scroll->scroll_type == XCB_INPUT_SCROLL_TYPE_VERTICAL, increment, std::nullopt});
    }
  }
}

// One event can carry both scrolling and movement. The scroll part is worked out first and held as
// a wheel event, then the position is held as motion if it changed.
void WindowState::on_pointer_motion(const xcb_input_motion_event_t* event) {
  dore::Point<dore::Pixels> position{dore::Pixels{fixed1616(event->event_x) / scale_factor_},
                                     dore::Pixels{fixed1616(event->event_y) / scale_factor_}};
  dore::Modifiers modifiers = this->modifiers();

  // Smooth scrolling: the scroll valuators' change since the last event, in notches.
  if (event->sourceid != scroll_device_) load_scroll_valuators(event->sourceid);
  const std::uint32_t* mask = xcb_input_button_press_valuator_mask(event);
  int words = xcb_input_button_press_valuator_mask_length(event);
  const xcb_input_fp3232_t* values = xcb_input_button_press_axisvalues(event);
  int value_count = xcb_input_button_press_axisvalues_length(event);
  float vertical = 0, horizontal = 0;
  int value_index = 0;
  // The values are packed, one for each set bit in rising order: with bits 0, 1 and 3 set, the
  // third value belongs to valuator 3. The index must therefore advance for valuators that do not
  // scroll too.
  for (int bit = 0; bit < words * 32 && value_index < value_count; ++bit) {
    if (!((mask[bit / 32] >> (bit % 32)) & 1)) continue;
    double value = fixed3232(values[value_index++]);
    for (ScrollValuator& valuator : scroll_valuators_) {
      if (valuator.number != bit) continue;
      if (valuator.last) {
        // Valuators report running totals, so a notch is a difference: from 120 to 135 with
        // increment 15 is 1 notch, which makes vertical -1 and scrolls y by -3 lines.
        double notches = (value - *valuator.last) / valuator.increment;
        // A vertical valuator grows downwards; a wheel notch away from the user is positive.
        if (valuator.vertical) {
          vertical -= static_cast<float>(notches);
        } else {
          horizontal += static_cast<float>(notches);
        }
      }
      valuator.last = value;
    }
  }
  if (vertical != 0 || horizontal != 0) {
    hold_pointer_input(dore::ScrollWheelEvent{position, wheel_delta(vertical, horizontal, modifiers.shift), modifiers,
                                              kTouchPhaseMoved});
  }
  // Scrolling without movement ends here and yields no motion event.
  if (last_motion_ == position) return;
  last_motion_ = position;
  auto pressed =
      pressed_button(xcb_input_button_press_button_mask(event), xcb_input_button_press_button_mask_length(event));
  hold_pointer_input(dore::MouseMoveEvent{position, pressed, modifiers});
}

// ---- Keyboard and text ----

void WindowState::handle_key(const xcb_key_press_event_t* event, bool press) {
  auto core = core_.lock();
  if (!core || !core->keyboard) return;
  KeyTranslation translation = core->keyboard->translate(event->detail, press);
  // Modifier keys: their changes arrive as the keyboard's state events.
  if (translation.is_modifier) return;
  bool repeat = false;
  // A keycode still in the set has had no release since its last press, so this press is a repeat.
  if (press) {
    repeat = !pressed_keys_.insert(event->detail).second;
  } else {
    pressed_keys_.erase(event->detail);
  }
  bool consumed = false;
  if (translation.keystroke) {
    if (!press) {
      deliver(dore::KeyUpEvent{*translation.keystroke});
      return;
    }
    // A press without a keystroke skips this step and can still insert its text below.
    consumed = !deliver(dore::KeyDownEvent{*translation.keystroke, repeat, translation.text_input_first}).propagate;
  }
  // What no key binding took is typed text.
  if (press && !consumed && !translation.text.empty()) insert_text(translation.text);
}

void WindowState::handle_modifiers_changed() {
  dore::Modifiers modifiers = this->modifiers();
  bool caps = caps_lock();
  // State events that leave modifiers and caps lock as they were are dropped. For a real change,
  // deliver first sends wheel steps held under the old modifiers.
  if (last_modifiers_ == modifiers && last_caps_lock_ == caps) return;
  last_modifiers_ = modifiers;
  last_caps_lock_ = caps;
  deliver(dore::ModifiersChangedEvent{modifiers, caps});
}

bool WindowState::with_input_handler(
    dore::UniqueFunction<void(dore::PlatformInputHandler&, dore::Window&, dore::App&)> f) {
  if (!input_handler || !callbacks.window_context) return false;
  // Typed and composed text comes after the pointer input before it.
  deliver_held_pointer_input();
  // Handler and runner are moved out for the duration of the call, so f works on an object that
  // this frame owns. A nested call finds the slots empty and returns false instead of running
  // inside this one.
  std::unique_ptr<dore::PlatformInputHandler> handler = std::move(input_handler);
  dore::WindowContextRunner runner = std::move(callbacks.window_context);
  bool ran = runner([&](dore::Window& window, dore::App& app) { f(*handler, window, app); });
  // Put back unless the slot was filled during the run; a newer runner stays.
  if (!callbacks.window_context) callbacks.window_context = std::move(runner);
  // A frame drawn meanwhile may have given the window a newer handler.
  if (!input_handler) input_handler = std::move(handler);
  return ran;
}

// With no input handler the text is dropped, as the result is not looked at.
void WindowState::insert_text(std::string_view text) {
  with_input_handler([&](dore::PlatformInputHandler& handler, dore::Window& window, dore::App& app) {
    handler.replace_text_in_range(std::nullopt, text, window, app);
  });
}

void WindowState::update_ime_enabled() {
  bool accepts = false;
  if (input_handler) {
    // With the framework's window gone the answer is yes, as it cannot be asked.
    accepts = true;
    with_input_handler([&](dore::PlatformInputHandler& handler, dore::Window& window, dore::App& app) {
      accepts = handler.accepts_text_input(window, app);
    });
  }
  // The input method is told of changes only. The flag is stored even while the window is
  // inactive, because on_focus reads it when the focus comes back.
  if (accepts == ime_enabled_) return;
  ime_enabled_ = accepts;
  if (auto core = core_.lock(); core && core->xim) core->xim->set_focus(window_, accepts && active_);
}

void WindowState::set_system_appearance(dore::WindowAppearance appearance) {
  if (destroyed_ || appearance == appearance_) return;
  appearance_ = appearance;
  call_slot(callbacks.appearance_changed);
}

void WindowState::ime_commit(std::string_view text) {
  // The composition is over, so the next non-empty preedit counts as a new start.
  preedit_shown_ = false;
  insert_text(text);
}

void WindowState::ime_preedit(std::string_view text, std::optional<std::size_t> caret_utf16) {
  // True for the first non-empty text after none: of the preedits "n", "ni" and "", the first
  // alone places the input method's window.
  bool starts = !text.empty() && !preedit_shown_;
  preedit_shown_ = !text.empty();
  std::optional<dore::Utf16Range> selected;
  // The caret is passed as an empty range, start equal to end; without one no selection is given.
  if (caret_utf16) selected = dore::Utf16Range{*caret_utf16, *caret_utf16};
  with_input_handler([&](dore::PlatformInputHandler& handler, dore::Window& window, dore::App& app) {
    handler.replace_and_mark_text_in_range(std::nullopt, text, selected, window, app);
  });
  // Must follow the replacement above, since the position is read from the text it marked.
  if (starts) place_ime_at_composition();
}

void WindowState::ime_end_composition() {
  preedit_shown_ = false;
  // What the input method left marked goes, and with it the mark: text typed next goes to the
  // caret, not to where the composition was.
  with_input_handler([&](dore::PlatformInputHandler& handler, dore::Window& window, dore::App& app) {
    if (handler.marked_text_range(window, app)) handler.replace_text_in_range(std::nullopt, "", window, app);
  });
}

void WindowState::ime_forward_key(const xcb_key_press_event_t* event) {
  // A key that the input method hands back takes the ordinary key path, bindings first and then
  // text.
  handle_key(event, (event->response_type & 0x7F) == XCB_KEY_PRESS);
}

void WindowState::place_ime_at_composition() {
  std::optional<dore::Bounds<dore::Pixels>> caret;
  with_input_handler([&](dore::PlatformInputHandler& handler, dore::Window& window, dore::App& app) {
    // The composition replaced the selection or went in at the caret: it starts where they were.
    std::optional<dore::Utf16Range> at = handler.marked_text_range(window, app);
    if (!at) {
      if (auto selection = handler.selected_text_range(window, app)) at = selection->range;
    }
    // An empty range at the start asks for the spot where the composition begins, not for the
    // extent of its text. If the handler gives no bounds, the position is left as it was.
    if (at) caret = handler.bounds_for_range({at->start, at->start}, window, app);
  });
  if (caret) update_ime_position(*caret);
}

// ---- Drops ----

const XConnection& WindowState::connection() const { return *core_.lock()->x; }

std::optional<std::vector<std::uint8_t>> WindowState::read_drag_data(xcb_atom_t target, xcb_timestamp_t time) {
  auto core = core_.lock();
  if (!core || !core->clipboard) return std::nullopt;
  return core->clipboard->convert(core->x->atoms().XDND_SELECTION, target, time);
}

dore::Point<dore::Pixels> WindowState::from_root(std::int16_t x, std::int16_t y) const {
  // Root coordinates are in device pixels while the origin is already scaled, so the division
  // comes first: at scale 2 with origin (100, 50), root (300, 200) becomes (50, 50).
  return {dore::Pixels{x / scale_factor_} - origin_.x, dore::Pixels{y / scale_factor_} - origin_.y};
}

// ---- The framework's window ----

LinuxWindow::~LinuxWindow() {
  // The framework is done with the window: nothing is told to it any more.
  state_->callbacks = WindowState::Callbacks{};
  // Callbacks and handler go before destroy, so a teardown that reaches on_destroyed finds no
  // close callback to run.
  state_->input_handler.reset();
  state_->destroy();
}

}  // namespace dore_linux
