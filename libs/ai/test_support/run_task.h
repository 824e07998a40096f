// Runs a task to its end on the calling thread, outside any runtime, and hands back its value.
// Work the task waits on (the HTTP client's transfers, a loopback server) runs on threads of its
// own; a task that has not completed within the limit fails the test and stops it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "http-client/test_support/loopback_server.h"
#include "scheduler/task/task.h"

namespace ai::test {

template <typename T>
T run_task(scheduler::Task<T> task) {
  auto result = http_client::test::block_on(std::move(task), std::chrono::seconds(30));
  if (!result) {
    ADD_FAILURE() << "the task did not complete";
    std::abort();
  }
  return std::move(*result);
}

}  // namespace ai::test
