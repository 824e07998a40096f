// FpsCounter: the diagnostic frames-per-second overlay in the bottom-left corner of every window.
//
// Off (both switches unset), it renders an Empty element and schedules nothing. On, each render
// counts a frame when one was presented since the last render, computes the rate over the frames
// of the last second, alternates its background between red and blue, and (unless the
// no-refresh switch is on) asks to be notified at the next frame, which keeps the window drawing
// every frame. Instants come from the dispatcher's monotonic clock.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "dore/window_root/fps_switches.h"
#include "scheduler/dispatcher/platform_dispatcher.h"

namespace dore {

class Window;

class FpsCounter {
 public:
  explicit FpsCounter(FpsSwitches switches = FpsSwitches::process()) : switches_(switches) {}

  AnyElement render(Window& window, Context<FpsCounter>& cx);

  // Steps of one render at `now`: counts the presented frame (if any), drops the instants older
  // than a second, recomputes the rate and flips the colour.
  void count_frame(scheduler::Instant now);

  double fps() const { return fps_; }
  bool blink() const { return blink_; }
  std::size_t counted_frames() const { return frame_times_.size(); }
  // "59.94 fps".
  std::string text() const;
  const FpsSwitches& switches() const { return switches_; }
  // Set when a frame was presented since the last render.
  const std::shared_ptr<std::atomic<bool>>& frame_flag() const { return frame_flag_; }

 private:
  FpsSwitches switches_;
  std::deque<scheduler::Instant> frame_times_;
  std::shared_ptr<std::atomic<bool>> frame_flag_ = std::make_shared<std::atomic<bool>>(false);
  double fps_ = 0.0;
  bool blink_ = false;
};

}  // namespace dore
