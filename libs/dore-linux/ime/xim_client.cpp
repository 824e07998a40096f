/*
 * Keeps one input context per window in step with an input method that answers asynchronously. The
 * constructor starts the connection; `on_open` requests a context for each known window, and
 * `on_create_ic` stores its id and applies the focus and spot remembered meanwhile. Events given
 * to `filter` drive the `XimCallbacks`, which find the client by its connection and the window by
 * its context id, update the stored composition and tell the listener. Windows, focus and spots
 * may therefore be set before the input method is there.
 */
#include "dore-linux/ime/xim_client.h"

#include <xcb-imdkit/encoding.h>
#include <xcb-imdkit/imclient.h>

#include <cstdlib>
#include <cstring>

#include "dore-linux/x11/connection.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::events";
// The pre-edit status bit of a draw without text (a deletion).
constexpr std::uint32_t kNoString = 1;

// One element per code point, so the character positions the input method sends can index the
// result directly.
std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  for (std::size_t at = 0; at < text.size();) {
    vara::DecodedChar c = vara::decode_utf8_at(text, at);
    out += c.value;
    at += c.len;
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) vara::append_utf8(out, c);
  return out;
}

std::size_t utf16_length(std::u32string_view text) {
  std::size_t n = 0;
  // Code points from U+10000 up take a surrogate pair: "あ" counts 1, an emoji such as U+1F600
  // counts 2.
  for (char32_t c : text) n += c >= 0x10000 ? 2 : 1;
  return n;
}

// The input methods' text, in the connection's encoding, as UTF-8.
std::string to_utf8(xcb_xim_t* im, const char* text, std::size_t length) {
  // UTF-8 is copied as it is; anything else is taken as compound text, and a failed conversion
  // gives an empty string.
  if (xcb_xim_get_encoding(im) == XCB_XIM_UTF8_STRING) return std::string(text, length);
  std::size_t converted = 0;
  char* utf8 = xcb_compound_text_to_utf8(text, length, &converted);
  if (!utf8) return {};
  std::string out(utf8, converted);
  std::free(utf8);
  return out;
}

// Which client a callback of xcb-imdkit is for.
std::unordered_map<xcb_xim_t*, XimClient*>& clients() {
  // Holds plain pointers: the constructor enters a client and the destructor removes it, so a
  // lookup outside that span finds nothing.
  static std::unordered_map<xcb_xim_t*, XimClient*> map;
  return map;
}

}  // namespace

// The callbacks of xcb-imdkit, forwarded to the window of the input context.
struct XimCallbacks {
  static XimClient* client(xcb_xim_t* im) {
    auto found = clients().find(im);
    return found == clients().end() ? nullptr : found->second;
  }
  static XimClient::Context* context(xcb_xim_t* im, xcb_xic_t ic) {
    XimClient* self = client(im);
    return self ? self->context_of_ic(ic) : nullptr;
  }
  static void forward_event(xcb_xim_t* im, xcb_xic_t ic, xcb_key_press_event_t* event, void*) {
    if (auto* c = context(im, ic); c && c->listener) c->listener->ime_forward_key(event);
  }
  static void commit_string(xcb_xim_t* im, xcb_xic_t ic, uint32_t, char* text, uint32_t length, uint32_t*, size_t,
                            void*) {
    auto* c = context(im, ic);
    if (!c || !c->listener) return;
    // Cleared before the listener is called, so a `preedit_done` that follows the commit sees no
    // composition and reports no second end.
    c->preedit.clear();
    c->composing = false;
    c->listener->ime_commit(to_utf8(im, text, length));
  }
  static void preedit_draw(xcb_xim_t* im, xcb_xic_t ic, xcb_im_preedit_draw_fr_t* frame, void*) {
    auto* c = context(im, ic);
    if (!c || !c->listener) return;
    // Replaces [chg_first, chg_first + chg_length) of the composition, in characters.
    std::u32string inserted;
    if (!(frame->status & kNoString)) {
      inserted = decode_utf8(
          to_utf8(im, reinterpret_cast<const char*>(frame->preedit_string), frame->length_of_preedit_string));
    }
    // Both values come from the input method and are clamped, since `replace` throws for a start
    // past the end. With two characters stored, a change at 1 of length 5 becomes 1 and 1.
    std::size_t first = std::min<std::size_t>(frame->chg_first, c->preedit.size());
    std::size_t length = std::min<std::size_t>(frame->chg_length, c->preedit.size() - first);
    c->preedit.replace(first, length, inserted);
    // Set even when the text is now empty: an erased composition is still going on, and
    // `preedit_done` must report its end.
    c->composing = true;
    std::size_t caret = std::min<std::size_t>(frame->caret, c->preedit.size());
    // The caret arrives in characters and leaves in UTF-16 units: after "あ" and U+1F600, caret 2
    // becomes 3.
    c->listener->ime_preedit(encode_utf8(c->preedit), utf16_length(std::u32string_view(c->preedit).substr(0, caret)));
  }
  static void preedit_caret(xcb_xim_t* im, xcb_xic_t ic, xcb_im_preedit_caret_fr_t* frame, void*) {
    auto* c = context(im, ic);
    if (!c || !c->listener || c->preedit.empty()) return;
    std::size_t caret = std::min<std::size_t>(frame->position, c->preedit.size());
    // Only the caret moved, but the listener takes text and caret together, so the unchanged text
    // is sent again.
    c->listener->ime_preedit(encode_utf8(c->preedit), utf16_length(std::u32string_view(c->preedit).substr(0, caret)));
  }
  // Input methods end a composition before or after committing it, or without a commit when
  // it was cancelled: the window drops what is left of it either way, and a commit that follows
  // is inserted where the composition stood.
  static void preedit_done(xcb_xim_t* im, xcb_xic_t ic, void*) {
    auto* c = context(im, ic);
    if (!c || !c->listener || !c->composing) return;
    c->preedit.clear();
    c->composing = false;
    c->listener->ime_end_composition();
  }
  static void disconnected(xcb_xim_t* im, void*) {
    XimClient* self = client(im);
    if (!self) return;
    self->open_ = false;
    // The ids belonged to the lost connection. Listener, focus and spot stay, so `on_open` can set
    // the windows up again.
    for (auto& [window, c] : self->contexts_) {
      c.ic = 0;
      c.preedit.clear();
      c.composing = false;
    }
  }
};

XimClient::XimClient(const XConnection& x) : x_(x) {
  im_ = xcb_xim_create(x.get(), x.screen_number(), nullptr);
  // Without `im_`, `open_` stays false and `filter` returns false, so keys are left to the
  // windows.
  if (!im_) return;
  clients()[im_] = this;
  // The entries are matched by position to the library's callback struct; a null one leaves that
  // event unhandled. The table is static because it must outlive the constructor.
  static const xcb_xim_im_callback kCallbacks = {
      nullptr,
      XimCallbacks::forward_event,
      XimCallbacks::commit_string,
      nullptr,
      nullptr,
      XimCallbacks::preedit_draw,
      XimCallbacks::preedit_caret,
      XimCallbacks::preedit_done,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      XimCallbacks::disconnected,
  };
  xcb_xim_set_im_callback(im_, &kCallbacks, this);
  xcb_xim_set_use_utf8_string(im_, true);
  // With auto-connect, an input method started later is connected to when it appears.
  xcb_xim_open(im_, &XimClient::on_open, true, this);
}

XimClient::~XimClient() {
  if (!im_) return;
  if (open_) xcb_xim_close(im_);
  xcb_xim_destroy(im_);
  clients().erase(im_);
}

void XimClient::on_open(xcb_xim_t* im, void*) {
  XimClient* self = XimCallbacks::client(im);
  if (!self) return;
  self->open_ = true;
  for (auto& [window, context] : self->contexts_) self->create_context(window);
}

// Receives the answer to `create_context`. An id of 0 means no context was made, and the window
// goes on without one.
void XimClient::on_create_ic(xcb_xim_t* im, xcb_xic_t ic, void* window) {
  XimClient* self = XimCallbacks::client(im);
  if (!self || ic == 0) return;
  auto found = self->contexts_.find(static_cast<xcb_window_t>(reinterpret_cast<std::uintptr_t>(window)));
  // The window was removed while the request was under way, so nobody would ever destroy this
  // context.
  if (found == self->contexts_.end()) {
    xcb_xim_destroy_ic(im, ic, nullptr, nullptr);
    return;
  }
  found->second.ic = ic;
  self->apply_focus(found->first, found->second);
}

// Only sends the request; the id arrives in `on_create_ic`. The window id travels as the user data
// rather than a pointer to the `Context`, which may be erased before the answer. The spot of (0,
// 0) holds until `apply_focus` sends a stored one.
void XimClient::create_context(xcb_window_t window) {
  std::uint32_t style = XCB_IM_PreeditCallbacks | XCB_IM_StatusNothing;
  xcb_point_t spot{0, 0};
  xcb_xim_nested_list preedit = xcb_xim_create_nested_list(im_, XCB_XIM_XNSpotLocation, &spot, nullptr);
  bool sent =
      xcb_xim_create_ic(im_, &XimClient::on_create_ic, reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)),
                        XCB_XIM_XNInputStyle, &style, XCB_XIM_XNClientWindow, &window, XCB_XIM_XNFocusWindow, &window,
                        XCB_XIM_XNPreeditAttributes, &preedit, nullptr);
  std::free(preedit.data);
  if (!sent) XLOG_ERROR(kTarget, "Creating the input context of window {} failed", window);
}

// The pointer stays valid until that window is removed, as adding others does not move the map's
// elements.
XimClient::Context* XimClient::context_of_ic(std::uint16_t ic, xcb_window_t* window) {
  for (auto& [id, context] : contexts_) {
    if (context.ic == ic) {
      if (window) *window = id;
      return &context;
    }
  }
  return nullptr;
}

bool XimClient::filter(const xcb_generic_event_t* event) {
  return im_ && xcb_xim_filter_event(im_, const_cast<xcb_generic_event_t*>(event));
}

void XimClient::add_window(xcb_window_t window, ImeListener* listener) {
  // The listener is not owned and must live until `remove_window`. Before the connection opens it
  // is only stored, and `on_open` requests the context.
  contexts_[window].listener = listener;
  if (open_) create_context(window);
}

void XimClient::remove_window(xcb_window_t window) {
  auto found = contexts_.find(window);
  if (found == contexts_.end()) return;
  if (open_ && found->second.ic != 0) xcb_xim_destroy_ic(im_, found->second.ic, nullptr, nullptr);
  contexts_.erase(found);
}

bool XimClient::forward_key(xcb_window_t window, const xcb_key_press_event_t* event) {
  auto found = contexts_.find(window);
  // Returns false also for a window without focus, so its keys never enter a composition.
  if (!open_ || found == contexts_.end() || found->second.ic == 0 || !found->second.focused) return false;
  return xcb_xim_forward_event(im_, found->second.ic, const_cast<xcb_key_press_event_t*>(event));
}

// Sends the stored focus once a context exists; `set_focus` and `on_create_ic` both end here,
// whichever comes last. The spot is sent again with the focus because it may have been set before
// the context existed.
void XimClient::apply_focus(xcb_window_t window, Context& context) {
  if (!open_ || context.ic == 0) return;
  if (context.focused) {
    xcb_xim_set_ic_focus(im_, context.ic);
    if (context.spot) set_spot(window, context.spot->first, context.spot->second);
  } else {
    xcb_xim_unset_ic_focus(im_, context.ic);
  }
}

void XimClient::set_focus(xcb_window_t window, bool focused) {
  auto found = contexts_.find(window);
  if (found == contexts_.end() || found->second.focused == focused) return;
  found->second.focused = focused;
  apply_focus(window, found->second);
}

void XimClient::set_spot(xcb_window_t window, std::int16_t x, std::int16_t y) {
  auto found = contexts_.find(window);
  if (found == contexts_.end()) return;
  // Stored before the check, so a spot given too early is sent later by `apply_focus`.
  found->second.spot = {x, y};
  if (!open_ || found->second.ic == 0) return;
  xcb_point_t spot{x, y};
  xcb_xim_nested_list preedit = xcb_xim_create_nested_list(im_, XCB_XIM_XNSpotLocation, &spot, nullptr);
  xcb_xim_set_ic_values(im_, found->second.ic, nullptr, nullptr, XCB_XIM_XNPreeditAttributes, &preedit, nullptr);
  std::free(preedit.data);
}

}  // namespace dore_linux
