// For tests whose App runs work on threads of their own (the async runtime, loopback servers):
// ticks the test dispatcher's main thread until `done()`, false when it still is not after
// `limit` of real time.
#pragma once

#include <chrono>
#include <thread>

#include "scheduler/test_support/test_dispatcher.h"

namespace dore::test {

template <typename Done>
bool pump_until(scheduler::test::TestDispatcher& dispatcher, Done done,
                std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  auto give_up = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    dispatcher.run_until_parked();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

}  // namespace dore::test
