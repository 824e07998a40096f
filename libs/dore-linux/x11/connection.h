// XConnection: one connection to the X server with what every user of it needs: the default
// screen, the atoms the platform speaks (interned once, in one round trip), the extensions it
// relies on (RandR for displays and refresh rates, XInput 2.2 for pointer input with smooth
// scrolling, XKB for keymaps), and small typed helpers for replies and properties.
//
// A connection is used from the thread that reads its events; xcb itself is thread-safe, so the
// vsync thread may only flush requests that the main thread built. Nothing here throws; a broken
// connection shows up as errors of the calls and `has_error`.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"

namespace dore_linux {

// A reply or event that xcb allocated with malloc.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XReply = std::unique_ptr<T, FreeDeleter>;
using XEvent = XReply<xcb_generic_event_t>;

// The atoms, by the name the server knows them under (spaces and other characters as in NAMES).
#define DORE_LINUX_ATOMS(X)                                          \
  X(WM_PROTOCOLS, "WM_PROTOCOLS")                                    \
  X(WM_DELETE_WINDOW, "WM_DELETE_WINDOW")                            \
  X(WM_CHANGE_STATE, "WM_CHANGE_STATE")                              \
  X(WM_STATE, "WM_STATE")                                            \
  X(UTF8_STRING, "UTF8_STRING")                                      \
  X(NET_WM_NAME, "_NET_WM_NAME")                                     \
  X(NET_WM_PID, "_NET_WM_PID")                                       \
  X(NET_WM_STATE, "_NET_WM_STATE")                                   \
  X(NET_WM_STATE_MAXIMIZED_VERT, "_NET_WM_STATE_MAXIMIZED_VERT")     \
  X(NET_WM_STATE_MAXIMIZED_HORZ, "_NET_WM_STATE_MAXIMIZED_HORZ")     \
  X(NET_WM_STATE_FULLSCREEN, "_NET_WM_STATE_FULLSCREEN")             \
  X(NET_WM_STATE_HIDDEN, "_NET_WM_STATE_HIDDEN")                     \
  X(NET_WM_STATE_MODAL, "_NET_WM_STATE_MODAL")                       \
  X(NET_WM_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE")                       \
  X(NET_WM_WINDOW_TYPE_NORMAL, "_NET_WM_WINDOW_TYPE_NORMAL")         \
  X(NET_WM_WINDOW_TYPE_DIALOG, "_NET_WM_WINDOW_TYPE_DIALOG")         \
  X(NET_WM_WINDOW_TYPE_UTILITY, "_NET_WM_WINDOW_TYPE_UTILITY")       \
  X(NET_WM_WINDOW_TYPE_POPUP_MENU, "_NET_WM_WINDOW_TYPE_POPUP_MENU") \
  X(NET_WM_MOVERESIZE, "_NET_WM_MOVERESIZE")                         \
  X(NET_ACTIVE_WINDOW, "_NET_ACTIVE_WINDOW")                         \
  X(NET_SUPPORTING_WM_CHECK, "_NET_SUPPORTING_WM_CHECK")             \
  X(NET_WORKAREA, "_NET_WORKAREA")                                   \
  X(MOTIF_WM_HINTS, "_MOTIF_WM_HINTS")                               \
  X(XKB_RULES_NAMES, "_XKB_RULES_NAMES")                             \
  X(CLIPBOARD, "CLIPBOARD")                                          \
  X(TARGETS, "TARGETS")                                              \
  X(TIMESTAMP, "TIMESTAMP")                                          \
  X(MULTIPLE, "MULTIPLE")                                            \
  X(INCR, "INCR")                                                    \
  X(TEXT, "TEXT")                                                    \
  X(ATOM_PAIR, "ATOM_PAIR")                                          \
  X(TEXT_PLAIN_UTF8, "text/plain;charset=utf-8")                     \
  X(TEXT_PLAIN, "text/plain")                                        \
  X(URI_LIST, "text/uri-list")                                       \
  X(IMAGE_PNG, "image/png")                                          \
  X(IMAGE_JPEG, "image/jpeg")                                        \
  X(IMAGE_GIF, "image/gif")                                          \
  X(IMAGE_SVG, "image/svg+xml")                                      \
  X(IMAGE_BMP, "image/bmp")                                          \
  X(TEXT_HASH, "Quennel internal text hash")                         \
  X(METADATA, "Quennel internal metadata")                           \
  X(SELECTION_PROPERTY, "VANTREL_SELECTION")                         \
  X(TIMESTAMP_PROPERTY, "VANTREL_TIMESTAMP")                         \
  X(XDND_AWARE, "XdndAware")                                         \
  X(XDND_ENTER, "XdndEnter")                                         \
  X(XDND_POSITION, "XdndPosition")                                   \
  X(XDND_STATUS, "XdndStatus")                                       \
  X(XDND_LEAVE, "XdndLeave")                                         \
  X(XDND_DROP, "XdndDrop")                                           \
  X(XDND_FINISHED, "XdndFinished")                                   \
  X(XDND_SELECTION, "XdndSelection")                                 \
  X(XDND_TYPE_LIST, "XdndTypeList")                                  \
  X(XDND_ACTION_COPY, "XdndActionCopy")

struct Atoms {
#define DORE_LINUX_ATOM_FIELD(field, name) xcb_atom_t field = XCB_ATOM_NONE;
  DORE_LINUX_ATOMS(DORE_LINUX_ATOM_FIELD)
#undef DORE_LINUX_ATOM_FIELD
};

class XConnection {
 public:
  // Connects to `display` (none: $DISPLAY) and sets up the atoms and extensions.
  static vara::Result<std::shared_ptr<XConnection>> open(const std::optional<std::string>& display);
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  ~XConnection();

  xcb_connection_t* get() const { return connection_; }
  int fd() const { return xcb_get_file_descriptor(connection_); }
  int screen_number() const { return screen_number_; }
  xcb_screen_t* screen() const { return screen_; }
  xcb_window_t root() const { return screen_->root; }
  const Atoms& atoms() const { return atoms_; }
  bool has_error() const { return xcb_connection_has_error(connection_) != 0; }
  void flush() const { xcb_flush(connection_); }

  // Extensions: absent ones answer none (and their users fall back or stay silent).
  std::optional<std::uint8_t> randr_first_event() const { return randr_first_event_; }
  std::optional<std::uint8_t> xinput_opcode() const { return xinput_opcode_; }
  std::optional<std::uint8_t> xkb_first_event() const { return xkb_first_event_; }

  xcb_atom_t intern(std::string_view name) const;
  std::string atom_name(xcb_atom_t atom) const;
  // The whole of a property, or none when it does not exist (or has another type, when given).
  struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::uint8_t format = 0;
    std::vector<std::uint8_t> bytes;
  };
  std::optional<Property> get_property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type = XCB_ATOM_ANY,
                                       bool remove = false) const;
  std::vector<std::uint32_t> get_property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;
  // Xft.dpi of the resource database ÷ 96; 1 without one.
  float scale_factor() const;
  // Whether a window manager that speaks EWMH is running.
  bool has_window_manager() const;
  // The next event without blocking: `read` also reads from the socket, otherwise only what xcb
  // already queued is returned.
  XEvent next_event(bool read) const;
  // Largest property chunk that one request may carry.
  std::size_t max_property_bytes() const;

 private:
  XConnection(xcb_connection_t* connection, int screen_number);
  vara::Result<void> set_up();

  xcb_connection_t* connection_;
  int screen_number_;
  xcb_screen_t* screen_ = nullptr;
  Atoms atoms_;
  std::optional<std::uint8_t> randr_first_event_;
  std::optional<std::uint8_t> xinput_opcode_;
  std::optional<std::uint8_t> xkb_first_event_;
};

// Answers a selection request: the data is in `property` on the requestor, or none was given
// (`property` None).
void send_selection_notify(const XConnection& x, const xcb_selection_request_event_t& request, xcb_atom_t property);

// The X error of a checked request, as an Error naming `what`; none when it succeeded.
std::optional<vara::Error> request_error(xcb_connection_t* connection, xcb_void_cookie_t cookie, std::string_view what);

}  // namespace dore_linux
