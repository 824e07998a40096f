/*
 * Ties the X connection, the event loop, the task dispatcher and the desktop services into one
 * platform object. create checks the server's extensions and set_up fills the shared core that
 * windows use and registers the descriptors. From then on run or run_until turns the loop on the
 * main thread: X events go through route to the input method, the keyboard or a window, and ticks
 * from the vsync thread ask windows for frames. Ticks pause when no window has work and resume on
 * other activity. Slow desktop calls mostly run as background tasks, and shutdown takes the pieces
 * down in a fixed order.
 */
#include "dore-linux/platform/linux_platform.h"

#include <sys/epoll.h>
#include <unistd.h>
#include <xcb/randr.h>
#include <xcb/xinput.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <cerrno>
#include <cstring>
#include <future>

#include "dore-linux/clipboard/x11_clipboard.h"
#include "dore-linux/credentials/secret_store.h"
#include "dore-linux/display/x11_display.h"
#include "dore-linux/ime/xim_client.h"
#include "dore-linux/keyboard/keyboard_mapper.h"
#include "dore-linux/platform/system_open.h"
#include "dore-linux/portal/desktop_portal.h"
#include "dore-linux/text/linux_text_system.h"
#include "dore-linux/vsync/vsync_thread.h"
#include "dore-linux/window/callback_slot.h"
#include "dore-linux/window/cursors.h"
#include "dore-linux/window/linux_window.h"
#include "dore-linux/x11/xkb_protocol.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::platform";

// The keyboard events the platform follows: keymap replacements and state changes.
void select_xkb_events(const XConnection& x, std::int32_t device) {
  constexpr std::uint16_t kEvents =
      XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  constexpr std::uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                      XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                      XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                                      XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  // These six parts are the six values that on_xkb_event hands to update_state; a part left out
  // here would let the local state fall behind the server's.
  constexpr std::uint16_t kStateParts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
                                        XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE |
                                        XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = kStateParts;
  details.stateDetails = kStateParts;
  // The map parts are passed twice, once as the parts to change and once as their new setting,
  // which switches them all on. The details do the same for the new-keyboard and state events.
  xcb_xkb_select_events_aux(x.get(), static_cast<xcb_xkb_device_spec_t>(device), kEvents, 0, 0, kMapParts, kMapParts,
                            &details);
  // Held keys repeat as presses without releases in between.
  XReply<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
      x.get(),
      xcb_xkb_per_client_flags(x.get(), XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                               XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
      nullptr));
}

// The window an event is for, for the core events a window handles.
xcb_window_t event_window(const xcb_generic_event_t* event) {
  // The top bit marks events sent by another client; masking it off lets those be handled like the
  // server's own.
  switch (event->response_type & 0x7F) {
    case XCB_EXPOSE: return reinterpret_cast<const xcb_expose_event_t*>(event)->window;
    case XCB_CONFIGURE_NOTIFY: return reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
    case XCB_MAP_NOTIFY: return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
    case XCB_UNMAP_NOTIFY: return reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window;
    case XCB_REPARENT_NOTIFY: return reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
    case XCB_FOCUS_IN:
    // Focus-out events use the same structure as focus-in events, and the window is in their event
    // field.
    case XCB_FOCUS_OUT: return reinterpret_cast<const xcb_focus_in_event_t*>(event)->event;
    case XCB_CLIENT_MESSAGE: return reinterpret_cast<const xcb_client_message_event_t*>(event)->window;
    case XCB_PROPERTY_NOTIFY: return reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
    case XCB_DESTROY_NOTIFY: return reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    // XCB_NONE is no window's id, so event types not listed here are addressed to no window.
    default: return XCB_NONE;
  }
}

}  // namespace

vara::Result<std::shared_ptr<LinuxPlatform>> LinuxPlatform::create(LinuxPlatformOptions options) {
  auto x = TRY(XConnection::open(options.display));
  // route dereferences the XInput opcode and the XKB event base without checking them, so a server
  // lacking either has to be refused here.
  if (!x->xinput_opcode()) return vara::fail("The X server does not support XInput 2.2");
  if (!x->xkb_first_event()) return vara::fail("The X server does not support XKB");
  auto loop = TRY(EventLoop::create());
  // The dispatcher is made on the loop object itself. Moving the unique_ptr into the platform
  // later does not change that object's address.
  auto parts = LinuxDispatcher::create(*loop, options.pool_threads);
  auto scheduler = std::make_shared<scheduler::PlatformScheduler>(*parts.dispatcher);
  auto core = std::make_shared<PlatformCore>(x, scheduler::ForegroundExecutor(scheduler),
                                             scheduler::BackgroundExecutor(scheduler));
  std::shared_ptr<LinuxPlatform> platform(
      new LinuxPlatform(std::move(options), std::move(loop), std::move(parts), std::move(core)));
  // The handlers registered in set_up capture the platform, so it runs only after the object has
  // been constructed.
  TRY(platform->set_up());
  return platform;
}

// The text system is copied from the options_ member, because the parameter has been moved from by
// then.
LinuxPlatform::LinuxPlatform(LinuxPlatformOptions options, std::unique_ptr<EventLoop> loop,
                             LinuxDispatcher::Parts parts, std::shared_ptr<PlatformCore> core)
    : options_(std::move(options)),
      loop_(std::move(loop)),
      dispatcher_(std::move(parts.dispatcher)),
      runner_(std::move(parts.runner)),
      core_(std::move(core)),
      text_system_(options_.text_system) {}

// A platform that was already shut down passes through at once, since shutdown checks its flag
// first.
LinuxPlatform::~LinuxPlatform() { shutdown(); }

// Runs on the helper thread that set_up starts. It only reads members and hands its findings back
// by value, so the main thread must not change text_system_ or the options until the result is
// collected.
LinuxPlatform::DesktopReadings LinuxPlatform::read_desktop() const {
  DesktopReadings readings;
  // A text system supplied in the options is kept, and readings.text then stays at its default.
  if (!text_system_) readings.text = LinuxTextSystem::create();
  readings.portal = std::make_unique<DesktopPortal>(options_.session_bus);
  readings.color_scheme = readings.portal->color_scheme();
  return readings;
}

vara::Result<void> LinuxPlatform::set_up() {
  const XConnection& x = *core_->x;
  core_->scale_factor = x.scale_factor();
  core_->has_window_manager = x.has_window_manager();
  core_->keyboard = TRY(XkbKeyboard::for_x11(x.get()));
  select_xkb_events(x, xkb_x11_get_core_keyboard_device_id(x.get()));
  // Remembered so that keyboard_layout can answer without asking the keymap;
  // keyboard_layout_changed refreshes it.
  layout_name_ = core_->keyboard->layout_name();
  core_->cursors = std::make_unique<CursorCache>(x);
  core_->xim = std::make_unique<XimClient>(x);
  // The clipboard is opened from the display name and has a descriptor of its own, which is why it
  // is watched and drained apart from the main connection.
  core_->clipboard = TRY(X11Clipboard::open(options_.display));
  // The text system (fontconfig's configuration) and the desktop's colour scheme (a D-Bus call)
  // need no GPU: they are read on a thread of their own while the GL driver sets its device up,
  // the main thread's longest step.
  std::future<DesktopReadings> readings = std::async(std::launch::async, [this] { return read_desktop(); });
  // Without a device factory no device or renderer is set and start-up continues. If the factory
  // fails, the early return still waits for the helper thread, because a future from std::async
  // blocks in its destructor; the thread therefore never outlives the platform it reads.
  if (options_.create_gpu_device) {
    auto device = options_.create_gpu_device(x.get(), x.screen_number());
    if (!device) return vara::fail(std::move(device).error().context("Creating GPU device"));
    core_->device = std::move(*device);
    core_->create_device = options_.create_gpu_device;
    core_->create_renderer = options_.create_window_renderer;
  }
  // Waits for the helper thread to finish; only after this may text_system_ be assigned.
  DesktopReadings desktop = readings.get();
  if (!text_system_) {
    if (!desktop.text) return vara::fail(std::move(desktop.text).error().context("Error creating LinuxTextSystem"));
    text_system_ = std::move(*desktop.text);
  }
  // RandR is optional, unlike XInput and XKB: without it, no display changes are reported.
  if (x.randr_first_event()) {
    xcb_randr_select_input(
        x.get(), x.root(),
        XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
  }
  // A mode's refresh rate is its dot clock divided by the total pixels of a frame: 148.5 MHz over
  // 2200 by 1125 gives 60 Hz. Without timings the default period is used.
  auto timings = primary_mode_timings(x);
  refresh_period_ = timings ? dore_linux::refresh_period(timings->dot_clock, timings->htotal, timings->vtotal)
                            : kDefaultRefreshPeriod;
  portal_ = std::move(desktop.portal);
  // A failed reading is not an error here: the appearance then keeps its initial value, as it does
  // for a value other than 1.
  if (desktop.color_scheme && *desktop.color_scheme == 1) core_->appearance = dore::WindowAppearance::Dark;
  // Changes arrive on the watch's thread and are handled on the main thread, whose queue only
  // this platform's loop runs; the watch stops before the dispatcher does.
  color_scheme_watch_ = portal_->watch_color_scheme([this](std::uint32_t scheme) {
    dispatcher_->dispatch_on_main_thread(scheduler::Runnable::from([this, scheme] { color_scheme_changed(scheme); }),
                                         scheduler::Priority::Medium);
  });

  // The wakeup is shared with the vsync thread, which receives it in run or run_until; its
  // descriptor turns a tick into an ordinary event of this loop.
  tick_ = std::make_shared<Wakeup>(TRY(vara::WakeFd::create()));
  TRY(loop_->watch(tick_->fd(), EPOLLIN, [this](std::uint32_t) { on_tick(); }));
  TRY(loop_->watch(x.fd(), EPOLLIN, [this](std::uint32_t) { handle_x_events(true); }));
  TRY(loop_->watch(core_->clipboard->fd(), EPOLLIN, [this](std::uint32_t) { core_->clipboard->process_events(); }));
  // A drain that ran out of its budget lets pending input and paints through before it goes on.
  runner_->set_turn_hook([this] { handle_x_events(true); });
  // xcb buffers requests, so the event selections above might otherwise not reach the server
  // before the loop first waits.
  x.flush();
  return {};
}

// ---- The loop ----

void LinuxPlatform::run(dore::UniqueFunction<void()> on_finish_launching) {
  if (shut_down_) return;
  // Called before the vsync thread is made and the loop turns, so windows opened by the callback
  // exist when the first tick arrives.
  on_finish_launching();
  // An earlier run_until may already have made the thread, in which case it is kept.
  if (!vsync_)
    vsync_ = std::make_unique<VsyncThread>(refresh_period_, core_->device_recreate, tick_, *dispatcher_, core_);
  while (!quit_ && !shut_down_) {
    handle_pending_events();
    // Handling the pending events can set quit_, for instance when the connection is lost. Without
    // this check the loop would go on to wait with no timeout.
    if (quit_) break;
    if (auto ran = run_loop_once(std::nullopt); !ran) {
      XLOG_ERROR(kTarget, "{}", ran.error());
      break;
    }
  }
  // The vsync thread is gone before the quit callback runs, so no new ticks are produced
  // meanwhile.
  vsync_.reset();
  call_slot(on_quit_);
}

bool LinuxPlatform::run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  if (shut_down_) return done();
  if (!vsync_)
    vsync_ = std::make_unique<VsyncThread>(refresh_period_, core_->device_recreate, tick_, *dispatcher_, core_);
  // The caller may have changed what the windows show since the loop last ran.
  vsync_->resume();
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Pending events come first so that done sees their effects. It also means done is asked at
    // least once, even with a timeout of zero.
    handle_pending_events();
    if (done()) return true;
    // The cast drops fractions: with 0.4 ms left the count is 0 and the wait is over.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || shut_down_) return false;
    if (auto ran = run_loop_once(left); !ran) {
      XLOG_ERROR(kTarget, "{}", ran.error());
      // The turn that failed may still have fulfilled the condition, so it is asked once more.
      return done();
    }
  }
}

vara::Result<void> LinuxPlatform::run_loop_once(std::optional<std::chrono::milliseconds> timeout) {
  // Both counters are read before the turn so that their growth can be compared. If one tick was
  // the only thing handled, both grow by 1 and paused ticks stay paused; with a task handled as
  // well it is 2 against 1, and they resume.
  std::uint64_t handled = loop_->handled();
  std::uint64_t ticks = vsync_ticks_;
  auto ran = loop_->run_once(timeout);
  // Anything but the tick (a task, a timer, an X event) may have given a window something to draw.
  if (loop_->handled() - handled > vsync_ticks_ - ticks) resume_ticks();
  return ran;
}

void LinuxPlatform::resume_ticks() {
  if (vsync_) vsync_->resume();
}

void LinuxPlatform::quit() {
  // As a task of its own: what the main thread queued before runs first.
  core_->foreground
      .spawn([this]() -> scheduler::Task<void> {
        // The flag is only set when the task runs, and run notices it at its next check of the
        // loop condition.
        quit_ = true;
        co_return;
      })
      .detach();
}

void LinuxPlatform::shutdown() {
  if (shut_down_) return;
  // Set before anything is taken down, so that handlers reached in the meantime, such as
  // handle_x_events, return at once.
  shut_down_ = true;
  // The vsync thread and the colour scheme watch both use the dispatcher, so they have to stop
  // before it does.
  vsync_.reset();
  color_scheme_watch_.reset();
  core_->background.close();
  // A file dialog open on a pool thread would keep the pool from being joined.
  DesktopPortal::cancel_pending_dialogs();
  dispatcher_->shutdown();
  // The windows go while the X connection and the loop are still there; the flush below sends out
  // the requests this leaves in the buffer.
  for (const auto& window : core_->open_windows()) window->destroy();
  if (core_->clipboard) loop_->unwatch(core_->clipboard->fd());
  loop_->unwatch(core_->x->fd());
  loop_->unwatch(tick_->fd());
  core_->x->flush();
  // Queued main-thread work is dropped with the runner, here on the main thread.
  loop_->set_wake_handler(nullptr);
  // The hook captures this platform, so it is removed before the runner that holds it is released.
  runner_->set_turn_hook(nullptr);
  runner_.reset();
}

void LinuxPlatform::handle_pending_events() {
  // Events xcb read while waiting for a reply sit in its queue: the descriptors do not show them.
  handle_x_events(false);
  if (core_->clipboard) core_->clipboard->process_events();
  core_->x->flush();
}

void LinuxPlatform::handle_x_events(bool read) {
  if (shut_down_) return;
  const XConnection& x = *core_->x;
  bool routed = false;
  // Only the first call may read from the connection, and the later ones take what is queued. One
  // pass thus has a bounded amount to do, even if a client keeps sending events.
  while (XEvent event = x.next_event(read)) {
    route(event.get());
    read = false;
    routed = true;
  }
  // Events may have changed what a window shows. This is needed here as well as in run_loop_once,
  // because events drained outside a turn are not counted by the loop.
  if (routed) resume_ticks();
  // Checking quit_ keeps a lost connection from being logged on every pass. A lost connection ends
  // run in the same way as a call to quit.
  if (x.has_error() && !quit_) {
    XLOG_ERROR(kTarget, "Lost the connection to the X server");
    quit_ = true;
  }
}

// Decides by event type who gets the event. The order matters: the input method may claim an event
// before anyone else sees it, and the extension events are recognised by numbers the server
// assigned, ahead of the core types.
void LinuxPlatform::route(const xcb_generic_event_t* event) {
  const XConnection& x = *core_->x;
  std::uint8_t type = event->response_type & 0x7F;
  // Type 0 is an error reply to an earlier request that nobody waited for. It is logged and the
  // loop continues.
  if (type == 0) {
    const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
    XLOG_ERROR(kTarget, "X error {} (major {}, minor {})", error->error_code, error->major_code, error->minor_code);
    return;
  }
  if (core_->xim && core_->xim->filter(event)) return;
  // All XKB events share this one event number; on_xkb_event tells them apart by their second
  // byte.
  if (type == *x.xkb_first_event()) {
    on_xkb_event(event);
    return;
  }
  if (auto randr = x.randr_first_event();
      randr && (type == *randr + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == *randr + XCB_RANDR_NOTIFY)) {
    // A display change concerns no single window, so the open ones are all told.
    for (const auto& window : core_->open_windows()) window->handle_display_change();
    return;
  }
  if (type == XCB_GE_GENERIC) {
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    // Generic events of other extensions also arrive under this type and are ignored, since the
    // event types below only have their meaning for XInput.
    if (generic->extension != *x.xinput_opcode()) return;
    if (generic->event_type == XCB_INPUT_DEVICE_CHANGED) {
      // A device change names no target window, so it goes to the open windows as a whole.
      for (const auto& window : core_->open_windows()) window->handle_xi_event(generic);
      return;
    }
    // Button, motion and crossing events share the layout up to the event window.
    xcb_window_t target = generic->event_type == XCB_INPUT_ENTER || generic->event_type == XCB_INPUT_LEAVE
                              ? reinterpret_cast<const xcb_input_enter_event_t*>(event)->event
                              : reinterpret_cast<const xcb_input_button_press_event_t*>(event)->event;
    if (auto window = core_->window(target)) window->handle_xi_event(generic);
    return;
  }
  if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // A key the input method accepts goes no further here; otherwise the window would handle the
    // same press a second time. Only a refused key goes straight to the window.
    if (core_->xim && core_->xim->forward_key(key->event, key)) return;
    if (auto window = core_->window(key->event)) window->handle_key(key, type == XCB_KEY_PRESS);
    return;
  }
  if (auto window = core_->window(event_window(event))) {
    window->handle_event(event);
  }
  // The entry is removed only after the window has handled its own destruction, because the lookup
  // above needs it.
  if (type == XCB_DESTROY_NOTIFY) core_->windows.erase(event_window(event));
}

void LinuxPlatform::on_xkb_event(const xcb_generic_event_t* event) {
  // The fields that XKB events have in common at the start, enough to tell which one this is
  // before casting to its full type.
  struct AnyXkbEvent {
    std::uint8_t response_type;
    std::uint8_t xkb_type;
  };
  const auto* any = reinterpret_cast<const AnyXkbEvent*>(event);
  switch (any->xkb_type) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
      // When reloading fails, the keyboard keeps its old keymap, so there is no layout change to
      // announce.
      if (auto reloaded = core_->keyboard->reload(core_->x->get()); !reloaded) {
        XLOG_ERROR(kTarget, "{}", reloaded.error());
        return;
      }
      keyboard_layout_changed();
      break;
    case XCB_XKB_STATE_NOTIFY: {
      const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
      // The server's state is taken over whole, not computed from key presses, so modifiers
      // changed while another client had the focus are right as well.
      bool layout_changed = core_->keyboard->update_state(state->baseMods, state->latchedMods, state->lockedMods,
                                                          state->baseGroup, state->latchedGroup, state->lockedGroup);
      if (layout_changed) keyboard_layout_changed();
      // Runs after the state update, so the window reads the new modifiers. With no focused window
      // there is nobody to tell.
      if (auto window = core_->window(core_->focused)) window->handle_modifiers_changed();
      break;
    }
    default: break;
  }
}

void LinuxPlatform::keyboard_layout_changed() {
  // The name is updated before the callback, so a listener that asks for keyboard_layout gets the
  // new one.
  layout_name_ = core_->keyboard->layout_name();
  call_slot(on_keyboard_layout_change_);
}

void LinuxPlatform::on_tick() {
  // The descriptor has to be emptied, or the loop would find it readable again at once.
  tick_->drain();
  // run_loop_once compares this count with the loop's own to tell ticks from other activity.
  ++vsync_ticks_;
  // The list holds shared pointers, so a window closed during another's frame stays alive until
  // the pass is over.
  std::vector<std::shared_ptr<WindowState>> windows = core_->open_windows();
  // With no windows open this starts out false, so ticks are not paused from here.
  bool idle = !windows.empty();
  // The call stands to the left of && on purpose: the other way round, the first busy window would
  // keep those after it from being asked for a frame.
  for (const auto& window : windows) idle = window->request_frame({false, false}) && idle;
  // No window had anything to draw or present: no ticks until something happens.
  if (idle && vsync_) vsync_->pause();
}

// ---- Windows and displays ----

vara::Result<std::unique_ptr<dore::PlatformWindow>> LinuxPlatform::open_window(dore::WindowId id,
                                                                               const dore::WindowOptions& options) {
  auto state = TRY(WindowState::create(core_, id, options));
  // set_cursor_style only reaches windows that are already open, so a new one is given the current
  // cursor here.
  if (core_->cursor != XCB_NONE) state->set_cursor(core_->cursor);
  return std::unique_ptr<dore::PlatformWindow>(std::make_unique<LinuxWindow>(std::move(state)));
}

std::optional<dore::AnyWindowHandle> LinuxPlatform::active_window() {
  // The App finds its window by id; the root view's type is its own to know.
  if (auto window = core_->window(core_->focused)) return dore::AnyWindowHandle{window->framework_id(), {}};
  return std::nullopt;
}

std::vector<std::shared_ptr<dore::PlatformDisplay>> LinuxPlatform::displays() {
  auto found = list_displays(*core_->x, core_->scale_factor);
  return {found.begin(), found.end()};
}

std::shared_ptr<dore::PlatformDisplay> LinuxPlatform::primary_display() {
  return dore_linux::primary_display(*core_->x, core_->scale_factor);
}

void LinuxPlatform::color_scheme_changed(std::uint32_t scheme) {
  if (shut_down_) return;
  XLOG_DEBUG(kTarget, "System settings changed: color-scheme={}", scheme);
  // Any value but 1 counts as light, including the one that states no preference. The core keeps
  // the result for later use.
  core_->appearance = scheme == 1 ? dore::WindowAppearance::Dark : dore::WindowAppearance::Light;
  for (const auto& window : core_->open_windows()) window->set_system_appearance(core_->appearance);
}

// Asks the portal anew instead of returning the appearance kept in the core. On failure the error
// is logged and the answer is light.
dore::WindowAppearance LinuxPlatform::window_appearance() {
  auto scheme = portal_->color_scheme();
  if (!scheme) {
    XLOG_ERROR(kTarget, "Reading the system appearance: {}", scheme.error());
    return dore::WindowAppearance::Light;
  }
  return *scheme == 1 ? dore::WindowAppearance::Dark : dore::WindowAppearance::Light;
}

bool LinuxPlatform::should_auto_hide_scrollbars() {
  auto overlay = portal_->overlay_scrolling();
  if (!overlay) {
    XLOG_ERROR(kTarget, "Reading the scroll bar preference: {}", overlay.error());
    // Without an answer from the desktop the scroll bars stay visible.
    return false;
  }
  return *overlay;
}

void LinuxPlatform::set_cursor_style(dore::CursorStyle style) {
  // Skips the cursor lookup and the requests when the style stays the same.
  if (core_->cursor_style == style) return;
  core_->cursor_style = style;
  core_->cursor = core_->cursors->cursor(style);
  for (const auto& window : core_->open_windows()) window->set_cursor(core_->cursor);
  // Sends the change now; it would otherwise sit in xcb's buffer until the loop's next flush.
  core_->x->flush();
}

// ---- Clipboard ----

std::optional<dore::ClipboardItem> LinuxPlatform::read_from_clipboard() {
  return core_->clipboard->read(X11Clipboard::Selection::Clipboard);
}

void LinuxPlatform::write_to_clipboard(dore::ClipboardItem item) {
  core_->clipboard->write(X11Clipboard::Selection::Clipboard, std::move(item));
}

std::optional<dore::ClipboardItem> LinuxPlatform::read_from_primary() {
  return core_->clipboard->read(X11Clipboard::Selection::Primary);
}

void LinuxPlatform::write_to_primary(dore::ClipboardItem item) {
  core_->clipboard->write(X11Clipboard::Selection::Primary, std::move(item));
}

// ---- Credentials ----

scheduler::Task<vara::Result<void>> LinuxPlatform::write_credentials(std::string url, std::string username,
                                                                     std::vector<std::uint8_t> password) {
  // Runs on the background executor so that the main thread does not wait for the secret store.
  // The strings and the password are moved into the task, which outlasts this call.
  return core_->background.spawn([url = std::move(url), username = std::move(username),
                                  password = std::move(password)]() -> scheduler::Task<vara::Result<void>> {
    co_return write_secret(url, username, password);
  });
}

scheduler::Task<vara::Result<std::optional<dore::Credentials>>> LinuxPlatform::read_credentials(std::string url) {
  return core_->background.spawn(
      [url = std::move(url)]() -> scheduler::Task<vara::Result<std::optional<dore::Credentials>>> {
        co_return read_secret(url);
      });
}

scheduler::Task<vara::Result<void>> LinuxPlatform::delete_credentials(std::string url) {
  return core_->background.spawn(
      [url = std::move(url)]() -> scheduler::Task<vara::Result<void>> { co_return delete_secret(url); });
}

// ---- Shell ----

xcb_window_t LinuxPlatform::owner_window() const { return core_->focused; }

void LinuxPlatform::open_url(std::string_view url) {
  if (url.empty()) return;
  // Only web and mail addresses pass, so a file path or another scheme handed in as a URL never
  // reaches the opener.
  if (!is_openable_url(url)) {
    XLOG_ERROR(kTarget, "Opening url: {}: only http, https and mailto URLs are opened", url);
    return;
  }
  // The URL is copied because the view may refer to text that is gone by the time the task runs.
  // The task is detached, so a failure appears only in the log.
  core_->background
      .spawn([opener = options_.opener, url = std::string(url)]() -> scheduler::Task<void> {
        if (auto opened = run_program(opener, {url}); !opened) {
          XLOG_ERROR(kTarget, "{}", std::move(opened).error().context("Opening url: " + url));
        }
        co_return;
      })
      .detach();
}

void LinuxPlatform::open_with_system(const std::filesystem::path& path) {
  if (path.empty()) return;
  core_->background
      .spawn([opener = options_.opener, path]() -> scheduler::Task<void> {
        // Absolute, so that no path can pass for an option of the opener.
        std::filesystem::path absolute = std::filesystem::absolute(path);
        if (auto opened = run_program(opener, {absolute.string()}); !opened) {
          XLOG_ERROR(kTarget, "{}", std::move(opened).error().context("Opening " + path.string() + " with system"));
        }
        co_return;
      })
      .detach();
}

void LinuxPlatform::reveal_path(const std::filesystem::path& path) {
  if (path.empty()) return;
  core_->background
      .spawn([opener = options_.opener, bus = options_.session_bus, path]() -> scheduler::Task<void> {
        std::filesystem::path absolute = std::filesystem::absolute(path);
        // Wrapped in a lambda so that its failures all end in the one log line below.
        auto reveal = [&]() -> vara::Result<void> {
          // The task makes a portal object of its own from the bus setting and leaves the main
          // thread's portal_ alone.
          if (DesktopPortal(bus).show_in_file_manager(absolute)) return {};
          // No file manager answers: the folder opens with its default application.
          std::filesystem::path parent = absolute.parent_path();
          if (parent.empty()) return vara::fail("No parent folder found");
          return run_program(opener, {parent.string()}).map_error(vara::context("Opening target parent folder"));
        };
        if (auto revealed = reveal(); !revealed) {
          XLOG_ERROR(kTarget, "{}", std::move(revealed).error().context("Unable to open target: " + path.string()));
        }
        co_return;
      })
      .detach();
}

scheduler::Task<dore::PathsPromptResult> LinuxPlatform::prompt_for_paths(dore::PathPromptOptions options) {
  // The parent is named as the portals expect it, "x11:" and the window id in hexadecimal:
  // 0x2600003 becomes "x11:2600003". It is read here on the main thread, before the task starts;
  // without a focused window it stays empty.
  std::string parent = owner_window() != XCB_NONE ? fmt::format("x11:{:x}", owner_window()) : std::string();
  return core_->background.spawn(
      [bus = options_.session_bus, parent, options = std::move(options)]() -> scheduler::Task<dore::PathsPromptResult> {
        // Occupies a pool thread until the dialog is answered, which is why shutdown cancels open
        // dialogs before it stops the dispatcher.
        co_return DesktopPortal(bus).open_files(parent, options);
      });
}

scheduler::Task<dore::PathPromptResult> LinuxPlatform::prompt_for_new_path(std::filesystem::path directory,
                                                                           std::optional<std::string> suggested_name) {
  std::string parent = owner_window() != XCB_NONE ? fmt::format("x11:{:x}", owner_window()) : std::string();
  return core_->background.spawn([bus = options_.session_bus, parent, directory = std::move(directory),
                                  name = std::move(suggested_name)]() -> scheduler::Task<dore::PathPromptResult> {
    co_return DesktopPortal(bus).save_file(parent, directory, name);
  });
}

vara::Result<std::filesystem::path> LinuxPlatform::app_path() {
  std::error_code error;
  // On Linux this link points to the running executable. The overload with an error code is used
  // so that a failure comes back as a result and not as an exception.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return vara::fail("Reading the executable's path: {}", error.message());
  return path;
}

void LinuxPlatform::restart(std::optional<std::filesystem::path> binary) {
  if (!binary) {
    auto path = app_path();
    if (!path) {
      XLOG_ERROR(kTarget, "{}", path.error());
      return;
    }
    binary = std::move(*path);
  }
  // The new program is arranged first, tied to the end of this process by its id. Only if that
  // worked does the platform quit, so a failed restart leaves the application running.
  if (auto started = start_after_exit(getpid(), *binary); !started) {
    XLOG_ERROR(kTarget, "failed to spawn restart script: {}", started.error());
    return;
  }
  quit();
}

// ---- Keyboard ----

std::shared_ptr<dore::KeyboardMapper> LinuxPlatform::keyboard_mapper() {
  // Each call builds a mapper from the layout active now. A mapper handed out earlier keeps the
  // old layout, so callers ask again after a layout change.
  return std::make_shared<LinuxKeyboardMapper>(*core_->keyboard);
}

std::string LinuxPlatform::keyboard_layout() { return layout_name_; }

}  // namespace dore_linux
