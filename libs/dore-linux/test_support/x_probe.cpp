/*
 * Looks at and acts on windows through an X connection separate from the platform's. The queries
 * wait for the server's reply and turn a missing window into an empty or false answer; the other
 * calls queue requests and flush them, without waiting for the receiver to react.
 */
#include "dore-linux/test_support/x_probe.h"

#include "dore-linux/test_support/xvfb.h"
#include "vara/panic/panic.h"

namespace dore_linux::test {

XProbe::XProbe() {
  auto x = XConnection::open(XvfbServer::instance().display());
  if (!x) vara::panic("The probe could not connect: " + x.error().chain());
  x_ = std::move(*x);
}

std::optional<dore::Bounds<dore::PhysicalPixels>> XProbe::geometry(xcb_window_t window) {
  xcb_connection_t* c = x_->get();
  XReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  if (!geometry) return std::nullopt;
  // The geometry reply is relative to the parent, which need not be the root, so the window's own
  // origin is translated to root coordinates. The window can vanish between the two requests,
  // hence the second check.
  XReply<xcb_translate_coordinates_reply_t> root(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, x_->root(), 0, 0), nullptr));
  if (!root) return std::nullopt;
  return dore::Bounds<dore::PhysicalPixels>{
      {dore::PhysicalPixels{root->dst_x}, dore::PhysicalPixels{root->dst_y}},
      {dore::PhysicalPixels{geometry->width}, dore::PhysicalPixels{geometry->height}}};
}

bool XProbe::is_viewable(xcb_window_t window) {
  xcb_connection_t* c = x_->get();
  XReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
  // Viewable also requires every ancestor to be mapped; a mapped window inside an unmapped parent
  // answers false.
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<std::string> XProbe::text_property(xcb_window_t window, xcb_atom_t property) {
  auto value = x_->get_property(window, property);
  if (!value) return std::nullopt;
  return std::string(value->bytes.begin(), value->bytes.end());
}

void XProbe::send_delete_window(xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = x_->atoms().WM_PROTOCOLS;
  message.data.data32[0] = x_->atoms().WM_DELETE_WINDOW;
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the message to the client that created the
  // window, whatever events it selected.
  xcb_send_event(x_->get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  x_->flush();
}

// The grab belongs to this connection, so the same probe must release it. Until then, code that
// waits for a reply on another connection blocks, and on the thread due to ungrab it would hang.
void XProbe::grab_server() {
  xcb_grab_server(x_->get());
  xcb_discard_reply(x_->get(), xcb_get_input_focus(x_->get()).sequence);
  x_->flush();
}

void XProbe::ungrab_server() {
  xcb_ungrab_server(x_->get());
  x_->flush();
}

}  // namespace dore_linux::test
