// Polls a condition the way a painting window does (the video's pictures are pulled, not
// pushed): true once `done()` holds, false when `limit` of real time passed first.
#pragma once

#include <chrono>
#include <thread>

namespace video::test {

template <typename Done>
bool poll_until(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  auto give_up = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace video::test
