// The one libcurl multi handle of the process and the transfers it runs. It is driven by the I/O
// driver of the private runtime (one worker thread, created once on first use and never shut
// down): the driver watches the sockets and the timeout that libcurl asks for, and every libcurl
// call is made under one lock, so tasks on any executor can start, read and drop transfers.
//
// A Transfer is one HTTP exchange, redirects not followed. Its head (status and headers) and
// then its body arrive through pollables that wake the awaiting task. The body is buffered up to
// a high-water mark, above which receiving pauses until the reader catches up. Dropping a
// transfer before its head has arrived lets it run until the head arrives; dropping it later
// ends it at once.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http-client-default/http_client_default/curl_handles.h"
#include "http-client-default/http_client_default/goaway_watch.h"
#include "http-client/http_client/header_map.h"
#include "http-client/http_client/http_body.h"
#include "scheduler/task/task.h"
#include "scheduler/task/waker.h"
#include "vara/error/error.h"
#include "xruntime/runtime/runtime.h"

namespace http_client_default {

class CurlReactor;

struct ResponseHead {
  std::uint16_t status = 0;
  http_client::HeaderMap headers;
};

// What libcurl's callbacks and the reading task share of one transfer.
class Transfer {
 public:
  explicit Transfer(EasyHandle easy);
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Null once the reactor has removed the transfer.
  CURL* easy() const { return easy_.get(); }
  CurlReactor* reactor() const { return reactor_; }
  char* error_buffer() { return error_buffer_; }
  // Kept alive as long as libcurl may use it.
  void keep(std::shared_ptr<const std::string> bytes) { kept_bytes_ = std::move(bytes); }
  void keep_header_list(HeaderList list) { header_list_ = std::move(list); }
  // A streamed request body: `reader` is pumped on the private runtime.
  void stream_request_body(std::unique_ptr<http_client::BodyReader> reader) { upload_reader_ = std::move(reader); }
  // libcurl sends a request again by itself when the server did not take it (an HTTP/2 stream
  // reset with REFUSED_STREAM, a GOAWAY naming an earlier stream): at most `attempts` sends in
  // all; the one after fails the transfer with `exhausted`.
  void limit_attempts(int attempts, std::string exhausted) {
    attempts_left_ = attempts;
    attempts_exhausted_message_ = std::move(exhausted);
  }

  // libcurl callbacks (the reactor's lock is held).
  std::size_t on_header(const char* data, std::size_t size);
  std::size_t on_body(const char* data, std::size_t size);
  std::size_t on_read(char* buffer, std::size_t size);
  // Before each send of the request: false once the attempts are used up.
  bool on_attempt();
  // An informational text of libcurl about the transfer.
  void on_info(std::string_view text);
  void on_done(int curl_code);

  // Whether the transfer failed before its head because the server sent GOAWAY with NO_ERROR, so
  // that the request was not processed (libcurl does not send it again by itself then).
  bool went_away_before_head();
  int attempts_made();

  // Pollables for the reading task.
  struct Head {
    std::shared_ptr<Transfer> transfer;
    bool poll_ready();
    bool poll_suspend(scheduler::Waker waker);
    vara::Result<ResponseHead> poll_resume();
  };
  struct Chunk {
    std::shared_ptr<Transfer> transfer;
    bool poll_ready();
    bool poll_suspend(scheduler::Waker waker);
    http_client::ChunkResult poll_resume();
  };

 private:
  friend class CurlReactor;
  vara::Error failure_locked() const;
  void wake_locked();
  static scheduler::Task<void> pump_upload(std::shared_ptr<Transfer> transfer);
  struct UploadSpace;

  // Declared before the handle, so that they outlive it: libcurl uses them until it is cleaned up.
  HeaderList header_list_;
  char error_buffer_[256] = {};
  std::shared_ptr<const std::string> kept_bytes_;
  int attempts_left_ = 1;
  int attempts_made_ = 0;
  bool attempts_exhausted_ = false;
  GoawayWatch goaway_;  // of the current attempt
  std::string attempts_exhausted_message_;
  EasyHandle easy_;
  CurlReactor* reactor_ = nullptr;

  std::mutex mutex_;
  scheduler::Waker waiter_;
  // Response side.
  std::optional<ResponseHead> head_;  // headers being collected until `head_done_`
  bool head_done_ = false;
  bool abandoned_ = false;  // dropped before its head: ends when the head arrives
  std::string received_;
  bool receive_paused_ = false;
  bool done_ = false;
  int result_ = 0;
  std::string failure_;  // libcurl's message for a failed transfer
  bool body_error_reported_ = false;
  // Request side (streamed bodies only).
  std::unique_ptr<http_client::BodyReader> upload_reader_;
  std::string to_send_;
  bool upload_ended_ = false;
  std::optional<vara::Error> upload_error_;
  bool send_paused_ = false;
  scheduler::Waker upload_waiter_;
};

class CurlReactor {
 public:
  // The process-wide reactor on the private runtime; stops the program with "Empty request
  // runtime error" when it cannot be built.
  static CurlReactor& shared();

  // Adds a configured transfer; its easy handle belongs to the reactor from here on.
  vara::Result<void> start(const std::shared_ptr<Transfer>& transfer);
  // Ends the transfer (or lets it run until its head when that has not arrived).
  void release(const std::shared_ptr<Transfer>& transfer);
  // Continues receiving (sending) after the reader drained the buffer (the pump refilled it).
  void resume_receiving(Transfer& transfer);
  void resume_sending(Transfer& transfer);

 private:
  friend class Transfer;
  CurlReactor(std::unique_ptr<xruntime::Runtime> runtime, MultiHandle multi);
  static CurlReactor* create();
  static int on_socket(CURL* easy, curl_socket_t fd, int what, void* reactor, void* socket_data);
  static int on_timer(CURLM* multi, long timeout_ms, void* reactor);
  void act(int fd, int flags);
  void finish_done_locked();
  void remove_locked(Transfer& transfer);
  void wake_later(scheduler::Waker waker) { to_wake_.push_back(std::move(waker)); }
  void wake_pending(std::unique_lock<std::mutex>& lock);

  std::unique_ptr<xruntime::Runtime> runtime_;
  MultiHandle multi_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Transfer>> active_;
  std::vector<scheduler::Waker> to_wake_;
};

// The Reader body of a response: pulls the transfer's bytes as they arrive.
class ResponseBodyReader final : public http_client::BodyReader {
 public:
  explicit ResponseBodyReader(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
  ~ResponseBodyReader() override;
  scheduler::Task<http_client::ChunkResult> next_chunk() override;

 private:
  std::shared_ptr<Transfer> transfer_;
};

}  // namespace http_client_default
