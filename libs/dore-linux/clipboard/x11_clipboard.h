// X11Clipboard: the CLIPBOARD and PRIMARY selections, on an X connection and a hidden window of
// their own, so that a paste can wait for the owner's answer without holding up the events of
// the program's windows.
//
// Writing takes ownership of the selection and serves every program that asks, as targets:
// - a text entry as UTF8_STRING, text/plain;charset=utf-8, TEXT and STRING (Latin-1, other
//   characters as '?'), with its metadata as "Quennel internal text hash" (8 bytes: the
//   little-endian text hash of the text) and "Quennel internal metadata" (UTF-8);
// - an image entry in its own format (image/png, image/jpeg, image/gif, image/svg+xml) and, but
//   for SVG, as image/png too (decoded and re-encoded once, when it is written); WebP, BMP and
//   TIFF images go as PNG only;
// - file paths as text/uri-list.
// Only the first entry of an item is written. Data larger than one request goes in INCR chunks.
// A write that fails (the image cannot be converted, the ownership is not granted) is logged and
// leaves the selection as it was.
//
// Reading asks the owner for its targets and takes, in this order, an image (PNG, JPEG, GIF,
// SVG, BMP), a file list, or text; text keeps its metadata only while the hash matches the
// text. Everything another program sends is untrusted: sizes and headers are checked
// (selection_data.h). While this program owns the selection, reading answers the item it wrote.
// A read waits at most one second for each answer (INCR chunks included), then gives up.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dore/platform/clipboard.h"
#include "vara/error/error.h"

namespace dore_linux {

class XConnection;

class X11Clipboard {
 public:
  enum class Selection { Clipboard, Primary };
  static constexpr std::chrono::milliseconds kAnswerTimeout{1000};

  static vara::Result<std::unique_ptr<X11Clipboard>> open(const std::optional<std::string>& display);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // The connection's descriptor, readable when requests of other programs wait.
  int fd() const;
  // Serves what other programs asked meanwhile.
  void process_events();

  std::optional<dore::ClipboardItem> read(Selection selection);
  void write(Selection selection, dore::ClipboardItem item);
  // The bytes of one target of any selection (a drop's XdndSelection); none when the owner does
  // not answer with them in time.
  std::optional<std::vector<std::uint8_t>> convert(xcb_atom_t selection, xcb_atom_t target, xcb_timestamp_t time);

 private:
  struct Offer;
  struct Transfer;
  explicit X11Clipboard(std::shared_ptr<XConnection> x);
  vara::Result<void> set_up();

  xcb_atom_t selection_atom(Selection selection) const;
  void handle_event(const xcb_generic_event_t* event);
  void serve(const xcb_selection_request_event_t& request);
  bool answer_target(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target, const Offer& offer);
  void continue_transfer(const xcb_property_notify_event_t& event);
  // A server timestamp, for taking ownership (a zero-length property change and its notify).
  xcb_timestamp_t server_time();
  // Waits for an event matching `done` (other events are handled meanwhile).
  template <typename Done>
  bool wait_for(Done&& done, std::chrono::milliseconds timeout);
  struct Reply {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::vector<std::uint8_t> bytes;
  };
  std::optional<Reply> request(xcb_atom_t selection, xcb_atom_t target, xcb_timestamp_t time);
  std::vector<xcb_atom_t> targets(xcb_atom_t selection);
  std::optional<dore::ClipboardItem> read_from_owner(xcb_atom_t selection);

  std::shared_ptr<XConnection> x_;
  xcb_window_t window_ = XCB_NONE;
  std::unique_ptr<Offer> clipboard_;
  std::unique_ptr<Offer> primary_;
  std::vector<Transfer> transfers_;
};

}  // namespace dore_linux
