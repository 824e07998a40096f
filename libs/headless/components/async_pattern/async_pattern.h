// AsyncPattern: a small text animation that shows one of its frames at a time, 150 ms each, in a
// loop for as long as it is drawn (the pending reply's dots). An empty frame list shows nothing.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "dore/shared_string/shared_string.h"
#include "headless/components/xhelper/component.h"

namespace headless::async_pattern {

// The frame shown at progress x (0 to 1) of one loop over `count` frames; 0 for no frames.
std::size_t frame_index(std::size_t count, float progress);

class AsyncPattern : public Component<AsyncPattern> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::async_pattern::async_pattern::AsyncPattern";

  explicit AsyncPattern(std::vector<dore::SharedString> frames) : frames_(std::move(frames)) {}

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  std::vector<dore::SharedString> frames_;
};

}  // namespace headless::async_pattern
