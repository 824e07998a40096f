/*
 * Takes over an X selection with an unmapped input-only window and answers conversion requests
 * from its own thread. The constructor fills the target list and confirms ownership before it
 * starts the thread; from then on serve() alone uses the connection, so no lock is needed. For
 * each request it writes the data to a property on the requestor's window and then sends the
 * notification.
 */
#include "dore-linux/test_support/fake_selection_owner.h"

#include <poll.h>

#include "dore-linux/test_support/xvfb.h"
#include "vara/panic/panic.h"

namespace dore_linux::test {

FakeSelectionOwner::FakeSelectionOwner(std::string selection, std::vector<std::pair<std::string, Offer>> targets) {
  auto x = XConnection::open(XvfbServer::instance().display());
  if (!x) vara::panic("The selection owner could not connect");
  x_ = std::move(*x);
  xcb_connection_t* c = x_->get();
  window_ = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, x_->root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  selection_ = x_->intern(selection);
  for (auto& [name, offer] : targets) {
    targets_.push_back({x_->intern(name), {x_->intern(offer.type), std::move(offer.bytes)}});
  }
  xcb_set_selection_owner(c, window_, selection_, XCB_CURRENT_TIME);
  // Answered only once the server made it the owner.
  XReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr));
  if (!owner || owner->owner != window_) vara::panic("The selection owner did not get the selection");
  thread_ = std::thread([this] { serve(); });
}

FakeSelectionOwner::~FakeSelectionOwner() {
  stop_ = true;
  thread_.join();
}

void FakeSelectionOwner::serve() {
  xcb_connection_t* c = x_->get();
  while (!stop_) {
    // The 20 ms timeout limits how long the loop sleeps before it looks at stop_ again, so the
    // destructor's join does not wait for an X event.
    pollfd p{x_->fd(), POLLIN, 0};
    ::poll(&p, 1, 20);
    while (XEvent event = x_->next_event(true)) {
      // The top bit of the type marks events sent by another client with SendEvent; masking it
      // accepts requests from either origin.
      if ((event->response_type & 0x7F) != XCB_SELECTION_REQUEST) continue;
      const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
      // Stays none when no target matches, which tells the requestor that the conversion was
      // refused.
      xcb_atom_t property = XCB_ATOM_NONE;
      if (request->target == x_->atoms().TARGETS) {
        std::vector<xcb_atom_t> list;
        // Lists just the targets given to the constructor, in their order; TARGETS itself is not
        // added.
        for (const auto& target : targets_) list.push_back(target.first);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(list.size()), list.data());
        property = request->property;
      }
      for (const auto& [target, offer] : targets_) {
        if (target != request->target) continue;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property, offer.first, 8,
                            static_cast<std::uint32_t>(offer.second.size()), offer.second.data());
        property = request->property;
      }
      // Sent after the property is written, because the requestor reads the property as soon as it
      // is notified.
      send_selection_notify(*x_, *request, property);
    }
  }
}

}  // namespace dore_linux::test
