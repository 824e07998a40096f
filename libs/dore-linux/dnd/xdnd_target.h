// XdndTarget: a window's side of the XDND protocol (version 5) for files dragged in from other
// programs. The window announces itself as a drop target (XdndAware); a drag that offers
// text/uri-list is asked for its paths at its first position, and accepted when it names at
// least one local file. An accepted drag delivers Entered (with the paths) at that position,
// Pending at each later one, Submit on the drop and Exited when it leaves; the source is told
// that the copy was accepted. A refused drag (no file list, or no local path in it) is answered
// as refused at every position, delivers nothing, and its drop is finished as not accepted.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/input/events.h"

namespace dore_linux {

class XConnection;

// What the drop target needs of its window.
class DropHost {
 public:
  virtual ~DropHost() = default;
  virtual const XConnection& connection() const = 0;
  virtual xcb_window_t drop_window() const = 0;
  // The drag's file list, read through the XdndSelection at `time`; none when it cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> read_drag_data(xcb_atom_t target, xcb_timestamp_t time) = 0;
  // A root position in the window's logical pixels.
  virtual dore::Point<dore::Pixels> from_root(std::int16_t x, std::int16_t y) const = 0;
  virtual void deliver_drop(dore::FileDropEvent event) = 0;
};

class XdndTarget {
 public:
  static constexpr std::uint32_t kVersion = 5;

  // Marks the window as a drop target.
  static void announce(const XConnection& x, xcb_window_t window);
  // Handles an Xdnd client message; false for any other message.
  bool handle(const xcb_client_message_event_t& message, DropHost& host);

 private:
  void reset();
  void send_status(DropHost& host, bool accept);
  void send_finished(DropHost& host, bool accepted);
  bool offers(const XConnection& x, const xcb_client_message_event_t& enter, xcb_atom_t type) const;

  xcb_window_t source_ = XCB_NONE;
  std::uint32_t version_ = 0;
  bool offers_files_ = false;
  bool asked_ = false;
  std::optional<std::vector<std::filesystem::path>> paths_;
  bool entered_ = false;
  dore::Point<dore::Pixels> position_;
};

}  // namespace dore_linux
