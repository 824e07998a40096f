/*
 * Runs one thread that waits in epoll for descriptors, the reactor's single timeout and a
 * time-ordered set of timers. Other threads change the shared tables under mutex_, and a new
 * deadline also wakes the loop so that it computes its wait again. A turn collects due work under
 * the lock and runs it after the unlock, so that callbacks and wakers can call back into the
 * driver. The loop checks stopping_ both before and after its wait.
 */
#include "xruntime/runtime/io_driver.h"

#include <sys/epoll.h>

#include <array>
#include <cerrno>
#include <vector>

#include "xlog/log/log.h"

namespace xruntime {

vara::Result<std::unique_ptr<IoDriver>> IoDriver::create() {
  vara::WakeFd wake = TRY(vara::WakeFd::create().map_error(vara::context("Setting up the runtime's driver")));
  vara::Fd epoll = TRY(vara::epoll_watching(wake).map_error(vara::context("Setting up the runtime's driver")));
  return std::unique_ptr<IoDriver>(new IoDriver(std::move(epoll), std::move(wake)));
}

// thread_ is declared last in the class, so the members that run() uses exist before the thread
// starts.
IoDriver::IoDriver(vara::Fd epoll, vara::WakeFd wake)
    : epoll_(std::move(epoll)), wake_(std::move(wake)), thread_([this] { run(); }) {}

IoDriver::~IoDriver() { stop(); }

vara::Result<void> IoDriver::watch(int fd, std::uint32_t events, FdCallback callback) {
  std::lock_guard lock(mutex_);
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  // epoll refuses to add a descriptor twice or to modify one it does not hold, so callbacks_ has
  // to mirror the epoll set.
  int op = callbacks_.count(fd) ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
  if (::epoll_ctl(epoll_.get(), op, fd, &event) < 0) return vara::fail(vara::Error::from_errno("Watching a socket"));
  callbacks_[fd] = std::make_shared<FdCallback>(std::move(callback));
  return {};
}

void IoDriver::unwatch(int fd) {
  std::lock_guard lock(mutex_);
  // A callback that run() has already collected can still run after this returns.
  if (callbacks_.erase(fd)) ::epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, fd, nullptr);
}

void IoDriver::set_timeout(std::optional<std::chrono::nanoseconds> timeout, std::function<void()> on_timeout) {
  {
    std::lock_guard lock(mutex_);
    io_deadline_ = timeout ? std::optional(Clock::now() + *timeout) : std::nullopt;
    on_timeout_ = timeout ? std::move(on_timeout) : nullptr;
  }
  wake();
}

std::uint64_t IoDriver::add_timer(Clock::time_point deadline, scheduler::Waker waker) {
  std::uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = next_timer_++;
    timer_order_.emplace(deadline, id);
    timers_.emplace(id, std::make_pair(deadline, std::move(waker)));
  }
  wake();
  return id;
}

void IoDriver::cancel_timer(std::uint64_t id) {
  // Declared before the lock so that it is destroyed after the unlock: releasing a waker can
  // destroy a task whose Sleep calls cancel_timer, which would deadlock on mutex_.
  scheduler::Waker dropped;
  std::lock_guard lock(mutex_);
  auto found = timers_.find(id);
  if (found == timers_.end()) return;
  // Deadlines can repeat, so the id decides: if timers 7 and 8 share one, cancelling 8 steps over
  // 7.
  auto [first, last] = timer_order_.equal_range(found->second.first);
  for (auto it = first; it != last; ++it) {
    if (it->second == id) {
      timer_order_.erase(it);
      break;
    }
  }
  dropped = std::move(found->second.second);
  timers_.erase(found);
}

void IoDriver::wake() {
  if (auto woken = wake_.wake(); !woken) XLOG_ERROR("xruntime::runtime", "{}", woken.error());
}

void IoDriver::stop() {
  std::unordered_map<std::uint64_t, std::pair<Clock::time_point, scheduler::Waker>> dropped;
  std::unordered_map<int, std::shared_ptr<FdCallback>> dropped_callbacks;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
  }
  wake();
  if (thread_.joinable()) {
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }
  std::lock_guard lock(mutex_);
  dropped.swap(timers_);
  timer_order_.clear();
  dropped_callbacks.swap(callbacks_);
  on_timeout_ = nullptr;
}

std::optional<Clock::time_point> IoDriver::next_deadline_locked() {
  std::optional<Clock::time_point> next = io_deadline_;
  if (!timer_order_.empty() && (!next || timer_order_.begin()->first < *next)) next = timer_order_.begin()->first;
  return next;
}

void IoDriver::run() {
  std::array<epoll_event, 64> events;
  // Kept across turns so that a busy driver does not allocate on every wake-up.
  std::vector<std::pair<std::shared_ptr<FdCallback>, std::pair<int, std::uint32_t>>> ready;
  std::vector<scheduler::Waker> due;
  for (;;) {
    int timeout_ms = -1;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      if (auto next = next_deadline_locked()) {
        // Rounded up, since 0.4 ms cut to 0 would spin until the deadline. A passed deadline gives
        // 0 because -1 would block without limit; 90 s left waits 60 s, then the rest.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
        timeout_ms = left < 0 ? 0 : static_cast<int>(std::min<long long>(left, 60'000));
      }
    }
    int count = ::epoll_wait(epoll_.get(), events.data(), static_cast<int>(events.size()), timeout_ms);
    if (count < 0) {
      if (errno != EINTR) XLOG_ERROR("xruntime::runtime", "{}", vara::Error::from_errno("Waiting for runtime events"));
      count = 0;
    }
    std::function<void()> timed_out;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      for (int i = 0; i < count; ++i) {
        int fd = events[i].data.fd;
        if (fd == wake_.get()) {
          wake_.drain();
          continue;
        }
        // The descriptor may have been unwatched since epoll_wait returned, and then its event is
        // dropped. The shared_ptr copy keeps a callback alive while it replaces or unwatches
        // itself.
        if (auto found = callbacks_.find(fd); found != callbacks_.end()) {
          const std::uint32_t occurred = events[i].events;
          ready.push_back({found->second, {fd, occurred}});
        }
      }
      const auto now = Clock::now();
      while (!timer_order_.empty() && timer_order_.begin()->first <= now) {
        auto id = timer_order_.begin()->second;
        timer_order_.erase(timer_order_.begin());
        // Both timer tables change together under the lock, so the id is always found.
        auto found = timers_.find(id);
        due.push_back(std::move(found->second.second));
        timers_.erase(found);
      }
      if (io_deadline_ && *io_deadline_ <= now) {
        // Cleared before the handler runs, so that a new timeout set from inside it survives.
        io_deadline_.reset();
        timed_out = std::move(on_timeout_);
        on_timeout_ = nullptr;
      }
    }
    for (auto& [callback, event] : ready) (*callback)(event.first, event.second);
    if (timed_out) timed_out();
    for (auto& waker : due) waker.wake();
    ready.clear();
    due.clear();
  }
}

}  // namespace xruntime
