/*
 * Drives the two halves of a main-thread queue with runnables that write to a log when run, so
 * that the order of pops can be read back from the log. The tests cover order within one priority,
 * the weighted choice among priorities, work held by a receiver that is copied or dropped, and
 * sends with no receiver left. Some bind a receiver to its thread and send from a second thread
 * too. The logs have no lock, so work runs on one thread at a time, with joins in between. Where
 * both halves must go at a chosen point, the pair sits in a unique_ptr.
 */
#include "scheduler/main_queue/main_thread_queue.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace scheduler {
namespace {

// The log is held by reference and must outlive the run. A runnable dropped unrun adds no entry,
// so the log shows only what ran.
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
    // `run` can be called only on an rvalue, and it leaves the runnable empty.
    std::move(pop.runnable).run();
  }
  // Stops here on a wrong count, because the next loop indexes the log up to 49.
  ASSERT_EQ(log.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(log[i], std::to_string(i)) << "first in, first out";
  // A pop from an empty queue returns at once with an empty runnable.
  EXPECT_FALSE(receiver.pop().runnable);
}

TEST(MainThreadQueueTest, NonEmptyQueuesAreChosenInProportionToTheirWeights) {
  auto [sender, receiver] = make_main_thread_queue();
  std::vector<std::string> log;
  constexpr int kPops = 20000;
  std::array<int, 3> taken{};
  // Keep every queue non-empty so each pop chooses among all three.
  for (int i = 0; i < kPops + 1; ++i) {
    // 20001 of each are sent, so even if all 20000 pops took one priority, one of its runnables
    // would remain.
    sender.send(recording(log, "h"), Priority::High);
    sender.send(recording(log, "m"), Priority::Medium);
    sender.send(recording(log, "l"), Priority::Low);
  }
  for (int i = 0; i < kPops; ++i) {
    MainThreadPop pop = receiver.pop();
    ASSERT_TRUE(pop.runnable);
    std::move(pop.runnable).run();
    // The runnable has just appended its name, so the last entry tells which priority this pop
    // took.
    const std::string& name = log.back();
    ++taken[name == "h" ? 0 : name == "m" ? 1 : 2];
  }
  // The margin of 0.02 is 400 pops of 20000. For independent draws the standard deviation of a 0.6
  // share is about 0.0035, so chance alone hardly ever crosses it.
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
    // Runs 40 of the 80 queued to record the choices. The rest are dropped unrun below, so the
    // next receiver starts with empty queues and the log keeps 40 entries.
    for (int i = 0; i < 40; ++i) std::move(r.pop().runnable).run();
    while (Runnable pop = r.pop().runnable) pop.reset();
  };
  MainThreadReceiver a(receiver);
  run_pops(a, first_log);
  // Copied from `receiver`, which is itself never popped, so `b` starts from the same state as `a`
  // did even though `a` has popped since.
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
  // 3000 + 3000 - 1 = 5999: the length counts what the receiver holds as well as what was sent
  // after its pop.
  EXPECT_EQ(receiver.len(), 2u * kEach - 1);
  // Fewer pops than the 2999 Medium or 3000 High runnables waiting, so neither priority can run
  // out while the share is measured.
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
  // A copy, so that `queue.second` remains as the receiver that gets the work back.
  auto taking = std::make_unique<MainThreadReceiver>(queue.second);
  std::move(taking->pop().runnable).run();
  // Sent after `taking` popped, so "1" and "2" must come back ahead of it; putting them behind
  // would give 0, 3, 1, 2.
  sender.send(recording(log, "3"), Priority::Low);
  taking.reset();
  while (Runnable pop = queue.second.pop().runnable) std::move(pop).run();
  EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(MainThreadQueueTest, TheLastReceiverDropsWhatItHeld) {
  auto queue = std::make_unique<std::pair<MainThreadSender, MainThreadReceiver>>(make_main_thread_queue());
  // This copy outlives the pair, so the last send below still has a sender to go through.
  MainThreadSender sender = queue->first;
  bool ran = false;
  // Only there to be popped, so that the receiver has taken work while the second runnable still
  // waits.
  sender.send(Runnable::from([] {}), Priority::Medium);
  sender.send(Runnable::from([&] { ran = true; }), Priority::Medium);
  std::move(queue->second.pop().runnable).run();
  // Destroys the only receiver.
  queue.reset();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(sender.send(Runnable::from([] {}), Priority::Medium));
}

TEST(MainThreadQueueTest, PopReportsClosedOnlyWhenNoSenderRemains) {
  auto queue = std::make_unique<std::pair<MainThreadSender, MainThreadReceiver>>(make_main_thread_queue());
  MainThreadReceiver receiver = queue->second;
  auto sender = std::make_unique<MainThreadSender>(queue->first);
  // Leaves exactly one receiver and one sender, the copies made above.
  queue.reset();
  // The queue is empty but a sender lives, so an empty pop alone must not read as closed.
  EXPECT_FALSE(receiver.pop().closed);
  sender.reset();
  EXPECT_TRUE(receiver.pop().closed);
}

// Sets its flag when the work that holds it is destroyed.
struct FlagOnDrop {
  explicit FlagOnDrop(bool* flag) : flag(flag) {}
  // Empties the source, so that only the final holder sets the flag. The guard is moved several
  // times on its way into the runnable, and otherwise the first moved-from temporary to be
  // destroyed would set it early.
  FlagOnDrop(FlagOnDrop&& other) noexcept : flag(std::exchange(other.flag, nullptr)) {}
  ~FlagOnDrop() {
    if (flag) *flag = true;
  }
  bool* flag;
};

// The send itself drops what it could not queue: the caller is left with nothing to drop.
TEST(MainThreadQueueTest, SendingWithoutReceiverDropsTheRunnable) {
  auto queue = std::make_unique<std::pair<MainThreadSender, MainThreadReceiver>>(make_main_thread_queue());
  MainThreadSender sender = queue->first;
  queue.reset();
  bool ran = false;
  bool dropped = false;
  Runnable runnable = Runnable::from([&ran, guard = FlagOnDrop(&dropped)] { ran = true; });
  EXPECT_FALSE(sender.send(std::move(runnable), Priority::Medium));
  // `runnable` is still in scope, so its own destructor cannot be what set the flag.
  EXPECT_TRUE(dropped);
  EXPECT_FALSE(runnable);
  EXPECT_FALSE(ran);
}

// A queued runnable is the queue's: the sender's variable is empty and the work runs once, popped.
TEST(MainThreadQueueTest, SendingTakesTheRunnable) {
  auto [sender, receiver] = make_main_thread_queue();
  // Makes the loop's sends come from the bound thread, while `other` sends from an unbound one.
  receiver.take_sends_of_this_thread();
  int runs = 0;
  for (Priority priority : {Priority::High, Priority::Medium, Priority::Low}) {
    Runnable runnable = Runnable::from([&runs] { ++runs; });
    EXPECT_TRUE(sender.send(std::move(runnable), priority));
    EXPECT_FALSE(runnable);
  }
  std::thread other([&sender] {
    Runnable runnable = Runnable::from([] {});
    EXPECT_TRUE(sender.send(std::move(runnable), Priority::Medium));
    EXPECT_FALSE(runnable);
  });
  other.join();
  while (Runnable popped = receiver.pop().runnable) std::move(popped).run();
  // Three, not four: the other thread's runnable counts nothing.
  EXPECT_EQ(runs, 3);
}

// The sends of the thread a receiver is bound to, interleaved with another thread's, pop exactly
// as the same sends made through the lock from one thread: first in, first out within each
// priority, and the same weighted choice.
TEST(MainThreadQueueTest, BoundThreadSendsInterleavedWithAnotherThreadsPopAsIfAllWentThroughTheLock) {
  constexpr int kRounds = 300;
  constexpr std::array<Priority, 3> kPriorities{Priority::High, Priority::Medium, Priority::Low};
  // Plays one fixed script of sends and pops on a queue. `elsewhere` decides only whether the "a"
  // and "c" groups are sent from a thread of their own.
  auto script = [&](MainThreadSender& sender, MainThreadReceiver& receiver, bool elsewhere) {
    std::vector<std::string> log;
    auto send_three = [&](std::string from) {
      for (Priority priority : kPriorities)
        sender.send(recording(log, from + std::to_string(static_cast<int>(priority))), priority);
    };
    auto send_from_other = [&](std::string from) {
      if (elsewhere) {
        // Joined at once, so the order of sends is the same on each run and can be compared with
        // the single-threaded script.
        std::thread([&] { send_three(from); }).join();
      } else {
        send_three(from);
      }
    };
    for (int round = 0; round < kRounds; ++round) {
      const std::string at = std::to_string(round);
      send_from_other("a" + at);
      send_three("b" + at);  // after what the other thread sent, with no pop in between
      send_from_other("c" + at);
      // Nine are sent and seven popped per round, so the backlog grows by two each time, to 600
      // after 300 rounds, and pops meet both old and new work.
      for (int pop = 0; pop < 7; ++pop) std::move(receiver.pop().runnable).run();
    }
    while (Runnable pop = receiver.pop().runnable) std::move(pop).run();
    return log;
  };
  auto bound = make_main_thread_queue();
  bound.second.take_sends_of_this_thread();
  auto locked = make_main_thread_queue();
  const std::vector<std::string> through_bound = script(bound.first, bound.second, true);
  const std::vector<std::string> through_lock = script(locked.first, locked.second, false);
  ASSERT_EQ(through_bound.size(), 9u * kRounds);
  EXPECT_EQ(through_bound, through_lock);
}

// A bound receiver that goes while another thread keeps sending hands back all it held, its
// thread's sends go on through the lock, and the other receiver runs everything left in order.
TEST(MainThreadQueueTest, ABoundReceiverDroppedWhileAnotherThreadSendsLosesNothing) {
  constexpr int kEach = 2000;
  auto queue = make_main_thread_queue();
  MainThreadSender& sender = queue.first;
  // (sender, sequence number) of each run; the bound thread runs first, the test thread after.
  std::vector<std::pair<int, int>> ran;
  auto work = [&ran](int from, int i) { return Runnable::from([&ran, from, i] { ran.emplace_back(from, i); }); };
  // Holds back the other thread until the receiver is bound, so that its sends meet a bound
  // receiver.
  std::atomic<bool> bound_ready{false};
  std::thread other([&] {
    while (!bound_ready.load()) std::this_thread::yield();
    for (int i = 0; i < kEach; ++i) sender.send(work(1, i), Priority::Medium);
  });
  std::thread bound([&] {
    auto receiver = std::make_unique<MainThreadReceiver>(queue.second);
    receiver->take_sends_of_this_thread();
    bound_ready.store(true);
    int i = 0;
    for (; i < kEach / 2; ++i) {
      sender.send(work(0, i), Priority::Medium);
      // Pops after each third send, 334 times in all. Each pop follows a send of this thread, so
      // there is always something to run.
      if (i % 3 == 0) std::move(receiver->pop().runnable).run();
    }
    // Goes halfway through this thread's sends, while it may still hold unpopped work.
    receiver.reset();
    for (; i < kEach; ++i) sender.send(work(0, i), Priority::Medium);
  });
  bound.join();
  other.join();
  while (Runnable pop = queue.second.pop().runnable) std::move(pop).run();
  ASSERT_EQ(ran.size(), 2u * kEach);
  // The next sequence number expected from each sender. Order between the two threads depends on
  // timing and is not checked: runs (0,0), (1,0), (0,1) pass and leave {2, 1}.
  std::array<int, 2> next{0, 0};
  for (auto [from, i] : ran) {
    ASSERT_EQ(i, next[from]) << "from " << from;
    ++next[from];
  }
}

// Dropped with the last receiver, a runnable sends again from the bound thread; the send is
// answered false and its runnable dropped, not pushed into the queues being torn down.
TEST(MainThreadQueueTest, WorkDroppedWithTheLastBoundReceiverSendsInVain) {
  struct SendOnDrop {
    MainThreadSender* sender;
    std::vector<bool>* answers;
    int* dropped;
    SendOnDrop(MainThreadSender* s, std::vector<bool>* a, int* d) : sender(s), answers(a), dropped(d) {}
    // A moved-from guard has no sender and does nothing when destroyed, so each runnable sends
    // again just once.
    SendOnDrop(SendOnDrop&& other) noexcept
        : sender(std::exchange(other.sender, nullptr)), answers(other.answers), dropped(other.dropped) {}
    ~SendOnDrop() {
      if (sender == nullptr) return;
      struct CountDrop {
        int* dropped;
        CountDrop(CountDrop&& other) noexcept : dropped(std::exchange(other.dropped, nullptr)) {}
        explicit CountDrop(int* d) : dropped(d) {}
        ~CountDrop() {
          if (dropped) ++*dropped;
        }
      };
      // The new runnable carries a counter, so the test sees both the answer and whether the
      // refused work was destroyed.
      answers->push_back(sender->send(Runnable::from([count = CountDrop(dropped)] {}), Priority::Medium));
    }
  };
  auto queue = std::make_unique<std::pair<MainThreadSender, MainThreadReceiver>>(make_main_thread_queue());
  MainThreadSender sender = queue->first;
  queue->second.take_sends_of_this_thread();
  std::vector<bool> answers;
  int dropped = 0;
  for (int i = 0; i < 3; ++i) {
    sender.send(Runnable::from([guard = SendOnDrop(&sender, &answers, &dropped)] {}), Priority::Medium);
  }
  // One more waits in the shared queues, sent from elsewhere.
  std::thread([&] {
    sender.send(Runnable::from([guard = SendOnDrop(&sender, &answers, &dropped)] {}), Priority::Low);
  }).join();
  // Drops the four waiting runnables, whose guards use `sender`, `answers` and `dropped`; all
  // three must still be alive here.
  queue.reset();
  EXPECT_EQ(answers, std::vector<bool>(4, false));
  EXPECT_EQ(dropped, 4);
}

TEST(MainThreadQueueDeathTest, OnlyOneReceiverTakesTheSendsOfOneThread) {
  auto [sender, receiver] = make_main_thread_queue();
  MainThreadReceiver other(receiver);
  receiver.take_sends_of_this_thread();
  receiver.take_sends_of_this_thread();  // again on its own thread: nothing changes
  // The statement runs in a child process, so a failed bind there leaves this process's receivers
  // as they were.
  EXPECT_DEATH(other.take_sends_of_this_thread(), "another receiver already takes the sends of a thread");
  EXPECT_DEATH(std::thread([&] { receiver.take_sends_of_this_thread(); }).join(),
               "a receiver takes the sends of one thread only");
}

TEST(MainThreadQueueDeathTest, RealtimeAudioIsNeverQueued) {
  auto [sender, receiver] = make_main_thread_queue();
  // The process ends with this message; the send does not just answer false.
  EXPECT_DEATH(sender.send(Runnable::from([] {}), Priority::RealtimeAudio),
               "Realtime audio priority runs on a dedicated thread and is never queued");
}

}  // namespace
}  // namespace scheduler
