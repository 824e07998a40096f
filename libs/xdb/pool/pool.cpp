#include "xdb/pool/pool.h"

#include <algorithm>

#include "xlog/log/log.h"

namespace xdb {

using Clock = std::chrono::steady_clock;

PooledConnection& PooledConnection::operator=(PooledConnection&& other) noexcept {
  if (this != &other) {
    give_back();
    pool_ = std::move(other.pool_);
    entry_ = std::move(other.entry_);
  }
  return *this;
}

PooledConnection::~PooledConnection() { give_back(); }

void PooledConnection::give_back() {
  if (pool_ && entry_) pool_->release(std::move(entry_));
  pool_.reset();
}

Transaction::~Transaction() {
  // A connection left inside a transaction is rolled back by the pool on release as well; doing
  // it here keeps the intent visible.
  if (open_) (void)rollback();
}

Result<void> Transaction::commit() {
  open_ = false;
  return connection_->execute_script("COMMIT");
}

Result<void> Transaction::rollback() {
  open_ = false;
  if (!connection_->in_transaction()) return {};
  return connection_->execute_script("ROLLBACK");
}

Pool::Pool(std::string path, OpenOptions open_options, PoolOptions pool_options)
    : path_(std::move(path)), open_options_(open_options), options_(pool_options) {}

Result<std::shared_ptr<Pool>> Pool::connect(std::string path, OpenOptions open_options, PoolOptions pool_options) {
  auto pool = std::make_shared<Pool>(std::move(path), open_options, pool_options);
  {
    std::lock_guard lock(pool->mutex_);
    ++pool->open_count_;
  }
  auto entry = pool->open_entry();
  if (!entry) {
    return vara::fail(std::move(entry).error());
  }
  pool->release(std::move(*entry));
  return pool;
}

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

Result<PooledConnection> Pool::acquire() {
  auto started = Clock::now();
  auto deadline = started + options_.acquire_timeout;
  std::vector<std::unique_ptr<Entry>> to_close;  // closed outside the lock
  std::unique_ptr<Entry> entry;
  bool must_open = false;
  {
    std::unique_lock lock(mutex_);
    if (closed_) return vara::fail("attempted to acquire a connection on a closed pool");
    std::uint64_t ticket = next_ticket_++;
    waiters_.push_back(ticket);
    auto ready = [&] {
      return closed_ || (waiters_.front() == ticket && (!idle_.empty() || open_count_ < options_.max_connections));
    };
    if (!changed_.wait_until(lock, deadline, ready)) {
      waiters_.erase(std::find(waiters_.begin(), waiters_.end(), ticket));
      notify_locked();
      return vara::fail("pool timed out while waiting for an open connection");
    }
    waiters_.erase(std::find(waiters_.begin(), waiters_.end(), ticket));
    notify_locked();
    if (closed_) return vara::fail("attempted to acquire a connection on a closed pool");
    reap_idle(Clock::now(), to_close);
    if (!idle_.empty()) {
      entry = std::move(idle_.back());
      idle_.pop_back();
    } else {
      ++open_count_;
      must_open = true;
    }
  }
  to_close.clear();
  if (must_open) entry = TRY(open_entry());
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
  changed_.notify_all();
  // Every suspended acquirer re-checks its turn; those not at the head suspend again.
  for (auto& [ticket, waker] : wakers_) waker.wake();
}

void Pool::leave_queue_locked(std::uint64_t ticket) {
  auto queued = std::find(waiters_.begin(), waiters_.end(), ticket);
  if (queued != waiters_.end()) waiters_.erase(queued);
  std::erase_if(wakers_, [&](const auto& entry) { return entry.first == ticket; });
  notify_locked();
}

PendingAcquire Pool::acquire_async() {
  auto started = Clock::now();
  PendingAcquire pending(shared_from_this(), 0, started, started + options_.acquire_timeout);
  std::lock_guard lock(mutex_);
  if (closed_) {
    pending.state_ = PendingAcquire::State::Failed;
    pending.error_ = "attempted to acquire a connection on a closed pool";
    return pending;
  }
  pending.ticket_ = next_ticket_++;
  waiters_.push_back(pending.ticket_);
  return pending;
}

bool Pool::try_decide_locked(PendingAcquire& acquire, std::vector<std::unique_ptr<Entry>>& to_close) {
  using State = PendingAcquire::State;
  if (acquire.state_ != State::Queued) return true;
  if (closed_) {
    acquire.state_ = State::Failed;
    acquire.error_ = "attempted to acquire a connection on a closed pool";
  } else if (waiters_.front() == acquire.ticket_ && (!idle_.empty() || open_count_ < options_.max_connections)) {
    reap_idle(Clock::now(), to_close);
    if (!idle_.empty()) {
      acquire.entry_ = std::move(idle_.back());
      idle_.pop_back();
      acquire.state_ = State::Taken;
    } else {
      ++open_count_;
      acquire.state_ = State::MustOpen;
    }
  } else if (Clock::now() >= acquire.deadline_) {
    acquire.state_ = State::Failed;
    acquire.error_ = "pool timed out while waiting for an open connection";
  } else {
    return false;
  }
  leave_queue_locked(acquire.ticket_);
  return true;
}

PendingAcquire::PendingAcquire(PendingAcquire&& other) noexcept
    : pool_(std::move(other.pool_)),
      ticket_(other.ticket_),
      started_(other.started_),
      deadline_(other.deadline_),
      state_(std::exchange(other.state_, State::Resumed)),
      entry_(std::move(other.entry_)),
      error_(std::move(other.error_)) {}

PendingAcquire::~PendingAcquire() {
  if (!pool_) return;
  switch (state_) {
    case State::Queued: {
      std::lock_guard lock(pool_->mutex_);
      pool_->leave_queue_locked(ticket_);
      break;
    }
    case State::Taken:
      pool_->release(std::move(entry_));
      break;
    case State::MustOpen: {
      std::lock_guard lock(pool_->mutex_);
      --pool_->open_count_;
      pool_->notify_locked();
      break;
    }
    case State::Failed:
    case State::Resumed:
      break;
  }
}

bool PendingAcquire::poll_ready() {
  std::vector<std::unique_ptr<PooledConnection::Entry>> to_close;  // closed outside the lock
  std::lock_guard lock(pool_->mutex_);
  return pool_->try_decide_locked(*this, to_close);
}

bool PendingAcquire::poll_suspend(scheduler::Waker waker) {
  std::vector<std::unique_ptr<PooledConnection::Entry>> to_close;
  std::lock_guard lock(pool_->mutex_);
  if (pool_->try_decide_locked(*this, to_close)) return false;
  auto& wakers = pool_->wakers_;
  auto found = std::find_if(wakers.begin(), wakers.end(), [&](const auto& entry) { return entry.first == ticket_; });
  if (found != wakers.end()) {
    found->second = std::move(waker);
  } else {
    wakers.emplace_back(ticket_, std::move(waker));
  }
  return true;
}

Result<PooledConnection> PendingAcquire::poll_resume() {
  switch (std::exchange(state_, State::Resumed)) {
    case State::Taken:
      return pool_->hand_out(std::move(entry_), started_);
    case State::MustOpen: {
      auto entry = TRY(pool_->open_entry());
      return pool_->hand_out(std::move(entry), started_);
    }
    case State::Failed:
      return vara::fail("{}", error_);
    case State::Queued:
    case State::Resumed:
      break;
  }
  return vara::fail("a pooled connection was taken from an acquire that was not ready");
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

