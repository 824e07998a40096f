/*
 * Turns presented frames into a rate and draws it as a small coloured box. A shared flag links one
 * render to the next: the next-frame callback raises it and notifies the view, and the following
 * render consumes it in count_frame, before text() formats the rate.
 */
#include "dore/window_root/fps_counter.h"

#include <chrono>

#include <fmt/format.h>

#include "dore/div/div.h"
#include "dore/element/empty.h"
#include "dore/window/window.h"

namespace dore {

void FpsCounter::count_frame(scheduler::Instant now) {
  // Reading and clearing in one step counts a presented frame once.
  if (frame_flag_->exchange(false)) frame_times_.push_back(now);
  while (!frame_times_.empty() && now - frame_times_.front() > std::chrono::seconds(1)) frame_times_.pop_front();
  // n instants bound n - 1 intervals: eleven, 100 ms apart, give 10 / 1.0 s = 10 fps. With fewer
  // than two the previous rate stays.
  if (frame_times_.size() >= 2) {
    double span = std::chrono::duration<double>(now - frame_times_.front()).count();
    if (span > 0) fps_ = static_cast<double>(frame_times_.size() - 1) / span;
  }
  blink_ = !blink_;
}

AnyElement FpsCounter::render(Window& window, Context<FpsCounter>& cx) {
  if (!switches_.shown()) return into_any_element(Empty{});
  // Taken before count_frame flips it, so the first render is red.
  bool was_blink = blink_;
  count_frame(cx->background_executor().now());
  if (!switches_.no_refresh) {
    window.run_on_next_frame([flag = frame_flag_, view = window.current_view()](Window&, App& app) {
      flag->store(true);
      app.notify(view);
    });
  }
  Div counter;
  StyleRefinement& style = counter.style();
  style.position = Position::Absolute;
  style.inset.bottom = Length::pixels(0);
  style.inset.left = Length::pixels(0);
  style.padding = {RelativeLength::rems(0.25f), RelativeLength::rems(0.5f), RelativeLength::rems(0.25f),
                   RelativeLength::rems(0.5f)};
  style.background = Background{Hsla{was_blink ? 2.0f / 3.0f : 0.0f, 1.0f, 0.5f, 0.5f}};
  style.text.color = Hsla{0, 0, 1, 1};
  return into_any_element(std::move(counter).child(text()));
}

std::string FpsCounter::text() const { return fmt::format("{:.2f} fps", fps_); }

}  // namespace dore
