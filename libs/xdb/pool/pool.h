// A pool of SQLite connections to one database file, safe to use from any thread. Each acquire
// hands out one connection for the caller's exclusive use; it goes back to the pool when the
// handle is dropped. Waiting acquirers are served in arrival order and give up after the acquire
// time-out. Idle and old connections are closed lazily, on the next acquire or release; the pool
// starts no thread of its own.
//
// `acquire` blocks its thread while it waits; `acquire_async` suspends the awaiting task instead
// (co_await pool->acquire_async()), in the same arrival-order queue.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "scheduler/task/waker.h"
#include "vara/error/error.h"
#include "xdb/connection/connection.h"

namespace xdb {

struct PoolOptions {
  std::size_t max_connections = 10;
  std::size_t min_connections = 0;
  std::chrono::milliseconds acquire_timeout = std::chrono::seconds(30);
  std::chrono::milliseconds slow_acquire_threshold = std::chrono::seconds(2);
  std::chrono::milliseconds idle_timeout = std::chrono::minutes(10);
  std::chrono::milliseconds max_lifetime = std::chrono::minutes(30);
  bool test_before_acquire = true;
};

class Pool;
class PendingAcquire;

// A connection borrowed from the pool; returned when dropped.
class PooledConnection {
 public:
  PooledConnection(PooledConnection&& other) noexcept = default;
  PooledConnection& operator=(PooledConnection&& other) noexcept;
  PooledConnection(const PooledConnection&) = delete;
  PooledConnection& operator=(const PooledConnection&) = delete;
  ~PooledConnection();

  Connection& operator*() { return entry_->connection; }
  Connection* operator->() { return &entry_->connection; }
  Connection& connection() { return entry_->connection; }

 private:
  friend class Pool;
  friend class PendingAcquire;
  struct Entry {
    Connection connection;
    std::chrono::steady_clock::time_point opened_at;
    std::chrono::steady_clock::time_point released_at;
  };
  PooledConnection(std::shared_ptr<Pool> pool, std::unique_ptr<Entry> entry)
      : pool_(std::move(pool)), entry_(std::move(entry)) {}
  void give_back();

  std::shared_ptr<Pool> pool_;
  std::unique_ptr<Entry> entry_;
};

// A transaction on a pooled connection: BEGIN when made, rolled back when dropped uncommitted.
class Transaction {
 public:
  Transaction(Transaction&& other) noexcept
      : connection_(std::move(other.connection_)), open_(std::exchange(other.open_, false)) {}
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();

  Connection& connection() { return *connection_; }
  Connection& operator*() { return *connection_; }
  Connection* operator->() { return &*connection_; }
  Result<void> commit();
  Result<void> rollback();

 private:
  friend class Pool;
  explicit Transaction(PooledConnection connection) : connection_(std::move(connection)) {}
  PooledConnection connection_;
  bool open_ = true;
};

// An acquire waiting in the pool's queue without blocking a thread; a pollable for co_await. The
// pool decides a suspended acquire itself (hands it a connection, or fails it when the pool is
// closed) before waking it, so a wake always finds it decided, except at the time-out: nothing in
// the pool fires then, so a caller whose task must wake at the time-out arms a timer for
// `deadline()` on the same waker (the chat store arms a runtime timer); an acquire resumed
// undecided has timed out. Dropped before it completes, it leaves the queue; a connection it had
// been handed goes back.
class PendingAcquire {
 public:
  PendingAcquire(PendingAcquire&& other) noexcept = default;
  PendingAcquire& operator=(PendingAcquire&&) = delete;
  PendingAcquire(const PendingAcquire&) = delete;
  ~PendingAcquire();

  bool poll_ready();
  bool poll_suspend(scheduler::Waker waker);
  Result<PooledConnection> poll_resume();
  std::chrono::steady_clock::time_point deadline() const { return state_->deadline; }

 private:
  friend class Pool;
  struct State {
    enum class Kind { Queued, Taken, MustOpen, Failed, Resumed };
    std::uint64_t ticket = 0;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point deadline;
    Kind kind = Kind::Queued;
    std::unique_ptr<PooledConnection::Entry> entry;
    std::string error;
    scheduler::Waker waker;
  };
  PendingAcquire(std::shared_ptr<Pool> pool, std::shared_ptr<State> state)
      : pool_(std::move(pool)), state_(std::move(state)) {}

  std::shared_ptr<Pool> pool_;
  std::shared_ptr<State> state_;
};

class Pool : public std::enable_shared_from_this<Pool> {
 public:
  // Connects to an existing database file; verifies it by opening one connection, which stays in
  // the pool as its first idle connection.
  static Result<std::shared_ptr<Pool>> connect(std::string path, OpenOptions open_options = {},
                                               PoolOptions pool_options = {});

  Result<PooledConnection> acquire();
  PendingAcquire acquire_async();
  Result<Transaction> begin();

  // Refuses further acquires, closes the idle connections and waits until every connection in
  // use has come back.
  void close();
  bool is_closed() const;

  std::size_t open_connections() const;
  std::size_t idle_connections() const;
  std::size_t waiting_acquirers() const;
  const std::string& path() const { return path_; }

  // Made only through connect(); public for make_shared.
  Pool(std::string path, OpenOptions open_options, PoolOptions pool_options);

 private:
  friend class PooledConnection;
  friend class PendingAcquire;
  using Entry = PooledConnection::Entry;
  void release(std::unique_ptr<Entry> entry);
  Result<std::unique_ptr<Entry>> open_entry();
  bool expired(const Entry& entry, std::chrono::steady_clock::time_point now) const;
  void reap_idle(std::chrono::steady_clock::time_point now, std::vector<std::unique_ptr<Entry>>& to_close);
  // Whether the acquirer holding `ticket` is first in the queue and a connection is idle or may be
  // opened.
  bool may_proceed_locked(std::uint64_t ticket) const;
  // Takes the slot of the acquirer being served: an idle connection, or none when it must open one
  // (already counted as open).
  std::unique_ptr<Entry> take_slot_locked(std::vector<std::unique_ptr<Entry>>& to_close);
  // Some waiter may be able to proceed: wakes the blocked acquirers, and decides and wakes the
  // suspended ones that can proceed.
  void notify_locked();
  // Decides a queued async acquire when it can be decided now (leaving the queue); false while it
  // must wait.
  bool decide_locked(PendingAcquire::State& acquire, bool timed_out);
  Result<PooledConnection> hand_out(std::unique_ptr<Entry> entry, std::chrono::steady_clock::time_point started);

  const std::string path_;
  const OpenOptions open_options_;
  const PoolOptions options_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Entry>> idle_;                       // most recently released last
  std::size_t open_count_ = 0;                                     // idle + in use + being opened
  std::deque<std::uint64_t> waiters_;                              // arrival order
  std::vector<std::shared_ptr<PendingAcquire::State>> suspended_;  // async acquirers waiting for a wake
  std::uint64_t next_ticket_ = 0;
  bool closed_ = false;
};

}  // namespace xdb
