/*
 * Plays a list of strings as a looping animation by mapping the loop's progress to an index.
 * render hands the list to the animation callback, which asks frame_index for the string to show.
 */
#include "headless/components/async_pattern/async_pattern.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "dore/animation/animable_element.h"
#include "dore/div/div.h"
#include "dore/element/empty.h"
#include "headless/components/xhelper/saturating.h"

namespace headless::async_pattern {

std::size_t frame_index(std::size_t count, float progress) {
  if (count == 0) return 0;
  // With 4 frames, 0.3 gives floor(1.2) = 1, while 1.0 gives 4, which the remainder wraps to 0.
  return saturating_index(std::floor(progress * static_cast<float>(count))) % count;
}

dore::AnyElement AsyncPattern::render(dore::Window&, dore::App&) {
  if (frames_.empty()) return dore::into_any_element(dore::Empty{});
  // The callback outlives this call, so it shares ownership of the list; moving frames_ out leaves
  // the component good for one render.
  auto frames = std::make_shared<const std::vector<dore::SharedString>>(std::move(frames_));
  auto duration = std::chrono::milliseconds(150 * static_cast<std::int64_t>(frames->size()));
  dore::Animation animation = dore::Animation{}.with_duration(duration).repeating();
  return dore::into_any_element(
      dore::AnimableElement<dore::Div>(dore::ElementId::name(dore::SharedString::from_static("AsyncPattern")),
                                       dore::div(), std::move(animation))
          .with_animator([frames](dore::Div div, float progress, dore::Window&, dore::App&) {
            return std::move(div).child((*frames)[frame_index(frames->size(), progress)]);
          }));
}

}  // namespace headless::async_pattern
