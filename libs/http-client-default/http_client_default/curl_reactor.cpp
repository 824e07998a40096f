/*
 * Runs HTTP transfers on libcurl's multi interface, driven by socket and timer events, and hands
 * their results to waiting coroutines. An event enters through act, which lets libcurl run its
 * callbacks; these change a Transfer under its own mutex and queue the wakers of waiting tasks.
 * Finished transfers are then collected, and the queued wakers run after the reactor's lock is
 * released. Where both locks are needed, the reactor's is taken first and the transfer's second,
 * so code holding a transfer's lock must let go of it before calling into the reactor.
 */
#include "http-client-default/http_client_default/curl_reactor.h"

#include <curl/curl.h>
#include <sys/epoll.h>

#include <algorithm>
#include <string_view>

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace http_client_default {

namespace {

constexpr std::string_view kTarget = "http_client_default::default_http_client";
// Received bytes kept for a reader that has not caught up; receiving pauses above this.
constexpr std::size_t kReceiveHighWater = 1 << 20;
// Request-body bytes read ahead of what libcurl has sent.
constexpr std::size_t kSendHighWater = 64 * 1024;

// Line ends are stripped at the back only, so the blank line that closes a head trims to nothing
// and " text/html\r\n" becomes "text/html".
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

// ---- Transfer ----------------------------------------------------------------------------------

Transfer::Transfer(EasyHandle easy) : easy_(std::move(easy)) {}

// Needs the reactor's lock as well as this transfer's, since the reactor's queue of wakers has no
// lock of its own. The waker is used up here, so a task that wants more has to register again.
void Transfer::wake_locked() {
  if (waiter_ && reactor_) reactor_->wake_later(std::move(waiter_));
  waiter_.reset();
}

std::size_t Transfer::on_header(const char* data, std::size_t size) {
  std::lock_guard lock(mutex_);
  if (head_done_) return size;  // trailers
  std::string_view line(data, size);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line: an informational response's headers are dropped.
    head_ = ResponseHead{};
    // In "HTTP/1.1 200 OK" the space is at 8 and the digits at 9 to 11, so at least 12 characters
    // are needed. A shorter line leaves the status at 0, which does not count as a finished head.
    auto space = line.find(' ');
    if (space != std::string_view::npos && line.size() >= space + 4) {
      unsigned status = 0;
      for (std::size_t i = space + 1; i < space + 4; ++i) {
        // Returning fewer bytes than were offered makes libcurl fail the transfer.
        if (line[i] < '0' || line[i] > '9') return 0;
        status = status * 10 + static_cast<unsigned>(line[i] - '0');
      }
      head_->status = static_cast<std::uint16_t>(status);
    }
    return size;
  }
  if (trim(line).empty()) {
    // The blank line after an informational response, such as 100, does not finish the head; the
    // next status line starts it anew.
    if (head_ && head_->status >= 200) {
      head_done_ = true;
      wake_locked();
      if (abandoned_) return 0;  // nobody reads the body: end here
    }
    return size;
  }
  if (!head_) return size;
  auto colon = line.find(':');
  if (colon == std::string_view::npos) return size;
  head_->headers.append(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
  return size;
}

std::size_t Transfer::on_body(const char* data, std::size_t size) {
  std::lock_guard lock(mutex_);
  if (abandoned_) return 0;
  // The limit is checked before appending, so the buffer can pass it by up to one block. The flag
  // tells the reader that it has to restart receiving once it has taken the bytes.
  if (received_.size() >= kReceiveHighWater) {
    receive_paused_ = true;
    return CURL_WRITEFUNC_PAUSE;  // libcurl keeps these bytes and offers them again
  }
  received_.append(data, size);
  wake_locked();
  return size;
}

std::size_t Transfer::on_read(char* buffer, std::size_t size) {
  std::lock_guard lock(mutex_);
  // Buffered bytes go out before an error or the end is reported, so what was read ahead is still
  // sent. With 70000 bytes waiting and room for 65536, this call sends 65536 and leaves 4464.
  if (!to_send_.empty()) {
    std::size_t n = std::min(size, to_send_.size());
    std::copy_n(to_send_.data(), n, buffer);
    to_send_.erase(0, n);
    if (upload_waiter_ && reactor_) reactor_->wake_later(std::move(upload_waiter_));
    upload_waiter_.reset();
    return n;
  }
  if (upload_error_) return CURL_READFUNC_ABORT;
  if (upload_ended_) return 0;
  // Nothing to send yet and the body is still open: the pump sees this flag after its next chunk
  // and restarts sending.
  send_paused_ = true;
  return CURL_READFUNC_PAUSE;
}

// With a limit of 3, three calls answer true and the fourth marks the attempts as exhausted, which
// on_done later turns into the configured message.
bool Transfer::on_attempt() {
  std::lock_guard lock(mutex_);
  if (attempts_left_ <= 0) {
    attempts_exhausted_ = true;
    return false;
  }
  --attempts_left_;
  ++attempts_made_;
  goaway_.on_attempt();
  return true;
}

void Transfer::on_info(std::string_view text) {
  std::lock_guard lock(mutex_);
  goaway_.on_text(text);
}

bool Transfer::went_away_before_head() {
  std::lock_guard lock(mutex_);
  return goaway_.unprocessed() && !head_done_ && done_ && result_ != CURLE_OK;
}

int Transfer::attempts_made() {
  std::lock_guard lock(mutex_);
  return attempts_made_;
}

// Records the outcome and wakes both sides, the reader and the upload pump, as either may be
// waiting. The causes are checked from the most specific down, because libcurl's own text would
// only say that a callback stopped the transfer.
void Transfer::on_done(int curl_code) {
  std::lock_guard lock(mutex_);
  done_ = true;
  result_ = curl_code;
  if (curl_code != CURLE_OK) {
    // A body that libcurl could not rewind was wanted a second time: a refused stream.
    if (attempts_exhausted_ || curl_code == CURLE_SEND_FAIL_REWIND) {
      failure_ = attempts_exhausted_message_;
    } else if (upload_error_) {
      failure_ = upload_error_->chain();
    } else {
      failure_ = error_buffer_[0] ? std::string(error_buffer_) : curl_easy_strerror(static_cast<CURLcode>(curl_code));
    }
  } else if (!head_done_ && head_ && head_->status >= 200) {
    // The transfer succeeded with a final status but no closing blank line was seen, so the
    // headers collected so far count as the head.
    head_done_ = true;
  }
  wake_locked();
  if (upload_waiter_ && reactor_) reactor_->wake_later(std::move(upload_waiter_));
  upload_waiter_.reset();
}

vara::Error Transfer::failure_locked() const {
  if (!done_ || result_ == CURLE_OK) return vara::Error("the response ended before its headers");
  return vara::Error(failure_);
}

bool Transfer::Head::poll_ready() {
  std::lock_guard lock(transfer->mutex_);
  return transfer->head_done_ || transfer->done_;
}

// Looks at the state again under the lock that stores the waker. Without that, a head arriving
// between poll_ready and this call would wake nobody. The waker slot is shared with Chunk, so one
// task at a time may wait on a transfer.
bool Transfer::Head::poll_suspend(scheduler::Waker waker) {
  std::lock_guard lock(transfer->mutex_);
  if (transfer->head_done_ || transfer->done_) return false;
  transfer->waiter_ = std::move(waker);
  return true;
}

// Moves the head out, so it can be taken once.
vara::Result<ResponseHead> Transfer::Head::poll_resume() {
  std::lock_guard lock(transfer->mutex_);
  if (transfer->head_done_) return std::move(*transfer->head_);
  return tl::unexpected(transfer->failure_locked());
}

bool Transfer::Chunk::poll_ready() {
  std::lock_guard lock(transfer->mutex_);
  return !transfer->received_.empty() || transfer->done_;
}

bool Transfer::Chunk::poll_suspend(scheduler::Waker waker) {
  std::lock_guard lock(transfer->mutex_);
  if (!transfer->received_.empty() || transfer->done_) return false;
  transfer->waiter_ = std::move(waker);
  return true;
}

// Takes the whole buffer at once. Bytes that arrived before a failure are delivered first; the
// error comes on a later call, when the buffer is empty.
http_client::ChunkResult Transfer::Chunk::poll_resume() {
  std::string bytes;
  bool resume = false;
  {
    std::lock_guard lock(transfer->mutex_);
    if (transfer->received_.empty()) {
      if (transfer->result_ != CURLE_OK && !transfer->body_error_reported_) {
        // Reported once; afterwards the body has ended.
        transfer->body_error_reported_ = true;
        return tl::unexpected(transfer->failure_locked().context("error reading a body from connection"));
      }
      return std::nullopt;
    }
    bytes.swap(transfer->received_);
    resume = std::exchange(transfer->receive_paused_, false);
  }
  // Runs after the transfer's lock is released: resuming can make libcurl call on_body at once,
  // which takes that same lock.
  if (resume && transfer->reactor_) transfer->reactor_->resume_receiving(*transfer);
  return bytes;
}

struct Transfer::UploadSpace {
  std::shared_ptr<Transfer> transfer;
  // A finished transfer counts as having space, so that a waiting pump wakes up and ends.
  bool ready_locked() const { return transfer->to_send_.size() < kSendHighWater || transfer->done_; }
  bool poll_ready() {
    std::lock_guard lock(transfer->mutex_);
    return ready_locked();
  }
  bool poll_suspend(scheduler::Waker waker) {
    std::lock_guard lock(transfer->mutex_);
    if (ready_locked()) return false;
    transfer->upload_waiter_ = std::move(waker);
    return true;
  }
  void poll_resume() {}
};

// Moves the request body from its reader into to_send_, one chunk per round, until the body ends,
// fails or the transfer is done. The coroutine holds its own reference, so the transfer outlives a
// caller that drops it.
scheduler::Task<void> Transfer::pump_upload(std::shared_ptr<Transfer> transfer) {
  std::unique_ptr<http_client::BodyReader> reader = std::move(transfer->upload_reader_);
  for (;;) {
    UploadSpace space{transfer};
    co_await space;
    {
      std::lock_guard lock(transfer->mutex_);
      if (transfer->done_) co_return;
    }
    http_client::ChunkResult chunk = co_await reader->next_chunk();
    bool resume = false;
    bool finished = false;
    {
      std::lock_guard lock(transfer->mutex_);
      // The transfer may have ended while the reader was awaited; the chunk is then discarded.
      if (transfer->done_) co_return;
      if (!chunk) {
        transfer->upload_error_ = std::move(chunk).error();
        finished = true;
      } else if (!*chunk) {
        transfer->upload_ended_ = true;
        finished = true;
      } else {
        transfer->to_send_ += **chunk;
      }
      // The flag is also taken at the end and on an error, because a paused libcurl has to call
      // on_read again to learn of either.
      resume = std::exchange(transfer->send_paused_, false);
    }
    if (resume) transfer->reactor_->resume_sending(*transfer);
    if (finished) co_return;
  }
}

// ---- CurlReactor -------------------------------------------------------------------------------

CurlReactor& CurlReactor::shared() {
  // Never shut down: transfers may be in flight until the process ends.
  static CurlReactor* const reactor = create();
  return *reactor;
}

CurlReactor* CurlReactor::create() {
  XLOG_DEBUG(kTarget, "Creating the private runtime for HTTP transfers");
  auto runtime = xruntime::Runtime::create(xruntime::Runtime::Options{1});
  if (!runtime) vara::panic("Empty request runtime error");
  MultiHandle handle(curl_multi_init());
  if (!handle) vara::panic("Empty request runtime error");
  // Kept as a plain pointer because the owning handle moves into the reactor, whose address the
  // options below need.
  CURLM* multi = handle.get();
  auto* reactor = new CurlReactor(std::move(*runtime), std::move(handle));
  curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &CurlReactor::on_socket);
  curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, reactor);
  curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &CurlReactor::on_timer);
  curl_multi_setopt(multi, CURLMOPT_TIMERDATA, reactor);
  // Lets transfers to the same host share one HTTP/2 connection.
  curl_multi_setopt(multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
  return reactor;
}

CurlReactor::CurlReactor(std::unique_ptr<xruntime::Runtime> runtime, MultiHandle multi)
    : runtime_(std::move(runtime)), multi_(std::move(multi)) {}

// libcurl calls this to say which events it wants for a socket. It runs inside a libcurl call,
// with the reactor's lock already held.
int CurlReactor::on_socket(CURL*, curl_socket_t fd, int what, void* data, void*) {
  auto* reactor = static_cast<CurlReactor*>(data);
  xruntime::IoDriver& io = reactor->runtime_->io();
  if (what == CURL_POLL_REMOVE) {
    io.unwatch(fd);
    return 0;
  }
  std::uint32_t events = 0;
  if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= EPOLLIN;
  if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= EPOLLOUT;
  auto watched = io.watch(fd, events, [reactor](int ready_fd, std::uint32_t occurred) {
    int flags = 0;
    if (occurred & EPOLLIN) flags |= CURL_CSELECT_IN;
    if (occurred & EPOLLOUT) flags |= CURL_CSELECT_OUT;
    // epoll reports errors and hang-ups without being asked. EPOLLIN together with EPOLLHUP
    // becomes the in and error flags, so libcurl can still read what is left.
    if (occurred & (EPOLLERR | EPOLLHUP)) flags |= CURL_CSELECT_ERR;
    reactor->act(ready_fd, flags);
  });
  if (!watched) {
    XLOG_ERROR(kTarget, "Cannot watch an HTTP socket: {}", watched.error());
    return -1;
  }
  return 0;
}

int CurlReactor::on_timer(CURLM*, long timeout_ms, void* data) {
  auto* reactor = static_cast<CurlReactor*>(data);
  // A negative timeout is libcurl's request to drop the timer.
  if (timeout_ms < 0) {
    reactor->runtime_->io().set_timeout(std::nullopt, nullptr);
  } else {
    // act is handed over and not called here, even for a timeout of 0: the lock it takes is
    // already held at this point.
    reactor->runtime_->io().set_timeout(std::chrono::milliseconds(timeout_ms),
                                        [reactor] { reactor->act(CURL_SOCKET_TIMEOUT, 0); });
  }
  return 0;
}

void CurlReactor::act(int fd, int flags) {
  std::unique_lock lock(mutex_);
  int running = 0;
  curl_multi_socket_action(multi_.get(), fd, flags, &running);
  // Comes before the wakers are run, so that tasks waiting on transfers that have just finished
  // are woken in the same pass.
  finish_done_locked();
  wake_pending(lock);
}

void CurlReactor::finish_done_locked() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = std::find_if(active_.begin(), active_.end(),
                              [&](const auto& transfer) { return transfer->easy() == message->easy_handle; });
    if (found == active_.end()) continue;
    // This copy keeps the transfer alive while remove_locked erases the entry in active_.
    std::shared_ptr<Transfer> transfer = *found;
    // The result has to be read before the removal, which invalidates libcurl's message.
    transfer->on_done(message->data.result);
    remove_locked(*transfer);
  }
}

// Detaches the handle from the multi handle first and frees it second, the order libcurl requires.
// An empty handle afterwards marks the transfer as removed, so a second call does nothing.
void CurlReactor::remove_locked(Transfer& transfer) {
  if (!transfer.easy_) return;
  curl_multi_remove_handle(multi_.get(), transfer.easy());
  transfer.easy_.reset();
  {
    std::lock_guard lock(transfer.mutex_);
    // Not done yet means that the reader let go of it early; waiting tasks then still find a final
    // state.
    if (!transfer.done_) {
      transfer.done_ = true;
      transfer.result_ = CURLE_ABORTED_BY_CALLBACK;
      transfer.failure_ = "the transfer was dropped";
      transfer.body_error_reported_ = true;  // nobody is left to read it
    }
    transfer.wake_locked();
    if (transfer.upload_waiter_) wake_later(std::move(transfer.upload_waiter_));
    transfer.upload_waiter_.reset();
  }
  std::erase_if(active_, [&](const auto& item) { return item.get() == &transfer; });
}

// Takes the queue, unlocks, then wakes, since a woken task may call back into the reactor and need
// the lock. The caller's lock is released on return, so guarded state must not be touched after
// this.
void CurlReactor::wake_pending(std::unique_lock<std::mutex>& lock) {
  std::vector<scheduler::Waker> wakers;
  wakers.swap(to_wake_);
  lock.unlock();
  for (auto& waker : wakers) waker.wake();
}

vara::Result<void> CurlReactor::start(const std::shared_ptr<Transfer>& transfer) {
  std::unique_lock lock(mutex_);
  // Set before libcurl knows the handle, because the callbacks queue their wakers through it.
  transfer->reactor_ = this;
  CURLMcode code = curl_multi_add_handle(multi_.get(), transfer->easy());
  if (code != CURLM_OK) return vara::fail("{}", curl_multi_strerror(code));
  active_.push_back(transfer);
  if (transfer->upload_reader_) {
    auto pump = runtime_->spawn(Transfer::pump_upload(transfer));  // detached when dropped
  }
  wake_pending(lock);
  return {};
}

void CurlReactor::release(const std::shared_ptr<Transfer>& transfer) {
  std::unique_lock lock(mutex_);
  if (!transfer->easy_ || transfer->reactor_ != this) return;  // finished, or never started
  {
    std::lock_guard transfer_lock(transfer->mutex_);
    if (!transfer->head_done_ && !transfer->done_) {
      // The entry in active_ keeps the transfer alive from here. on_header ends it when a final
      // head arrives.
      transfer->abandoned_ = true;
      return;
    }
  }
  remove_locked(*transfer);
  wake_pending(lock);
}

void CurlReactor::resume_receiving(Transfer& transfer) {
  std::unique_lock lock(mutex_);
  // The transfer may have been removed before the lock was taken, and then there is no handle to
  // resume.
  if (!transfer.easy_) return;
  curl_easy_pause(transfer.easy(), CURLPAUSE_CONT);  // callbacks pause again as needed
  finish_done_locked();
  wake_pending(lock);
}

// CURLPAUSE_CONT lifts the pause in both directions, so one call serves both.
void CurlReactor::resume_sending(Transfer& transfer) { resume_receiving(transfer); }

ResponseBodyReader::~ResponseBodyReader() {
  // A transfer that was not started has no reactor and nothing to release.
  if (transfer_ && transfer_->reactor()) transfer_->reactor()->release(transfer_);
}

scheduler::Task<http_client::ChunkResult> ResponseBodyReader::next_chunk() {
  // The transfer is passed as a parameter and not captured, because the coroutine keeps its
  // parameters while the lambda object is gone once this function returns.
  return [](std::shared_ptr<Transfer> transfer) -> scheduler::Task<http_client::ChunkResult> {
    Transfer::Chunk chunk{std::move(transfer)};
    co_return co_await chunk;
  }(transfer_);
}

}  // namespace http_client_default
