// XProbe: a second X client in the test, seeing the server as another program (or a window
// manager) would: window geometry and properties, and the messages a window manager sends.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <string>

#include "dore-linux/x11/connection.h"
#include "dore/geometry/geometry.h"

namespace dore_linux::test {

class XProbe {
 public:
  XProbe();

  XConnection& x() { return *x_; }
  // The window's rectangle in root coordinates; none once it is gone.
  std::optional<dore::Bounds<dore::PhysicalPixels>> geometry(xcb_window_t window);
  bool is_viewable(xcb_window_t window);
  std::optional<std::string> text_property(xcb_window_t window, xcb_atom_t property);
  // What a window manager sends when the user closes the window.
  void send_delete_window(xcb_window_t window);
  // While grabbed, the server serves this client's requests alone; the others' wait.
  void grab_server();
  void ungrab_server();

 private:
  std::shared_ptr<XConnection> x_;
};

}  // namespace dore_linux::test
