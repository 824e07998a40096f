// XimClient: the program's connection to an X input method (XIM, through xcb-imdkit): the one
// named by XMODIFIERS (@im=...), or the server's default. Each window gets an input context
// with on-the-spot pre-edit: the input method sends the composition as it changes, the caret
// inside it, and the committed text, and places its candidate window at the spot the window
// gives (the caret). Key presses go to the input method first while it is connected; what it
// does not use comes back and is handled as an ordinary key. Without an input method, keys go
// straight to the window. Main thread only.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct _xcb_xim_t;

namespace dore_linux {

class XConnection;

// What an input context reports to its window.
class ImeListener {
 public:
  virtual ~ImeListener() = default;
  // The composition ended with this text.
  virtual void ime_commit(std::string_view text) = 0;
  // The composition as it stands (empty: erased, though still going on), with the caret in
  // UTF-16 units when known.
  virtual void ime_preedit(std::string_view text, std::optional<std::size_t> caret_utf16) = 0;
  // The composition ended without a commit (cancelled, or ended before its commit arrives).
  virtual void ime_end_composition() = 0;
  // A key the input method did not use.
  virtual void ime_forward_key(const xcb_key_press_event_t* event) = 0;
};

class XimClient {
 public:
  explicit XimClient(const XConnection& x);
  ~XimClient();
  XimClient(const XimClient&) = delete;
  XimClient& operator=(const XimClient&) = delete;

  // Input-method protocol events are consumed here.
  bool filter(const xcb_generic_event_t* event);
  void add_window(xcb_window_t window, ImeListener* listener);
  void remove_window(xcb_window_t window);
  // Hands a key event to the window's input context; false when there is none (the caller
  // handles the key itself).
  bool forward_key(xcb_window_t window, const xcb_key_press_event_t* event);
  // Whether the window's text input takes compositions now (focus of its input context).
  void set_focus(xcb_window_t window, bool focused);
  // Where the candidate window goes, in window device pixels (the caret's bottom left).
  void set_spot(xcb_window_t window, std::int16_t x, std::int16_t y);
  bool is_connected() const { return open_; }

 private:
  struct Context {
    ImeListener* listener = nullptr;
    std::uint16_t ic = 0;  // 0 until the input method created it
    bool focused = false;
    bool composing = false;  // a pre-edit was drawn since the last commit or end
    std::u32string preedit;
    std::optional<std::pair<std::int16_t, std::int16_t>> spot;
  };
  static void on_open(_xcb_xim_t* im, void* self);
  static void on_create_ic(_xcb_xim_t* im, std::uint16_t ic, void* window);
  void create_context(xcb_window_t window);
  Context* context_of_ic(std::uint16_t ic, xcb_window_t* window = nullptr);
  void apply_focus(xcb_window_t window, Context& context);

  friend struct XimCallbacks;
  const XConnection& x_;
  _xcb_xim_t* im_ = nullptr;
  bool open_ = false;
  std::unordered_map<xcb_window_t, Context> contexts_;
};

}  // namespace dore_linux
