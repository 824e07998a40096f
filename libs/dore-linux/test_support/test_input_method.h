// TestInputMethod: an X input method server for tests (through xcb-imdkit's server side), on its
// own connection and thread, composing as a Japanese input method would: the "a" key starts or
// extends a composition of "あ"s (drawn as pre-edit with the caret at its end), Return commits
// it, Escape cancels it (the pre-edit is erased, then ended without a commit), and every other
// key goes back to the program unused. It keeps the last spot a program gave for its candidate
// window. Programs find it through XMODIFIERS=@im=<name>.
#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "dore-linux/x11/connection.h"

struct _xcb_im_t;
struct _xcb_im_input_context_t;

namespace dore_linux::test {

class TestInputMethod {
 public:
  static constexpr const char* kName = "vantrel-test-im";

  TestInputMethod();
  ~TestInputMethod();

  // Whether a program made an input context and gave it the focus.
  bool has_focused_context() const { return focused_; }
  // The last spot location a program set, in its window's device pixels (none yet: nullopt).
  std::optional<std::pair<int, int>> spot() const;
  // A message of a program, by its opcode (`arg`: the key event of a forwarded key).
  void on_message(_xcb_im_input_context_t* ic, std::uint8_t opcode, void* arg);

 private:
  void handle_key(_xcb_im_input_context_t* ic, xcb_key_press_event_t* event);
  void serve();

  std::shared_ptr<XConnection> x_;
  xcb_window_t window_ = XCB_NONE;
  _xcb_im_t* im_ = nullptr;
  std::u32string composing_;
  std::atomic<bool> focused_{false};
  mutable std::mutex spot_lock_;
  std::optional<std::pair<int, int>> spot_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace dore_linux::test
