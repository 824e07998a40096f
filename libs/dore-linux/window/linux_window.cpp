/*
 * Creates an X11 window and carries its state changes, title, cursor and frames to the server.
 * create() builds the window through create_window(), enters it in the core's window table, and
 * only then applies the requested state, shows it and activates it. State changes go to the root
 * window as client messages when a window manager runs, else straight to the window.
 * request_frame() delivers held input before it asks the framework for a frame. core_ is weak, so
 * methods lock it first, and the public ones that send X requests stop when it is gone or the
 * window is destroyed.
 */
#include "dore-linux/window/linux_window.h"

#include <xcb/xcb.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dore-linux/clipboard/x11_clipboard.h"
#include "dore-linux/display/x11_display.h"
#include "dore-linux/ime/xim_client.h"
#include "dore-linux/platform/platform_core.h"
#include "dore-linux/window/callback_slot.h"
#include "dore-linux/window/null_atlas.h"
#include "dore-linux/x11/connection.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::window";

// The actions of a _NET_WM_STATE request, and the iconic state of WM_CHANGE_STATE.
constexpr std::uint32_t kWmStateRemove = 0;
constexpr std::uint32_t kWmStateAdd = 1;
constexpr std::uint32_t kIconicState = 3;

// Rounds to the nearest device pixel, halves away from zero: 33 at scale 1.5 is 49.5 and becomes
// 50, -33 becomes -50. The clamp keeps the result in the signed 16-bit range of X11 coordinates,
// so later casts to int16_t lose nothing.
std::int32_t to_device(float logical, float scale) {
  double value = std::round(static_cast<double>(logical) * scale);
  return static_cast<std::int32_t>(std::clamp(value, -32768.0, 32767.0));
}

// Width and height are at least 1, as the server refuses a window with an empty side: 0.3 at scale
// 1 rounds to 0 and becomes 1. The origin may be negative.
dore::Bounds<dore::PhysicalPixels> to_device(const dore::Bounds<dore::Pixels>& b, float s) {
  return {{dore::PhysicalPixels{to_device(b.origin.x.value, s)}, dore::PhysicalPixels{to_device(b.origin.y.value, s)}},
          {dore::PhysicalPixels{std::max(1, to_device(b.size.width.value, s))},
           dore::PhysicalPixels{std::max(1, to_device(b.size.height.value, s))}}};
}

// The EWMH direction for a resize from an edge.
std::uint32_t move_resize_direction(dore::WindowEdge edge) {
  switch (edge) {
    case dore::WindowEdge::TopLeft: return 0;
    case dore::WindowEdge::Top: return 1;
    case dore::WindowEdge::TopRight: return 2;
    case dore::WindowEdge::Right: return 3;
    case dore::WindowEdge::BottomRight: return 4;
    case dore::WindowEdge::Bottom: return 5;
    case dore::WindowEdge::BottomLeft: return 6;
    case dore::WindowEdge::Left: return 7;
  }
  // The edges are numbered clockwise from the top left corner, 0 to 7. Only a value outside the
  // listed edges gets here, and it moves the window instead of resizing it.
  return WindowState::kMoveResizeMove;
}

// A 32-bit TrueColor visual, for windows that show what lies below.
std::optional<xcb_visualid_t> argb_visual(xcb_screen_t* screen) {
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
    if (depths.data->depth != 32) continue;
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
      if (visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) return visuals.data->visual_id;
    }
  }
  // The search takes the first match in the server's order. With no TrueColor visual of depth 32,
  // create_window() stays with the root visual.
  return std::nullopt;
}

// A window's depth must fit its visual or the server refuses to create it, so the depth is looked
// up from the visual and not assumed. The result is empty when the screen does not offer the
// visual.
std::optional<std::uint8_t> depth_of(xcb_screen_t* screen, xcb_visualid_t visual) {
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == visual) return depths.data->depth;
    }
  }
  return std::nullopt;
}

}  // namespace

WindowState::WindowState(std::shared_ptr<PlatformCore> core, dore::WindowId id) : core_(core), framework_id_(id) {}

// Gives back what the server still holds for this window. An id whose destruction was already
// requested or has happened is not destroyed again. With the core gone nothing is sent, as there
// is no connection to send it on. The colormap is handled apart from the window, because after a
// failed creation it can exist without one.
WindowState::~WindowState() {
  if (auto core = core_.lock(); core && window_ != XCB_NONE) {
    if (core->xim) core->xim->remove_window(window_);
    if (!destroyed_ && !destroy_requested_) xcb_destroy_window(core->x->get(), window_);
    core->x->flush();
  }
  if (auto core = core_.lock(); core && colormap_ != XCB_NONE) xcb_free_colormap(core->x->get(), colormap_);
}

vara::Result<std::shared_ptr<WindowState>> WindowState::create(const std::shared_ptr<PlatformCore>& core,
                                                               dore::WindowId id, const dore::WindowOptions& options) {
  std::shared_ptr<WindowState> state(new WindowState(core, id));
  TRY(state->create_window(options));
  // Registered only once creation has succeeded, and before the window is shown. The table is
  // keyed by the X window id, which create_window() sets.
  core->windows[state->window_] = state;
  if (options.window_bounds) {
    // The window is not shown yet, so both calls only set a pending flag for show() to act on.
    // With is_visible false, the flag waits for a later show().
    if (options.window_bounds->kind == dore::WindowBoundsKind::Maximized) state->zoom();
    if (options.window_bounds->kind == dore::WindowBoundsKind::Fullscreen) state->toggle_fullscreen();
  }
  if (options.is_visible) {
    state->show();
    if (options.is_focused) state->activate();
  }
  core->x->flush();
  return state;
}

// The order matters: the display decides the bounds, the bounds and the visual go into the window,
// and the properties are set before the window is mapped, so that the window manager finds them at
// that moment. The renderer comes last because it needs the finished window.
vara::Result<void> WindowState::create_window(const dore::WindowOptions& options) {
  auto core = core_.lock();
  const XConnection& x = *core->x;
  xcb_connection_t* c = x.get();
  const Atoms& atoms = x.atoms();
  scale_factor_ = core->scale_factor;
  appearance_ = core->appearance;
  min_size_ = options.min_window_size;
  // Only a window that asks for the server's frame gets it: unset, as Client, the window draws its
  // own caption and controls, so the window manager is asked for no decorations of its own.
  client_decorations_ = options.window_decorations != dore::WindowDecorations::Server;

  // The display: the requested one, else the primary. Bounds whose centre lies on no display, or
  // on another one, are replaced by the display's default bounds.
  auto displays = list_displays(x, scale_factor_);
  std::shared_ptr<X11Display> chosen;
  if (options.display_id) {
    for (const auto& display : displays) {
      if (display->id() == *options.display_id) chosen = display;
    }
  }
  if (!chosen) chosen = primary_display(x, scale_factor_);
  dore::Bounds<dore::Pixels> bounds = options.window_bounds ? options.window_bounds->bounds : chosen->default_bounds();
  auto holder = display_at(displays, bounds.center());
  // Compared by uuid, since chosen may come from primary_display() and not from the list. For
  // example, when the second display is requested but the saved bounds are centred on the first,
  // the window opens at the second display's default bounds.
  if (!holder || holder->uuid() != chosen->uuid()) bounds = chosen->default_bounds();
  display_ = chosen;
  origin_ = bounds.origin;
  size_ = bounds.size;
  // This and the restore bounds start as the opening rectangle, so window_bounds() has a normal
  // size to report even when the window starts maximized or fullscreen.
  windowed_bounds_ = bounds;
  fullscreen_restore_bounds_ = bounds;

  xcb_screen_t* screen = x.screen();
  xcb_visualid_t visual = screen->root_visual;
  std::uint8_t depth = screen->root_depth;
  bool wants_transparency = options.window_background == dore::WindowBackgroundAppearance::Transparent ||
                            options.window_background == dore::WindowBackgroundAppearance::Blurred;
  // The GPU device knows which visual its surfaces need; without one a 32-bit visual shows
  // what lies below.
  std::optional<xcb_visualid_t> chosen_visual;
  if (core->device) chosen_visual = core->device->window_visual(wants_transparency);
  if (!chosen_visual && wants_transparency) chosen_visual = argb_visual(screen);
  // The root visual can use the screen's default colormap. Another visual needs a colormap made
  // for it, or the server refuses the window.
  if (chosen_visual && *chosen_visual != screen->root_visual) {
    if (auto found_depth = depth_of(screen, *chosen_visual)) {
      visual = *chosen_visual;
      depth = *found_depth;
      colormap_ = xcb_generate_id(c);
      xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap_, x.root(), visual);
    }
  }
  // Judged by the depth actually obtained: a transparent request that ends on a 24-bit root visual
  // reports an opaque background, and an opaque request on a 32-bit visual stays opaque.
  transparent_ = wants_transparency && depth == 32;
  visual_ = visual;

  window_ = xcb_generate_id(c);
  auto device = to_device(bounds, scale_factor_);
  std::uint32_t event_mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                             XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
  // The values must stand in the order of the mask bits, lowest first. The border pixel is given
  // although the border is 0 wide: by default the border is copied from the parent, which the
  // server refuses when the depths differ.
  std::uint32_t values[] = {0, 0, event_mask, colormap_ != XCB_NONE ? colormap_ : screen->default_colormap,
                            core->cursor};
  std::uint32_t value_mask =
      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP | XCB_CW_CURSOR;
  auto created = xcb_create_window_checked(
      c, depth, window_, x.root(), static_cast<std::int16_t>(device.origin.x.value),
      static_cast<std::int16_t>(device.origin.y.value), static_cast<std::uint16_t>(device.size.width.value),
      static_cast<std::uint16_t>(device.size.height.value), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual, value_mask,
      values);
  if (auto error = request_error(c, created, "Creating the X window")) {
    // Cleared so that the destructor does not destroy an id that names no window; it still frees
    // the colormap.
    window_ = XCB_NONE;
    return vara::fail(std::move(*error));
  }

  // Without WM_DELETE_WINDOW a window manager cannot ask for the window to close and may cut the
  // whole connection instead. With it, the request arrives as a client message.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atoms.WM_PROTOCOLS, XCB_ATOM_ATOM, 32, 1,
                      &atoms.WM_DELETE_WINDOW);
  std::uint32_t pid = static_cast<std::uint32_t>(getpid());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atoms.NET_WM_PID, XCB_ATOM_CARDINAL, 32, 1, &pid);
  static constexpr char kClass[] = "vantrel-ai-chat\0Korrin::Window";
  // WM_CLASS holds two strings, instance then class, each ended by a zero byte. sizeof counts both
  // the inner and the last zero, where strlen would stop at the first.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
  set_title(options.title);

  xcb_atom_t type = atoms.NET_WM_WINDOW_TYPE_NORMAL;
  if (options.window_kind == dore::WindowKind::PopUp) type = atoms.NET_WM_WINDOW_TYPE_POPUP_MENU;
  if (options.window_kind == dore::WindowKind::Dialog) type = atoms.NET_WM_WINDOW_TYPE_DIALOG;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atoms.NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 32, 1, &type);
  if (options.window_kind == dore::WindowKind::Dialog && core->focused != XCB_NONE) {
    // A dialog stays above the window the user worked in, which waits for it.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &core->focused);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atoms.NET_WM_STATE, XCB_ATOM_ATOM, 32, 1,
                        &atoms.NET_WM_STATE_MODAL);
  }

  // WM_NORMAL_HINTS: the requested position, the minimum size, a fixed size when not resizable.
  std::uint32_t hints[18] = {};
  hints[0] = 1 | 4;  // USPosition | PPosition
  hints[1] = static_cast<std::uint32_t>(device.origin.x.value);
  hints[2] = static_cast<std::uint32_t>(device.origin.y.value);
  hints[3] = static_cast<std::uint32_t>(device.size.width.value);
  hints[4] = static_cast<std::uint32_t>(device.size.height.value);
  if (min_size_) {
    hints[0] |= 16;  // PMinSize
    hints[5] = static_cast<std::uint32_t>(std::max(1, to_device(min_size_->width.value, scale_factor_)));
    hints[6] = static_cast<std::uint32_t>(std::max(1, to_device(min_size_->height.value, scale_factor_)));
  }
  // Overrides the minimum size set above: a fixed window of 300 by 200 device pixels gets 300 by
  // 200 as both minimum and maximum, whatever min_size_ says.
  if (!options.is_resizable) {
    hints[0] |= 16 | 32;  // PMinSize | PMaxSize
    hints[5] = hints[7] = hints[3];
    hints[6] = hints[8] = hints[4];
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                      hints);
  if (client_decorations_) {
    // _MOTIF_WM_HINTS: decorations given, none of them.
    std::uint32_t motif[5] = {2, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atoms.MOTIF_WM_HINTS, atoms.MOTIF_WM_HINTS, 32, 5, motif);
  }

  XdndTarget::announce(x, window_);
  // The request reads the mask words directly after the header, so both sit in one struct; the 1
  // in the header counts 32-bit mask words. Buttons and motion are left out of the core event mask
  // above, so they arrive through XInput2 alone.
  struct {
    xcb_input_event_mask_t head;
    std::uint32_t mask;
  } pointer_events{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                   XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE |
                       XCB_INPUT_XI_EVENT_MASK_MOTION | XCB_INPUT_XI_EVENT_MASK_ENTER | XCB_INPUT_XI_EVENT_MASK_LEAVE |
                       XCB_INPUT_XI_EVENT_MASK_DEVICE_CHANGED};
  xcb_input_xi_select_events(c, window_, 1, &pointer_events.head);
  if (core->xim) core->xim->add_window(window_, static_cast<ImeListener*>(this));

  // Without a device or a renderer factory the window is still valid, and draw() then does
  // nothing.
  if (core->device && core->create_renderer) {
    X11WindowTarget target{c, x.screen_number(), window_, visual_, device.size, transparent_};
    auto renderer = core->create_renderer(core->device, target);
    if (!renderer) {
      xcb_destroy_window(c, window_);
      window_ = XCB_NONE;
      return vara::fail(std::move(renderer).error().context("Creating GPU renderer"));
    }
    renderer_ = std::move(*renderer);
  }
  return {};
}

// ---- Showing, placement and state ----

void WindowState::show() {
  auto core = core_.lock();
  if (!core || destroyed_) return;
  bool first = !shown_;
  shown_ = true;
  if (first && core->has_window_manager) {
    // A window not mapped yet tells the window manager its initial state through the property.
    std::vector<xcb_atom_t> state;
    const Atoms& atoms = core->x->atoms();
    if (pending_maximize_)
      state.insert(state.end(), {atoms.NET_WM_STATE_MAXIMIZED_VERT, atoms.NET_WM_STATE_MAXIMIZED_HORZ});
    if (pending_fullscreen_) state.push_back(atoms.NET_WM_STATE_FULLSCREEN);
    if (!state.empty()) {
      // Appended, not replaced, so that the modal state create_window() gives a dialog survives.
      xcb_change_property(core->x->get(), XCB_PROP_MODE_APPEND, window_, atoms.NET_WM_STATE, XCB_ATOM_ATOM, 32,
                          static_cast<std::uint32_t>(state.size()), state.data());
    }
  }
  xcb_map_window(core->x->get(), window_);
  if (first) {
    // With a window manager these calls repeat the state as a request and record it in maximized_
    // and fullscreen_; without one they set the rectangle themselves. The flags are then cleared,
    // so that a later show() only maps the window.
    if (pending_maximize_) set_maximized(true);
    if (pending_fullscreen_) set_fullscreen(true);
    pending_maximize_ = pending_fullscreen_ = false;
  }
  core->x->flush();
}

void WindowState::activate() {
  auto core = core_.lock();
  if (!core || destroyed_) return;
  // This also brings back a window that minimize() unmapped. The map request has to go out before
  // the focus request below, as the server refuses to focus a window that is not viewable.
  if (!shown_ || !mapped_) show();
  const XConnection& x = *core->x;
  if (core->has_window_manager) {
    // Source indication 1: a request of the application itself.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = x.atoms().NET_ACTIVE_WINDOW;
    message.data.data32[0] = 1;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
  } else {
    std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x.get(), window_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(x.get(), XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
  }
  x.flush();
}

// Sets both names: EWMH window managers read NET_WM_NAME, older ones WM_NAME. The length is sent
// along, so the title need not end with a zero byte.
void WindowState::set_title(std::string_view title) {
  auto core = core_.lock();
  if (!core || destroyed_) return;
  xcb_connection_t* c = core->x->get();
  auto length = static_cast<std::uint32_t>(title.size());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, core->x->atoms().NET_WM_NAME, core->x->atoms().UTF8_STRING, 8,
                      length, title.data());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, core->x->atoms().UTF8_STRING, 8, length,
                      title.data());
  core->x->flush();
}

// The message goes to the root window with the substructure masks, which is where a window manager
// listens. It can carry two states, so both directions of a maximize change in one request; for
// fullscreen the second is XCB_ATOM_NONE. core_ is locked without a check, so callers must have
// made one, as set_maximized() and set_fullscreen() do.
void WindowState::send_wm_state(bool add, xcb_atom_t first, xcb_atom_t second) {
  auto core = core_.lock();
  const XConnection& x = *core->x;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window_;
  message.type = x.atoms().NET_WM_STATE;
  message.data.data32[0] = add ? kWmStateAdd : kWmStateRemove;
  message.data.data32[1] = first;
  message.data.data32[2] = second;
  message.data.data32[3] = 1;
  xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  x.flush();
}

// Moves and resizes the window directly, for use without a window manager. A negative origin
// travels as its unsigned bit pattern: -10 is sent as 4294967286 and the server reads it as -10
// again. As in send_wm_state(), the caller must have checked the core.
void WindowState::configure(const dore::Bounds<dore::PhysicalPixels>& rect) {
  auto core = core_.lock();
  std::uint32_t values[] = {static_cast<std::uint32_t>(rect.origin.x.value),
                            static_cast<std::uint32_t>(rect.origin.y.value),
                            static_cast<std::uint32_t>(std::max(1, rect.size.width.value)),
                            static_cast<std::uint32_t>(std::max(1, rect.size.height.value))};
  xcb_configure_window(core->x->get(), window_,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  core->x->flush();
}

dore::Bounds<dore::PhysicalPixels> WindowState::physical_bounds() const { return to_device(bounds(), scale_factor_); }

std::shared_ptr<X11Display> WindowState::current_display() const { return display_; }

void WindowState::set_maximized(bool maximize) {
  auto core = core_.lock();
  if (!core || destroyed_ || maximize == maximized_) return;
  // Follows the request at once, without waiting for the window manager's answer, so a second
  // equal call returns above.
  maximized_ = maximize;
  if (core->has_window_manager) {
    send_wm_state(maximize, core->x->atoms().NET_WM_STATE_MAXIMIZED_VERT, core->x->atoms().NET_WM_STATE_MAXIMIZED_HORZ);
    return;
  }
  // Without a window manager the window fills the display's work area itself.
  if (maximize) {
    // Saved before configure() changes the window. With a window manager this is not needed, as it
    // keeps the earlier rectangle itself.
    unmaximized_ = physical_bounds();
    configure(to_device(display_->visible_bounds(), scale_factor_));
  } else if (unmaximized_) {
    configure(*unmaximized_);
    unmaximized_.reset();
  }
}

void WindowState::set_fullscreen(bool fullscreen) {
  auto core = core_.lock();
  if (!core || destroyed_ || fullscreen == fullscreen_.has_value()) return;
  if (fullscreen) {
    // Has to run before fullscreen_ is set, or window_bounds() would just return the old restore
    // bounds. For a maximized window this keeps windowed_bounds_, while fullscreen_ takes the
    // rectangle from bounds().
    fullscreen_restore_bounds_ = window_bounds().bounds;
    fullscreen_ = physical_bounds();
  }
  if (core->has_window_manager) {
    if (!fullscreen) fullscreen_.reset();
    send_wm_state(fullscreen, core->x->atoms().NET_WM_STATE_FULLSCREEN);
    return;
  }
  if (fullscreen) {
    configure(display_->physical_bounds());
  } else {
    configure(*fullscreen_);
    fullscreen_.reset();
  }
}

// Only maximizes and does not toggle: on a maximized window a second call changes nothing.
void WindowState::zoom() {
  if (!shown_) {
    pending_maximize_ = true;
    return;
  }
  set_maximized(true);
}

void WindowState::toggle_fullscreen() {
  if (!shown_) {
    pending_fullscreen_ = true;
    return;
  }
  set_fullscreen(!fullscreen_);
}

void WindowState::minimize() {
  auto core = core_.lock();
  if (!core || destroyed_) return;
  const XConnection& x = *core->x;
  // Nothing would act on a WM_CHANGE_STATE message here, so unmapping stands in for it.
  if (!core->has_window_manager) {
    xcb_unmap_window(x.get(), window_);
    x.flush();
    return;
  }
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window_;
  message.type = x.atoms().WM_CHANGE_STATE;
  message.data.data32[0] = kIconicState;
  xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  x.flush();
}

void WindowState::resize(dore::Size<dore::Pixels> size) {
  auto core = core_.lock();
  if (!core || destroyed_) return;
  std::uint32_t values[] = {static_cast<std::uint32_t>(std::max(1, to_device(size.width.value, scale_factor_))),
                            static_cast<std::uint32_t>(std::max(1, to_device(size.height.value, scale_factor_)))};
  xcb_configure_window(core->x->get(), window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  core->x->flush();
}

// Hands an interactive move or resize to the window manager, and does nothing without one. The
// message needs the pointer in root coordinates, so this waits for the server's reply; without a
// reply it gives up before the grab is released.
void WindowState::start_move_resize(std::uint32_t direction) {
  auto core = core_.lock();
  if (!core || destroyed_ || !core->has_window_manager) return;
  const XConnection& x = *core->x;
  XReply<xcb_query_pointer_reply_t> pointer(
      xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), window_), nullptr));
  if (!pointer) return;
  // The window manager grabs the pointer itself: the press's implicit grab must end first.
  xcb_ungrab_pointer(x.get(), XCB_CURRENT_TIME);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window_;
  message.type = x.atoms().NET_WM_MOVERESIZE;
  message.data.data32[0] = static_cast<std::uint32_t>(pointer->root_x);
  message.data.data32[1] = static_cast<std::uint32_t>(pointer->root_y);
  message.data.data32[2] = direction;
  message.data.data32[3] = 1;  // the left button
  message.data.data32[4] = 1;  // a request of the application
  xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  x.flush();
}

void WindowState::begin_edge_resize(dore::WindowEdge edge) { start_move_resize(move_resize_direction(edge)); }

void WindowState::begin_window_move() {
  if (move_gate_.take()) start_move_resize(kMoveResizeMove);
}

// Fullscreen is tested first, since a window can be maximized beneath it. In both states the
// bounds are the remembered ones and not the current ones, so that a saved window can reopen at
// its normal size.
dore::WindowBounds WindowState::window_bounds() const {
  if (fullscreen_) return {dore::WindowBoundsKind::Fullscreen, fullscreen_restore_bounds_};
  if (maximized_) return {dore::WindowBoundsKind::Maximized, windowed_bounds_};
  return {dore::WindowBoundsKind::Windowed, bounds()};
}

std::optional<dore::DisplayId> WindowState::display() const {
  if (!display_) return std::nullopt;
  return display_->id();
}

dore::Modifiers WindowState::modifiers() const {
  auto core = core_.lock();
  return core && core->keyboard ? core->keyboard->modifiers() : dore::Modifiers{};
}

bool WindowState::caps_lock() const {
  auto core = core_.lock();
  return core && core->keyboard && core->keyboard->caps_lock();
}

// Asks the server and waits for the reply, then turns device pixels into logical ones: 150 at
// scale 1.5 is 100. A missing core, a destroyed window or a failed query gives the zero point,
// which looks the same as a pointer in the top left corner.
dore::Point<dore::Pixels> WindowState::mouse_position() const {
  auto core = core_.lock();
  if (!core || destroyed_) return {};
  const XConnection& x = *core->x;
  XReply<xcb_query_pointer_reply_t> pointer(
      xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), window_), nullptr));
  if (!pointer) {
    XLOG_ERROR(kTarget, "unable to get cursor position");
    return {};
  }
  return {dore::Pixels{pointer->win_x / scale_factor_}, dore::Pixels{pointer->win_y / scale_factor_}};
}

void WindowState::update_ime_position(dore::Bounds<dore::Pixels> caret) {
  // Kept even when no input method is running. The spot sent below uses the caret's left edge and
  // its bottom: a bottom of 36 at scale 1.5 is sent as 54.
  ime_caret_ = caret;
  auto core = core_.lock();
  if (!core || !core->xim || destroyed_) return;
  // The candidate window goes below the caret.
  core->xim->set_spot(window_, static_cast<std::int16_t>(to_device(caret.origin.x.value, scale_factor_)),
                      static_cast<std::int16_t>(to_device(caret.bottom().value, scale_factor_)));
}

void WindowState::set_cursor(xcb_cursor_t cursor) {
  auto core = core_.lock();
  if (!core || destroyed_) return;
  // Not flushed here, so the change goes out with the next flush of the connection.
  xcb_change_window_attributes(core->x->get(), window_, XCB_CW_CURSOR, &cursor);
}

// ---- Drawing ----

void WindowState::draw(const dore::Scene& scene) {
  auto core = core_.lock();
  if (!renderer_) {
    // Logged once per window, since this path would otherwise write a line for each draw.
    if (!logged_no_renderer_) XLOG_DEBUG(kTarget, "no renderer: window={} draws nothing", window_);
    logged_no_renderer_ = true;
    return;
  }
  if (auto drawn = renderer_->draw(scene); !drawn) XLOG_ERROR(kTarget, "Drawing the window failed: {}", drawn.error());
  // A GPU reset shows up after drawing; the vsync thread recreates the device.
  if (core && core->device && core->device->is_lost() && !core->device_recreate->exchange(true)) {
    // The exchange returns the earlier value, so of several windows on a lost device only the
    // first to notice logs it, until the flag is cleared.
    XLOG_ERROR(kTarget, "GPU device lost detected");
  }
}

std::shared_ptr<dore::PlatformAtlas> WindowState::sprite_atlas() {
  if (renderer_) return renderer_->sprite_atlas();
  // One empty atlas is shared by all windows without a renderer, so callers get an object and not
  // null.
  static const std::shared_ptr<dore::PlatformAtlas> none = std::make_shared<NullAtlas>();
  return none;
}

vara::Result<std::unique_ptr<dore::PlatformSurfaceTexture>> WindowState::create_surface_texture(
    dore::Size<std::int32_t> size) {
  if (!renderer_) return vara::fail("the window has no renderer to draw video surfaces with");
  return renderer_->create_surface_texture(size);
}

bool WindowState::is_subpixel_rendering_supported() const {
  return renderer_ && renderer_->is_subpixel_rendering_supported();
}

// A window without a renderer is left as it is. A failed move is only logged, and renderer_ is
// kept.
void WindowState::adopt_device(const std::shared_ptr<GpuDevice>& device) {
  if (renderer_) {
    if (auto moved = renderer_->recreate(device); !moved) {
      XLOG_ERROR(kTarget, "Moving the renderer to the new GPU device failed: {}", moved.error());
    }
  }
}

// True only when note_idle_frame() was called during the callback and no pointer input was held
// before it, so a turn that carried input does not count as idle.
bool WindowState::request_frame(dore::RequestFrameOptions options) {
  // The pointer input since the last frame, merged, goes into this one.
  bool had_input = !held_pointer_input_.empty();
  deliver_held_pointer_input();
  // A window being destroyed draws no more: the server may already have let its drawable go.
  if (destroyed_ || destroy_requested_ || !mapped_) return false;
  // A renderer moved onto a new device skips draws until a frame is asked of it.
  if (renderer_ && renderer_->skips_draws()) renderer_->resume_drawing();
  // Cleared right before the callback, so that a mark left by an earlier frame does not make this
  // one look idle.
  idle_frame_ = false;
  if (!call_slot(callbacks.request_frame, options)) return false;
  update_ime_enabled();
  return idle_frame_ && !had_input;
}

// Sets destroy_requested_ and leaves destroyed_ alone. The flag alone makes a repeated call and
// the destructor skip the request, and stops request_frame() from drawing without waiting for the
// server.
void WindowState::destroy() {
  auto core = core_.lock();
  if (!core || destroyed_ || destroy_requested_ || window_ == XCB_NONE) return;
  destroy_requested_ = true;
  xcb_destroy_window(core->x->get(), window_);
  core->x->flush();
}

}  // namespace dore_linux
