// Waits, off any executor, until `done()` holds: polls it every millisecond and gives up after
// ten seconds (false). For tests whose condition is reached on other threads.
#pragma once

#include <chrono>
#include <thread>

namespace vara::test {

template <typename Done>
bool eventually(Done done) {
  for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10); !done();) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace vara::test
