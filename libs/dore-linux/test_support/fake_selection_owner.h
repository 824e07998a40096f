// FakeSelectionOwner: another program owning a selection, on its own X connection and thread,
// offering exactly the targets it is given (type and bytes each), as a peer the clipboard must
// not trust would.
#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dore-linux/x11/connection.h"

namespace dore_linux::test {

class FakeSelectionOwner {
 public:
  struct Offer {
    std::string type;  // the property type's name
    std::string bytes;
  };
  // Owns `selection` ("CLIPBOARD") with targets by name, in the order given.
  FakeSelectionOwner(std::string selection, std::vector<std::pair<std::string, Offer>> targets);
  ~FakeSelectionOwner();

 private:
  void serve();

  std::shared_ptr<XConnection> x_;
  xcb_window_t window_ = XCB_NONE;
  xcb_atom_t selection_ = XCB_NONE;
  std::vector<std::pair<xcb_atom_t, std::pair<xcb_atom_t, std::string>>> targets_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace dore_linux::test
