#include "scheduler/main_queue/main_thread_queue.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace scheduler {
namespace {

Runnable recording(std::vector<std::string>& log, std::string name) {
  return Runnable::from([&log, name] { log.push_back(name); });
}

TEST(MainThreadQueueTest, WithOnlyLowQueuedEveryPopTakesIt) {
  auto [sender, receiver] = make_main_thread_queue();
  std::vector<std::string> log;
  for (int i = 0; i < 50; ++i) sender.send(recording(log, std::to_string(i)), Priority::Low);
  for (int i = 0; i < 50; ++i) {
    MainThreadPop pop = receiver.pop();
    ASSERT_TRUE(pop.runnable);
    std::move(pop.runnable).run();
  }
  ASSERT_EQ(log.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(log[i], std::to_string(i)) << "first in, first out";
  EXPECT_FALSE(receiver.pop().runnable);
}

TEST(MainThreadQueueTest, NonEmptyQueuesAreChosenInProportionToTheirWeights) {
  auto [sender, receiver] = make_main_thread_queue();
  std::vector<std::string> log;
  constexpr int kPops = 20000;
  std::array<int, 3> taken{};
  // Keep every queue non-empty so each pop chooses among all three.
  for (int i = 0; i < kPops + 1; ++i) {
    sender.send(recording(log, "h"), Priority::High);
    sender.send(recording(log, "m"), Priority::Medium);
    sender.send(recording(log, "l"), Priority::Low);
  }
  for (int i = 0; i < kPops; ++i) {
    MainThreadPop pop = receiver.pop();
    ASSERT_TRUE(pop.runnable);
    std::move(pop.runnable).run();
    const std::string& name = log.back();
    ++taken[name == "h" ? 0 : name == "m" ? 1 : 2];
  }
  EXPECT_NEAR(taken[0] / double(kPops), 0.6, 0.02);
  EXPECT_NEAR(taken[1] / double(kPops), 0.3, 0.02);
  EXPECT_NEAR(taken[2] / double(kPops), 0.1, 0.02);
}

TEST(MainThreadQueueTest, CopiedReceiversDrawTheSameSequence) {
  auto queue = make_main_thread_queue();
  auto& sender = queue.first;
  auto& receiver = queue.second;
  std::vector<std::string> first_log;
  std::vector<std::string> second_log;
  auto run_pops = [&](MainThreadReceiver& r, std::vector<std::string>& log) {
    for (int i = 0; i < 40; ++i) {
      sender.send(recording(log, "h"), Priority::High);
      sender.send(recording(log, "l"), Priority::Low);
    }
    for (int i = 0; i < 40; ++i) std::move(r.pop().runnable).run();
    while (Runnable pop = r.pop().runnable) pop.reset();
  };
  MainThreadReceiver a(receiver);
  run_pops(a, first_log);
  MainThreadReceiver b(receiver);
  run_pops(b, second_log);
  EXPECT_EQ(first_log, second_log);
}

TEST(MainThreadQueueTest, WorkSentWhileTheReceiverHoldsABatchIsWeighedWithIt) {
  auto [sender, receiver] = make_main_thread_queue();
  std::vector<std::string> log;
  constexpr int kEach = 3000;
  for (int i = 0; i < kEach; ++i) sender.send(recording(log, "m"), Priority::Medium);
  std::move(receiver.pop().runnable).run();  // the receiver now holds the other Medium work
  for (int i = 0; i < kEach; ++i) sender.send(recording(log, "h"), Priority::High);
  EXPECT_EQ(receiver.len(), 2u * kEach - 1);
  constexpr int kPops = 1500;
  int high = 0;
  for (int i = 0; i < kPops; ++i) {
    std::move(receiver.pop().runnable).run();
    if (log.back() == "h") ++high;
  }
  // High 60 against Medium 30 while both are queued.
  EXPECT_NEAR(high / double(kPops), 2.0 / 3.0, 0.04);
}

TEST(MainThreadQueueTest, ADroppedReceiverHandsWhatItTookToTheOthersInOrder) {
  auto queue = make_main_thread_queue();
  auto& sender = queue.first;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) sender.send(recording(log, std::to_string(i)), Priority::Low);
  auto taking = std::make_unique<MainThreadReceiver>(queue.second);
  std::move(taking->pop().runnable).run();
  sender.send(recording(log, "3"), Priority::Low);
  taking.reset();
  while (Runnable pop = queue.second.pop().runnable) std::move(pop).run();
  EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(MainThreadQueueTest, TheLastReceiverDropsWhatItHeld) {
  auto queue = std::make_unique<std::pair<MainThreadSender, MainThreadReceiver>>(make_main_thread_queue());
  MainThreadSender sender = queue->first;
  bool ran = false;
  sender.send(Runnable::from([] {}), Priority::Medium);
  sender.send(Runnable::from([&] { ran = true; }), Priority::Medium);
  std::move(queue->second.pop().runnable).run();
  queue.reset();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(sender.send(Runnable::from([] {}), Priority::Medium));
}

TEST(MainThreadQueueTest, PopReportsClosedOnlyWhenNoSenderRemains) {
  auto queue = std::make_unique<std::pair<MainThreadSender, MainThreadReceiver>>(make_main_thread_queue());
  MainThreadReceiver receiver = queue->second;
  auto sender = std::make_unique<MainThreadSender>(queue->first);
  queue.reset();
  EXPECT_FALSE(receiver.pop().closed);
  sender.reset();
  EXPECT_TRUE(receiver.pop().closed);
}

TEST(MainThreadQueueTest, SendingWithoutReceiverDropsTheRunnable) {
  auto queue = std::make_unique<std::pair<MainThreadSender, MainThreadReceiver>>(make_main_thread_queue());
  MainThreadSender sender = queue->first;
  queue.reset();
  bool ran = false;
  EXPECT_FALSE(sender.send(Runnable::from([&] { ran = true; }), Priority::Medium));
  EXPECT_FALSE(ran);
}

TEST(MainThreadQueueDeathTest, RealtimeAudioIsNeverQueued) {
  auto [sender, receiver] = make_main_thread_queue();
  EXPECT_DEATH(sender.send(Runnable::from([] {}), Priority::RealtimeAudio),
               "Realtime audio priority runs on a dedicated thread and is never queued");
}

}  // namespace
}  // namespace scheduler
