/*
 * Keeps a bounded set of SQLite connections and serves blocking and awaiting acquirers from one
 * queue of tickets. An acquirer whose ticket is at the front takes an idle entry or a counted
 * slot, which open_entry then fills; hand_out wraps the entry in a handle, and release brings it
 * back. The mutex guards the idle list, the counts, both waiting lists and the state of pending
 * acquires. reap_idle and the functions ending in _locked need it held, while open_entry and
 * release lock it themselves and must be called without it.
 */
#include "xdb/pool/pool.h"

#include <algorithm>

#include "xlog/log/log.h"

namespace xdb {

using Clock = std::chrono::steady_clock;

PooledConnection& PooledConnection::operator=(PooledConnection&& other) noexcept {
  if (this != &other) {
    // The connection held so far goes back first; the self check keeps a self-assignment from
    // giving it away.
    give_back();
    pool_ = std::move(other.pool_);
    entry_ = std::move(other.entry_);
  }
  return *this;
}

PooledConnection::~PooledConnection() { give_back(); }

void PooledConnection::give_back() {
  // Both pointers are empty after a move, so a moved-from handle returns nothing. pool_ is dropped
  // only after release, since this handle may be the pool's last owner.
  if (pool_ && entry_) pool_->release(std::move(entry_));
  pool_.reset();
}

Transaction::~Transaction() {
  // A connection left inside a transaction is rolled back by the pool on release as well; doing
  // it here keeps the intent visible.
  if (open_) (void)rollback();
}

Result<void> Transaction::commit() {
  // Cleared before COMMIT runs, so the destructor does not roll back after a failed commit;
  // release still does if the connection is in a transaction.
  open_ = false;
  return connection_->execute_script("COMMIT");
}

Result<void> Transaction::rollback() {
  open_ = false;
  // SQLite ends a transaction by itself on some errors, and a ROLLBACK would then fail for want of
  // one.
  if (!connection_->in_transaction()) return {};
  return connection_->execute_script("ROLLBACK");
}

Pool::Pool(std::string path, OpenOptions open_options, PoolOptions pool_options)
    : path_(std::move(path)), open_options_(open_options), options_(pool_options) {}

Result<std::shared_ptr<Pool>> Pool::connect(std::string path, OpenOptions open_options, PoolOptions pool_options) {
  auto pool = std::make_shared<Pool>(std::move(path), open_options, pool_options);
  {
    std::lock_guard lock(pool->mutex_);
    // Counted before opening, because open_entry takes the slot back on failure and release
    // expects a counted entry.
    ++pool->open_count_;
  }
  auto entry = pool->open_entry();
  if (!entry) {
    return vara::fail(std::move(entry).error());
  }
  pool->release(std::move(*entry));
  return pool;
}

// Opens without the lock, so a slow open does not hold up other callers. The caller has already
// counted the slot; a failure frees it and notifies the queue, which may now have room.
Result<std::unique_ptr<Pool::Entry>> Pool::open_entry() {
  auto connection = Connection::open(path_, open_options_);
  if (!connection) {
    std::lock_guard lock(mutex_);
    --open_count_;
    notify_locked();
    return vara::fail(std::move(connection).error());
  }
  auto now = Clock::now();
  return std::make_unique<Entry>(Entry{std::move(*connection), now, now});
}

bool Pool::expired(const Entry& entry, Clock::time_point now) const {
  return now - entry.opened_at >= options_.max_lifetime;
}

// Moves out entries that are too old or idle too long, least recently released first, while more
// than min_connections stay open, those in use included. With five open, four of them stale in
// idle_, and a minimum of three, two go: 5 - 0 and 5 - 1 exceed 3, 5 - 2 does not. to_close must
// come in empty, as its whole size is taken off open_count_.
void Pool::reap_idle(Clock::time_point now, std::vector<std::unique_ptr<Entry>>& to_close) {
  auto keep = [&](const std::unique_ptr<Entry>& entry) {
    bool idle_too_long = now - entry->released_at >= options_.idle_timeout;
    return !(expired(*entry, now) || idle_too_long);
  };
  for (auto& entry : idle_) {
    if (!keep(entry) && open_count_ - to_close.size() > options_.min_connections) to_close.push_back(std::move(entry));
  }
  std::erase_if(idle_, [](const std::unique_ptr<Entry>& entry) { return entry == nullptr; });
  open_count_ -= to_close.size();
}

// The ticket must still be queued, since front() on an empty deque is undefined.
bool Pool::may_proceed_locked(std::uint64_t ticket) const {
  return waiters_.front() == ticket && (!idle_.empty() || open_count_ < options_.max_connections);
}

std::unique_ptr<Pool::Entry> Pool::take_slot_locked(std::vector<std::unique_ptr<Entry>>& to_close) {
  reap_idle(Clock::now(), to_close);
  // Reaping may have emptied idle_, but it then lowered open_count_ too, so counting a new slot
  // stays within max_connections.
  if (idle_.empty()) {
    ++open_count_;
    return nullptr;
  }
  // Reusing the latest one lets those at the front go stale and be reaped.
  auto entry = std::move(idle_.back());
  idle_.pop_back();
  return entry;
}

Result<PooledConnection> Pool::acquire() {
  auto started = Clock::now();
  auto deadline = started + options_.acquire_timeout;
  std::vector<std::unique_ptr<Entry>> to_close;  // closed outside the lock
  std::unique_ptr<Entry> entry;
  {
    std::unique_lock lock(mutex_);
    if (closed_) return vara::fail("attempted to acquire a connection on a closed pool");
    std::uint64_t ticket = next_ticket_++;
    waiters_.push_back(ticket);
    auto ready = [&] { return closed_ || may_proceed_locked(ticket); };
    if (!changed_.wait_until(lock, deadline, ready)) {
      // This ticket may have been at the front, holding back the next waiter, hence the notify
      // after its removal.
      waiters_.erase(std::find(waiters_.begin(), waiters_.end(), ticket));
      notify_locked();
      return vara::fail("pool timed out while waiting for an open connection");
    }
    waiters_.erase(std::find(waiters_.begin(), waiters_.end(), ticket));
    if (closed_) {
      notify_locked();
      return vara::fail("attempted to acquire a connection on a closed pool");
    }
    entry = take_slot_locked(to_close);
    // Only once this acquire has taken its slot may the next in the queue be served.
    notify_locked();
  }
  to_close.clear();
  if (!entry) entry = TRY(open_entry());
  return hand_out(std::move(entry), started);
}

Result<PooledConnection> Pool::hand_out(std::unique_ptr<Entry> entry, Clock::time_point started) {
  if (options_.test_before_acquire && entry->connection.in_transaction()) {
    // A connection must never be handed out inside someone else's transaction.
    (void)entry->connection.execute_script("ROLLBACK");
  }
  auto waited = Clock::now() - started;
  if (waited >= options_.slow_acquire_threshold) {
    XLOG_WARN("xdb::pool", "slow acquire of a pooled connection: elapsed_ms={}",
              std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
  }
  return PooledConnection(shared_from_this(), std::move(entry));
}

void Pool::notify_locked() {
  // Each blocked acquirer checks its own ticket, so waking just one could pick the wrong one and
  // leave the front asleep.
  changed_.notify_all();
  // One decision can let the next acquirer in the queue proceed: repeat until none can.
  bool decided = true;
  while (decided) {
    decided = false;
    for (auto it = suspended_.begin(); it != suspended_.end(); ++it) {
      if (!decide_locked(**it, false)) continue;
      // Kept locally so that the state outlives its removal from the list; the erase invalidates
      // the iterator, hence the fresh scan.
      auto state = std::move(*it);
      suspended_.erase(it);
      state->waker.wake();
      decided = true;
      break;
    }
  }
}

PendingAcquire Pool::acquire_async() {
  auto state = std::make_shared<PendingAcquire::State>();
  state->started = Clock::now();
  state->deadline = state->started + options_.acquire_timeout;
  std::lock_guard lock(mutex_);
  if (closed_) {
    state->kind = PendingAcquire::State::Kind::Failed;
    state->error = "attempted to acquire a connection on a closed pool";
  } else {
    // The place in the queue is taken here, not at the first poll.
    state->ticket = next_ticket_++;
    waiters_.push_back(state->ticket);
  }
  return PendingAcquire(shared_from_this(), std::move(state));
}

// The order of the tests matters: closing wins over a free connection, and a free connection wins
// over a passed deadline. With timed_out set the acquire is decided in every case, at worst as
// failed.
bool Pool::decide_locked(PendingAcquire::State& acquire, bool timed_out) {
  using Kind = PendingAcquire::State::Kind;
  if (acquire.kind != Kind::Queued) return true;
  if (closed_) {
    acquire.kind = Kind::Failed;
    acquire.error = "attempted to acquire a connection on a closed pool";
  } else if (may_proceed_locked(acquire.ticket)) {
    std::vector<std::unique_ptr<Entry>> to_close;  // plain closes; harmless under the lock
    acquire.entry = take_slot_locked(to_close);
    acquire.kind = acquire.entry ? Kind::Taken : Kind::MustOpen;
  } else if (timed_out || Clock::now() >= acquire.deadline) {
    acquire.kind = Kind::Failed;
    acquire.error = "pool timed out while waiting for an open connection";
  } else {
    return false;
  }
  auto queued = std::find(waiters_.begin(), waiters_.end(), acquire.ticket);
  if (queued != waiters_.end()) waiters_.erase(queued);
  return true;
}

PendingAcquire::~PendingAcquire() {
  if (!pool_) return;  // moved from
  using Kind = State::Kind;
  std::unique_ptr<PooledConnection::Entry> entry;
  {
    std::lock_guard lock(pool_->mutex_);
    // Removed before notify_locked runs, which would otherwise test a ticket no longer in
    // waiters_.
    std::erase(pool_->suspended_, state_);
    switch (state_->kind) {
      case Kind::Queued: {
        auto queued = std::find(pool_->waiters_.begin(), pool_->waiters_.end(), state_->ticket);
        if (queued != pool_->waiters_.end()) pool_->waiters_.erase(queued);
        pool_->notify_locked();
        break;
      }
      case Kind::Taken: entry = std::move(state_->entry); break;
      case Kind::MustOpen:
        // The slot was counted but no connection was opened for it, so only the count goes back.
        --pool_->open_count_;
        pool_->notify_locked();
        break;
      case Kind::Failed:
      case Kind::Resumed: break;
    }
  }
  if (entry) pool_->release(std::move(entry));
}

bool PendingAcquire::poll_ready() {
  std::lock_guard lock(pool_->mutex_);
  bool decided = pool_->decide_locked(*state_, false);
  if (decided) pool_->notify_locked();
  return decided;
}

bool PendingAcquire::poll_suspend(scheduler::Waker waker) {
  std::lock_guard lock(pool_->mutex_);
  // Deciding and registering under one lock leaves no gap in which a returned connection could go
  // unnoticed.
  if (pool_->decide_locked(*state_, false)) {
    pool_->notify_locked();
    return false;
  }
  state_->waker = std::move(waker);
  if (std::find(pool_->suspended_.begin(), pool_->suspended_.end(), state_) == pool_->suspended_.end()) {
    pool_->suspended_.push_back(state_);
  }
  return true;
}

Result<PooledConnection> PendingAcquire::poll_resume() {
  using Kind = State::Kind;
  {
    // Resumed undecided: only the caller's time-out timer wakes an acquire the pool has not decided.
    std::lock_guard lock(pool_->mutex_);
    std::erase(pool_->suspended_, state_);
    if (state_->kind == Kind::Queued) {
      pool_->decide_locked(*state_, true);
      pool_->notify_locked();
    }
  }
  // Marking it Resumed first makes a second call fail, and keeps the destructor from freeing a
  // slot that open_entry has already freed.
  switch (std::exchange(state_->kind, Kind::Resumed)) {
    case Kind::Taken: return pool_->hand_out(std::move(state_->entry), state_->started);
    case Kind::MustOpen: {
      auto entry = TRY(pool_->open_entry());
      return pool_->hand_out(std::move(entry), state_->started);
    }
    case Kind::Failed: return vara::fail("{}", state_->error);
    case Kind::Queued:
    case Kind::Resumed: break;
  }
  return vara::fail("a pooled connection was taken twice from one acquire");
}

Result<Transaction> Pool::begin() {
  auto connection = TRY(acquire());
  TRY(connection->execute_script("BEGIN"));
  return Transaction(std::move(connection));
}

void Pool::release(std::unique_ptr<Entry> entry) {
  if (entry->connection.in_transaction()) (void)entry->connection.execute_script("ROLLBACK");
  auto now = Clock::now();
  entry->released_at = now;
  // Declared outside the block so that the connection closes after the mutex is released.
  std::unique_ptr<Entry> to_close;
  {
    std::lock_guard lock(mutex_);
    if (closed_ || expired(*entry, now)) {
      to_close = std::move(entry);
      --open_count_;
    } else {
      idle_.push_back(std::move(entry));
    }
    notify_locked();
  }
}

// The calling thread must hold no pooled connection, or the final wait never ends.
void Pool::close() {
  std::vector<std::unique_ptr<Entry>> idle;
  std::unique_lock lock(mutex_);
  closed_ = true;
  idle.swap(idle_);
  open_count_ -= idle.size();
  notify_locked();
  lock.unlock();
  idle.clear();
  lock.lock();
  // With closed_ set, release discards what comes back instead of keeping it idle, and its notify
  // ends this wait once the count is zero.
  changed_.wait(lock, [&] { return open_count_ == 0; });
}

bool Pool::is_closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

std::size_t Pool::open_connections() const {
  std::lock_guard lock(mutex_);
  return open_count_;
}

std::size_t Pool::waiting_acquirers() const {
  std::lock_guard lock(mutex_);
  return waiters_.size();
}

std::size_t Pool::idle_connections() const {
  std::lock_guard lock(mutex_);
  return idle_.size();
}

}  // namespace xdb
