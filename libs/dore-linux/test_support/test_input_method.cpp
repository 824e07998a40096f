/*
 * Serves the XIM protocol to programs on the test X server and composes text from their forwarded
 * keys. The constructor sets the server up and then starts a thread that runs `serve`; there the
 * library turns X events into `im_callback`, which leads through `on_message` to `handle_key`. The
 * composition is touched on that thread without a lock, while the focus flag is atomic and the
 * spot has a mutex because tests read them from other threads.
 */
#include "dore-linux/test_support/test_input_method.h"

#include <poll.h>
#include <xcb-imdkit/imdkit.h>

#include "dore-linux/test_support/xvfb.h"
#include "vara/panic/panic.h"
#include "vara/text/text.h"

namespace dore_linux::test {

namespace {

constexpr xcb_keycode_t kKeyA = 38;       // evdev 30 + 8
constexpr xcb_keycode_t kKeyReturn = 36;  // evdev 28 + 8
constexpr xcb_keycode_t kKeyEscape = 9;   // evdev 1 + 8
// The pre-edit status bit of a draw without text (a deletion).
constexpr std::uint32_t kNoString = 1;

std::string utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) vara::append_utf8(out, c);
  return out;
}

// `self` is the `this` given to `xcb_im_create`, so the object must stay at its address while the
// server is open.
void im_callback(xcb_im_t*, xcb_im_client_t*, xcb_im_input_context_t* ic, const xcb_im_packet_header_fr_t* header,
                 void*, void* arg, void* self) {
  static_cast<TestInputMethod*>(self)->on_message(ic, header->major_opcode, arg);
}

}  // namespace

std::optional<std::pair<int, int>> TestInputMethod::spot() const {
  std::lock_guard guard(spot_lock_);
  return spot_;
}

TestInputMethod::TestInputMethod() {
  auto x = XConnection::open(XvfbServer::instance().display());
  if (!x) vara::panic("The input method could not connect");
  x_ = std::move(*x);
  window_ = xcb_generate_id(x_->get());
  xcb_create_window(x_->get(), XCB_COPY_FROM_PARENT, window_, x_->root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  // The count of 3 in `input_styles` must match this array. Static storage keeps these tables
  // valid after the constructor returns.
  static std::uint32_t styles[] = {XCB_IM_PreeditCallbacks | XCB_IM_StatusNothing,
                                   XCB_IM_PreeditPosition | XCB_IM_StatusNothing,
                                   XCB_IM_PreeditNothing | XCB_IM_StatusNothing};
  static xcb_im_styles_t input_styles = {3, styles};
  static char utf8_encoding[] = "UTF8_STRING";
  static xcb_im_encoding_t encodings[] = {utf8_encoding};
  static xcb_im_encodings_t encoding_list = {1, encodings};
  static xcb_im_trigger_keys_t no_keys = {0, nullptr};
  im_ = xcb_im_create(x_->get(), x_->screen_number(), window_, kName, XCB_IM_ALL_LOCALES, &input_styles, &no_keys,
                      &no_keys, &encoding_list, 0, im_callback, this);
  // As the input methods of desktops run it (and so that the server frees what it is sent).
  xcb_im_set_use_sync_mode(im_, true);
  if (!im_ || !xcb_im_open_im(im_)) vara::panic("The input method could not start");
  x_->flush();
  // The thread starts last, since `serve` uses both the connection and `im_`.
  thread_ = std::thread([this] { serve(); });
}

TestInputMethod::~TestInputMethod() {
  // The thread must be joined before `im_` is closed, as it may be inside the library. The 20 ms
  // poll timeout bounds how long an idle loop takes to notice the flag.
  stop_ = true;
  thread_.join();
  xcb_im_close_im(im_);
  xcb_im_destroy(im_);
}

void TestInputMethod::serve() {
  while (!stop_) {
    // The poll result is not needed: events are drained even after a timeout, because xcb may
    // already have queued some that no longer make the socket readable.
    pollfd p{x_->fd(), POLLIN, 0};
    ::poll(&p, 1, 20);
    while (XEvent event = x_->next_event(true)) xcb_im_filter_event(im_, event.get());
    x_->flush();
  }
}

void TestInputMethod::on_message(_xcb_im_input_context_t* ic, std::uint8_t opcode, void* arg) {
  switch (opcode) {
    case XCB_XIM_SET_IC_FOCUS: focused_ = true; break;
    case XCB_XIM_UNSET_IC_FOCUS: focused_ = false; break;
    case XCB_XIM_FORWARD_EVENT: handle_key(ic, static_cast<xcb_key_press_event_t*>(arg)); break;
    case XCB_XIM_SET_IC_VALUES:
      // This message can carry other values than the spot; without the mask bit the last recorded
      // spot stays.
      if (xcb_im_input_context_get_preedit_attr_mask(ic) & XCB_XIM_XNSpotLocation_MASK) {
        xcb_point_t at = xcb_im_input_context_get_preedit_attr(ic)->spot_location;
        std::lock_guard guard(spot_lock_);
        spot_ = std::pair<int, int>{at.x, at.y};
      }
      break;
    default: break;
  }
}

void TestInputMethod::handle_key(_xcb_im_input_context_t* ic, xcb_key_press_event_t* event) {
  // The top bit marks an event sent by another client: 0x82 masked with 0x7F is 2, a key press.
  bool press = (event->response_type & 0x7F) == XCB_KEY_PRESS;
  // Return and Escape are taken only during a composition. Their press empties `composing_`, so
  // the matching release is forwarded like any unused key.
  bool a = event->detail == kKeyA, enter = event->detail == kKeyReturn && !composing_.empty();
  bool escape = event->detail == kKeyEscape && !composing_.empty();
  if (!a && !enter && !escape) {
    xcb_im_forward_event(im_, ic, event);
    return;
  }
  // The release of "a" is swallowed, so the program never sees half of a key stroke.
  if (!press) return;
  if (a) {
    if (composing_.empty()) xcb_im_preedit_start_callback(im_, ic);
    xcb_im_preedit_draw_fr_t frame{};
    // Positions count characters, not bytes. With two characters composed, the next "a" inserts at
    // `chg_first` 2, replaces 0 and leaves the caret at 3; `composing_` must therefore grow only
    // after these are set.
    frame.caret = static_cast<std::uint32_t>(composing_.size() + 1);
    frame.chg_first = static_cast<std::uint32_t>(composing_.size());
    frame.chg_length = 0;
    std::string added = utf8(U"あ");
    // This length is in bytes: "あ" is one character with one feedback entry but three bytes in
    // UTF-8.
    frame.length_of_preedit_string = static_cast<std::uint16_t>(added.size());
    frame.preedit_string = reinterpret_cast<std::uint8_t*>(added.data());
    std::uint32_t feedback[] = {XCB_XIM_UNDERLINE};
    frame.feedback_array.size = 1;
    frame.feedback_array.items = feedback;
    composing_ += U"あ";
    xcb_im_preedit_draw_callback(im_, ic, &frame);
    return;
  }
  if (escape) {
    xcb_im_preedit_draw_fr_t erase{};
    erase.status = kNoString;
    // `chg_first` stays 0 from the initializer, so the whole pre-edit is removed. The size has to
    // be read before the clear.
    erase.chg_length = static_cast<std::uint32_t>(composing_.size());
    composing_.clear();
    xcb_im_preedit_draw_callback(im_, ic, &erase);
    xcb_im_preedit_done_callback(im_, ic);
    return;
  }
  // The text is copied out before the clear, and the pre-edit ends before the commit arrives. Two
  // composed characters are committed as 6 bytes.
  std::string text = utf8(composing_);
  composing_.clear();
  xcb_im_preedit_done_callback(im_, ic);
  xcb_im_commit_string(im_, ic, XCB_XIM_LOOKUP_CHARS, text.data(), static_cast<std::uint32_t>(text.size()), 0);
}

}  // namespace dore_linux::test
