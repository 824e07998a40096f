/*
 * Tracks one incoming drag at a time as a small state machine driven by client messages through
 * `handle`. Enter clears the state and notes the source and whether it offers a file list; the
 * first Position reads the paths, and their presence decides the answers from then on. Leave and
 * Drop close the drag and clear the state again. Replies go to the window in `source_`, so they
 * have to be sent before the reset.
 */
#include "dore-linux/dnd/xdnd_target.h"

#include <cstring>

#include "dore-linux/clipboard/uri_list.h"
#include "dore-linux/x11/connection.h"

namespace dore_linux {

namespace {

// With an empty event mask the X server hands the event to the client that created `to`. The flush
// matters because the source waits for the reply.
void send_client_message(const XConnection& x, xcb_window_t to, xcb_atom_t type, const std::uint32_t (&data)[5]) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = to;
  message.type = type;
  std::memcpy(message.data.data32, data, sizeof data);
  xcb_send_event(x.get(), 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  x.flush();
}

}  // namespace

void XdndTarget::announce(const XConnection& x, xcb_window_t window) {
  std::uint32_t version = kVersion;
  xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, x.atoms().XDND_AWARE, XCB_ATOM_ATOM, 32, 1, &version);
}

void XdndTarget::reset() { *this = XdndTarget(); }

// Needs `source_` set already, since a long type list is read from that window. Up to three types
// travel in the message itself, in words 2 to 4.
bool XdndTarget::offers(const XConnection& x, const xcb_client_message_event_t& enter, xcb_atom_t type) const {
  if (enter.data.data32[1] & 1) {
    // More than three types: the full list is on the source window.
    for (std::uint32_t offered : x.get_property32(source_, x.atoms().XDND_TYPE_LIST, XCB_ATOM_ATOM)) {
      if (offered == type) return true;
    }
    return false;
  }
  for (int i = 2; i < 5; ++i) {
    if (enter.data.data32[i] == type) return true;
  }
  return false;
}

void XdndTarget::send_status(DropHost& host, bool accept) {
  const XConnection& x = host.connection();
  // Bit 0 accepts and bit 1 asks for positions to keep coming, so 3 accepts and 2 refuses while
  // still following the pointer. The empty rectangle exempts no area.
  std::uint32_t data[5] = {host.drop_window(), accept ? 3u : 2u, 0, 0,
                           accept ? x.atoms().XDND_ACTION_COPY : xcb_atom_t{XCB_ATOM_NONE}};
  send_client_message(x, source_, x.atoms().XDND_STATUS, data);
}

void XdndTarget::send_finished(DropHost& host, bool accepted) {
  const XConnection& x = host.connection();
  std::uint32_t data[5] = {host.drop_window(), accepted ? 1u : 0u,
                           accepted ? x.atoms().XDND_ACTION_COPY : xcb_atom_t{XCB_ATOM_NONE}, 0, 0};
  send_client_message(x, source_, x.atoms().XDND_FINISHED, data);
}

bool XdndTarget::handle(const xcb_client_message_event_t& message, DropHost& host) {
  const XConnection& x = host.connection();
  const Atoms& atoms = x.atoms();
  const std::uint32_t* data = message.data.data32;
  if (message.type == atoms.XDND_ENTER) {
    reset();
    source_ = data[0];
    // The version is the top byte: 0x05000000 gives 5. A newer version than ours leaves the drag
    // tracked but refused.
    version_ = data[1] >> 24;
    offers_files_ = version_ <= kVersion && offers(x, message, atoms.URI_LIST);
    return true;
  }
  if (message.type != atoms.XDND_POSITION && message.type != atoms.XDND_LEAVE && message.type != atoms.XDND_DROP) {
    return false;
  }
  // Messages of another drag than the one entered are not ours to answer.
  if (source_ == XCB_NONE || data[0] != source_) return true;

  if (message.type == atoms.XDND_POSITION) {
    // The root position is packed as x in the high half and y in the low half; the signed casts
    // keep negative coordinates.
    position_ = host.from_root(static_cast<std::int16_t>(data[2] >> 16), static_cast<std::int16_t>(data[2] & 0xFFFF));
    if (offers_files_ && !asked_) {
      // Set before reading, so a failed or empty read is not repeated at later positions.
      asked_ = true;
      xcb_timestamp_t time = version_ >= 1 ? data[3] : XCB_CURRENT_TIME;
      if (auto bytes = host.read_drag_data(atoms.URI_LIST, time)) {
        auto paths = paths_from_uri_list(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (!paths.empty()) paths_ = std::move(paths);
      }
    }
    bool accept = paths_.has_value();
    send_status(host, accept);
    if (!accept) return true;
    if (!entered_) {
      entered_ = true;
      host.deliver_drop(dore::FileDropEvent{dore::FileDropEvent::Enter{position_, dore::ExternalPaths{*paths_}}});
    } else {
      host.deliver_drop(dore::FileDropEvent{dore::FileDropEvent::Over{position_}});
    }
    return true;
  }
  if (message.type == atoms.XDND_LEAVE) {
    if (entered_) host.deliver_drop(dore::FileDropEvent{dore::FileDropEvent::Leave{}});
    reset();
    return true;
  }
  // The drop.
  bool accepted = entered_;
  if (accepted) host.deliver_drop(dore::FileDropEvent{dore::FileDropEvent::Drop{position_}});
  // Finished reads `source_`, so it precedes the reset.
  send_finished(host, accepted);
  reset();
  return true;
}

}  // namespace dore_linux
