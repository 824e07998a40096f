/*
 * Opens an X connection, fills in what the object remembers about the server, and wraps request
 * and reply pairs in helpers that own what xcb allocates. Control starts in open, which hands out
 * an object only after set_up has found the screen and interned the atoms, because later calls
 * read both without checking. Property reads go through get_property, which gathers raw bytes for
 * get_property32 and the scale lookup. A helper that needs a reply blocks until the server
 * answers.
 */
#include "dore-linux/x11/connection.h"

#include <xcb/randr.h>
#include <xcb/xinput.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <array>
#include <charconv>
#include <cstring>

namespace dore_linux {

namespace {

constexpr std::array kAtomNames = {
#define DORE_LINUX_ATOM_NAME(field, name) name,
    DORE_LINUX_ATOMS(DORE_LINUX_ATOM_NAME)
#undef DORE_LINUX_ATOM_NAME
};

xcb_atom_t* atom_slots(Atoms& atoms) {
  // Atoms is filled as a plain array, so slot i must be the field of name i. Both sides expand
  // DORE_LINUX_ATOMS in the same order, and the assertion stops the build if a field is added to
  // the struct outside that list.
  static_assert(sizeof(Atoms) == kAtomNames.size() * sizeof(xcb_atom_t));
  return reinterpret_cast<xcb_atom_t*>(&atoms);
}

// "Xft.dpi:\t144" in the resource database text.
std::optional<float> xft_dpi(std::string_view resources) {
  constexpr std::string_view kKey = "Xft.dpi:";
  std::size_t at = 0;
  while (at < resources.size()) {
    std::size_t end = resources.find('\n', at);
    std::string_view line = resources.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (line.substr(0, kKey.size()) == kKey) {
      std::string_view value = line.substr(kKey.size());
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      float dpi = 0;
      // from_chars takes an explicit end, since a string_view need not be null-terminated, and
      // ignores the locale. It does not skip leading blanks, hence the loop above. A value that is
      // not a number, or not above zero, ends the search without trying later lines.
      auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
      if (error == std::errc() && dpi > 0) return dpi;
      return std::nullopt;
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<vara::Error> request_error(xcb_connection_t* connection, xcb_void_cookie_t cookie,
                                         std::string_view what) {
  // The cookie must come from a _checked request. Null means success; otherwise xcb hands over an
  // allocated error, which XReply frees.
  XReply<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
  if (!error) return std::nullopt;
  return vara::Error(fmt::format("{}: X error {} (major {}, minor {})", what, error->error_code, error->major_code,
                                 error->minor_code));
}

void send_selection_notify(const XConnection& x, const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  // The requestor pairs the answer with its request through these fields, so they are copied back
  // unchanged.
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  xcb_send_event(x.get(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
  // Without the flush the answer could sit in xcb's output buffer while the requestor waits.
  x.flush();
}

vara::Result<std::shared_ptr<XConnection>> XConnection::open(const std::optional<std::string>& display) {
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(display ? display->c_str() : nullptr, &screen_number);
  if (int error = xcb_connection_has_error(connection); error != 0) {
    // xcb_connect returns an object even when it fails, and that object still has to be released.
    xcb_disconnect(connection);
    return vara::fail("Connecting to the X server {}: connection error {}", display.value_or("$DISPLAY"), error);
  }
  // Ownership passes to the shared_ptr before set_up runs, so a failure there disconnects through
  // the destructor.
  std::shared_ptr<XConnection> x(new XConnection(connection, screen_number));
  TRY(x->set_up());
  return x;
}

XConnection::XConnection(xcb_connection_t* connection, int screen_number)
    : connection_(connection), screen_number_(screen_number) {}

XConnection::~XConnection() { xcb_disconnect(connection_); }

vara::Result<void> XConnection::set_up() {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // rem counts the screens left, the current one included. With two screens, number 1 steps once
  // and leaves rem at 1; number 2 steps to rem 0 and is reported as missing.
  for (int i = 0; i < screen_number_ && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) return vara::fail("X server has no screen {}", screen_number_);
  screen_ = screens.data;

  std::array<xcb_intern_atom_cookie_t, kAtomNames.size()> cookies;
  for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
    // Sending every request before reading any reply avoids waiting on the server once per atom.
    // The 0 makes the server create names it does not know yet.
    cookies[i] = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
  }
  xcb_atom_t* slots = atom_slots(atoms_);
  for (std::size_t i = 0; i < kAtomNames.size(); ++i) {
    XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
    if (!reply) return vara::fail("Interning the X atom {}", kAtomNames[i]);
    slots[i] = reply->atom;
  }

  // xcb keeps ownership of the extension data, so it stays a plain pointer and must not go into an
  // XReply.
  if (const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection_, &xcb_randr_id);
      randr && randr->present) {
    XReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(connection_, xcb_randr_query_version(connection_, 1, 5), nullptr));
    // Version 1.4 leaves the field empty, 1.5 passes by its minor number and 2.0 by its major.
    if (version && (version->major_version > 1 || version->minor_version >= 5)) {
      randr_first_event_ = randr->first_event;
    }
  }
  if (const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(connection_, &xcb_input_id);
      xinput && xinput->present) {
    XReply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection_, xcb_input_xi_query_version(connection_, 2, 2), nullptr));
    // 2.1 is refused, while 2.2 and 3.0 pass. XInput 2 events arrive as generic events told apart
    // by major opcode, so the opcode is kept rather than a first event number.
    if (version && (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 2))) {
      xinput_opcode_ = xinput->major_opcode;
    }
  }
  std::uint8_t xkb_event = 0;
  if (xkb_x11_setup_xkb_extension(connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkb_event, nullptr)) {
    xkb_first_event_ = xkb_event;
  }
  return {};
}

xcb_atom_t XConnection::intern(std::string_view name) const {
  XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
  // None stands for a failed request, as a missing name would have been created.
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string XConnection::atom_name(xcb_atom_t atom) const {
  XReply<xcb_get_atom_name_reply_t> reply(
      xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
  if (!reply) return {};
  // The name in the reply is not null-terminated, so its length has to be passed along.
  return std::string(xcb_get_atom_name_name(reply.get()),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

std::optional<XConnection::Property> XConnection::get_property(xcb_window_t window, xcb_atom_t property,
                                                               xcb_atom_t type, bool remove) const {
  Property result;
  std::uint32_t offset = 0;  // in 32-bit units
  for (;;) {
    // At most 64 KiB a request; the rest follows in later requests.
    XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, offset, 16384), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
    // On a type mismatch the server sends no data but still reports bytes_after, so going on would
    // loop without advancing.
    if (type != XCB_ATOM_ANY && reply->type != type) return std::nullopt;
    result.type = reply->type;
    result.format = reply->format;
    const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
    int length = xcb_get_property_value_length(reply.get());
    result.bytes.insert(result.bytes.end(), data, data + length);
    if (reply->bytes_after == 0) break;
    // A reply with more to follow carries the full 65536 bytes, so the division is exact. A
    // property of 100000 bytes moves the offset to 16384 and gets the other 34464 bytes from a
    // second request.
    offset += static_cast<std::uint32_t>(length) / 4;
  }
  // Deleting waits until the last chunk is in, since an earlier delete would lose the rest.
  if (remove) xcb_delete_property(connection_, window, property);
  return result;
}

std::vector<std::uint32_t> XConnection::get_property32(xcb_window_t window, xcb_atom_t property,
                                                       xcb_atom_t type) const {
  std::vector<std::uint32_t> values;
  auto found = get_property(window, property, type);
  // A missing property, a wrong type and a wrong format all look like an empty list to the caller.
  if (!found || found->format != 32) return values;
  values.resize(found->bytes.size() / 4);
  std::memcpy(values.data(), found->bytes.data(), values.size() * 4);
  return values;
}

float XConnection::scale_factor() const {
  auto resources = get_property(root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);
  if (!resources) return 1.0f;
  auto dpi = xft_dpi(std::string_view(reinterpret_cast<const char*>(resources->bytes.data()), resources->bytes.size()));
  // 144 dpi gives 1.5 and 96 gives 1.
  return dpi ? *dpi / 96.0f : 1.0f;
}

bool XConnection::has_window_manager() const {
  auto check = get_property32(root(), atoms_.NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW);
  if (check.empty()) return false;
  // A stale property of a window manager that is gone names a window that no longer has it.
  auto child = get_property32(check[0], atoms_.NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW);
  // The window named by the root must carry the same property pointing at itself.
  return !child.empty() && child[0] == check[0];
}

XEvent XConnection::next_event(bool read) const {
  // An empty result can also mean a broken connection, which has_error tells apart.
  return XEvent(read ? xcb_poll_for_event(connection_) : xcb_poll_for_queued_event(connection_));
}

std::size_t XConnection::max_property_bytes() const {
  // The request's own header and the property request fields take the first bytes.
  std::size_t max = static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
  return std::min<std::size_t>(max - 64, 256 * 1024);
}

}  // namespace dore_linux
