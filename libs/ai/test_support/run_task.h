// Runs a task to its end on the deterministic test dispatcher and hands back its value.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "scheduler/task/task.h"
#include "scheduler/test_support/test_dispatcher.h"

namespace ai::test {

template <typename T>
T run_task(scheduler::Task<T> task) {
  auto dispatcher = std::make_shared<scheduler::test::TestDispatcher>();
  scheduler::test::TestExecutors executors(dispatcher);
  auto spawned = executors.background.spawn(std::move(task));
  dispatcher->run_until_parked();
  EXPECT_TRUE(spawned.is_ready());
  return std::move(spawned).take_ready();
}

}  // namespace ai::test
