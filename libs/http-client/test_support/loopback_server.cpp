/*
 * Serves HTTP/1.1 on loopback through httplib, whose threads call one common handler for every
 * path. The handler records the request, then forwards it as a proxy or looks up the path's route
 * and turns the resulting Reply into a whole, streamed or cut response. Routes, recorded requests
 * and gates are shared between the test and httplib's threads under one mutex, which is released
 * before a route runs. Gates let the test decide when a streamed chunk leaves, and the destructor
 * opens them before it stops the server. The queue step that drives block_on() is here too.
 */
#include "http-client/test_support/loopback_server.h"

#include <httplib.h>

#include "vara/panic/panic.h"

#include <map>
#include <optional>
#include <thread>
#include <utility>

namespace http_client::test {

void Gate::open() {
  {
    // Set under the mutex so that a waiter cannot miss the change between testing the flag and
    // going to sleep. A gate never closes again, so later waits return at once.
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  condition_.notify_all();
}

bool Gate::wait(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The condition is tested before sleeping and after each wake-up, so an open gate does not wait
  // and a spurious wake-up does not count as opening.
  return condition_.wait_for(lock, limit, [&] { return open_; });
}

bool Gate::is_open() {
  std::lock_guard lock(mutex_);
  return open_;
}

Reply Reply::text(std::string body, int status) {
  Reply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

Reply Reply::stream(std::vector<Chunk> chunks) {
  Reply reply;
  reply.chunks = std::move(chunks);
  return reply;
}

// Works on a temporary and returns a reference to that same object, so calls can be chained. The
// result must be used or moved into a Reply within the same expression.
Reply&& Reply::with_header(std::string name, std::string value) && {
  headers.emplace_back(std::move(name), std::move(value));
  return std::move(*this);
}

Reply&& Reply::cut() && {
  cut_after_chunks = true;
  return std::move(*this);
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  // An absent header gives none, while one sent with an empty value gives an empty string.
  if (const std::string* value = headers.get(name)) return *value;
  return std::nullopt;
}

// Runs everything queued at the moment it wakes. The deadline limits only the waiting: work that
// is already queued still runs after it, and a runnable that has started is not interrupted.
bool detail::BlockingQueue::run_next(std::chrono::steady_clock::time_point deadline) {
  std::vector<scheduler::Runnable> ready;
  {
    std::unique_lock lock(mutex);
    if (!condition.wait_until(lock, deadline, [&] { return !runnables.empty(); })) return false;
    // Taken out under the lock and run without it, because a runnable may schedule its task again,
    // and BlockingSchedule locks this same mutex.
    ready.swap(runnables);
  }
  for (auto& runnable : ready) std::move(runnable).run();
  return true;
}

struct LoopbackServer::Impl {
  // Set before the listener starts and not changed afterwards, so it is read without the mutex.
  Mode mode;
  httplib::Server server;
  std::thread listener;
  // Guards the routes, the recorded requests and the gates.
  mutable std::mutex mutex;
  std::map<std::string, std::function<Reply(const RecordedRequest&)>> routes;
  std::vector<RecordedRequest> received;
  // Gates of every reply given to reply(), kept even when the route is replaced, so that the
  // destructor can also release a stream still running on an older reply.
  std::vector<std::shared_ptr<Gate>> gates;

  // `body` is the body as it arrived; httplib's own copy is empty for multipart requests.
  void serve(const httplib::Request& request, std::string body, httplib::Response& response);
  void forward(const RecordedRequest& recorded, const httplib::Request& request, httplib::Response& response);
};

namespace {

std::string target_of(const httplib::Request& request) {
  // httplib splits the query off the path; put it back as it was sent.
  std::string target = request.path;
  // For "/a?x=1" the path is "/a" and the text from the "?" on is appended, giving "/a?x=1" again.
  auto query = request.target.find('?');
  if (query != std::string::npos) target += request.target.substr(query);
  return target;
}

// The body as it was sent, or none when it could not be read. httplib would split a multipart body
// into its fields and keep none of its bytes; its reader chooses that by the Content-Type, so the
// header is masked while the bytes are read and put back afterwards.
std::optional<std::string> read_raw_body(const httplib::Request& request, const httplib::ContentReader& reader) {
  // Each masked header with its original value. Changing a value leaves the iterators valid.
  std::vector<std::pair<httplib::Headers::iterator, std::string>> masked;
  if (request.is_multipart_form_data()) {
    // The request is the server's own mutable object, lent to the handler as const.
    auto& headers = const_cast<httplib::Headers&>(request.headers);
    auto [first, last] = headers.equal_range("Content-Type");
    for (auto it = first; it != last; ++it) {
      masked.emplace_back(it, std::exchange(it->second, "application/octet-stream"));
    }
  }
  std::string body;
  // Answering true asks for the next piece; the pieces are appended as they arrive.
  bool read = reader([&](const char* data, std::size_t size) {
    body.append(data, size);
    return true;
  });
  // Put back even when reading failed, and before serve() records the headers.
  for (auto& [it, value] : masked) it->second = std::move(value);
  if (!read) return std::nullopt;
  return body;
}

void send_reply(Reply reply, httplib::Response& response) {
  response.status = reply.status;
  std::string content_type = "text/plain";
  for (auto& [name, value] : reply.headers) {
    // The type is kept aside because httplib takes it together with the body; setting it as a
    // header as well could send it twice.
    if (header_name_equals(name, "Content-Type")) {
      content_type = value;
    } else {
      response.set_header(name, value);
    }
  }
  // A cut reply without chunks does not end here: it goes on to announce a length and send
  // nothing.
  if (reply.chunks.empty() && !reply.cut_after_chunks) {
    response.set_content(reply.body, content_type);
    return;
  }
  // The providers run after the handler has returned, so the chunks must outlive this call. Shared
  // ownership also keeps copies of the callback cheap.
  auto chunks = std::make_shared<std::vector<Chunk>>(std::move(reply.chunks));
  auto write_all = [chunks](httplib::DataSink& sink) {
    for (const auto& chunk : *chunks) {
      // The gate comes first, so the pause counts from its opening and not from the previous
      // chunk.
      if (chunk.wait_for) chunk.wait_for->wait();
      if (chunk.pause_before.count() > 0) std::this_thread::sleep_for(chunk.pause_before);
      // Stops as soon as the client has gone, instead of working through the remaining chunks.
      if (!sink.is_writable() || !sink.write(chunk.data.data(), chunk.data.size())) return false;
    }
    return true;
  };
  if (reply.cut_after_chunks) {
    std::size_t sent = 0;
    // For a single chunk of 10 bytes the announced length is 74, so the client still expects 64
    // bytes when the connection ends.
    for (const auto& chunk : *chunks) sent += chunk.data.size();
    // Announce more than is sent, then give up: the client sees the connection end early.
    response.set_content_provider(sent + 64, content_type,
                                  [write_all](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    // Only the call at offset 0 writes. Answering false makes
                                    // httplib give up the response and close the connection.
                                    if (offset == 0) write_all(sink);
                                    return false;
                                  });
    return;
  }
  response.set_chunked_content_provider(content_type, [write_all](std::size_t, httplib::DataSink& sink) {
    if (!write_all(sink)) return false;
    // Sends the final empty chunk that marks a complete body. After a failed write it is left out,
    // so the body does not look complete.
    sink.done();
    return true;
  });
}

}  // namespace

void LoopbackServer::Impl::serve(const httplib::Request& request, std::string body, httplib::Response& response) {
  RecordedRequest recorded;
  recorded.method = request.method;
  recorded.target = target_of(request);
  for (const auto& [name, value] : request.headers) {
    // httplib adds these itself; they were not sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
    recorded.headers.append(name, value);
  }
  recorded.body = std::move(body);
  // Copied under the lock and called without it, so a handler may use requests() or reply() on
  // this server, and a slow one does not hold up other requests.
  std::function<Reply(const RecordedRequest&)> route;
  {
    std::lock_guard lock(mutex);
    // Recorded before the route runs or the request is forwarded, so a handler already finds its
    // own request in requests().
    received.push_back(recorded);
    if (auto found = routes.find(request.path); found != routes.end()) route = found->second;
  }
  // A client using a proxy sends the absolute URL as its target. Other targets are answered from
  // the routes, even in proxy mode.
  if (mode == Mode::ForwardProxy && request.path.rfind("http://", 0) == 0) {
    forward(recorded, request, response);
    return;
  }
  if (!route) {
    response.status = 404;
    response.set_content("not found", "text/plain");
    return;
  }
  send_reply(route(recorded), response);
}

void LoopbackServer::Impl::forward(const RecordedRequest& recorded, const httplib::Request& request,
                                   httplib::Response& response) {
  // "http://host:port/path?query" -> the origin and the path.
  std::string rest = recorded.target.substr(7);
  auto slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
  std::string host = authority;
  // The default port of plain http, used when the authority names none.
  int port = 80;
  if (auto colon = authority.rfind(':'); colon != std::string::npos) {
    host = authority.substr(0, colon);
    port = std::stoi(authority.substr(colon + 1));
  }
  httplib::Client origin(host, port);
  httplib::Request outgoing;
  outgoing.method = request.method;
  outgoing.path = path;
  for (const auto& [name, value] : request.headers) {
    // The proxy headers are meant for this proxy and not for the origin, and the address entries
    // are httplib's own additions. The rest is passed on.
    if (header_name_equals(name, "Proxy-Connection") || header_name_equals(name, "Proxy-Authorization") ||
        name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") {
      continue;
    }
    outgoing.headers.emplace(name, value);
  }
  outgoing.body = recorded.body;
  auto result = origin.send(outgoing);
  // No response at all from the origin becomes a 502; an error status the origin did send is
  // passed on as it is.
  if (!result) {
    response.status = 502;
    response.set_content("proxy could not reach " + authority, "text/plain");
    return;
  }
  response.status = result->status;
  std::string content_type = "text/plain";
  // Length, transfer encoding and connection handling belong to the exchange with the origin. The
  // body is sent again whole, so httplib writes its own values for this connection.
  for (const auto& [name, value] : result->headers) {
    if (header_name_equals(name, "Content-Type")) {
      content_type = value;
    } else if (!header_name_equals(name, "Content-Length") && !header_name_equals(name, "Transfer-Encoding") &&
               !header_name_equals(name, "Connection")) {
      response.set_header(name, value);
    }
  }
  response.set_content(result->body, content_type);
}

LoopbackServer::LoopbackServer(Mode mode) : impl_(std::make_unique<Impl>()) {
  impl_->mode = mode;
  // One request per connection: httplib closes it after the response.
  impl_->server.set_keep_alive_max_count(1);
  auto handler = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
    impl->serve(request, request.body, response);
  };
  // Methods that carry bodies read them raw, so that multipart bytes are recorded as sent.
  auto reading_handler = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response,
                                              const httplib::ContentReader& reader) {
    std::optional<std::string> body = read_raw_body(request, reader);
    // A body that could not be read is answered with 400 and is not recorded.
    if (!body) {
      response.status = 400;
      response.set_content("the request body could not be read", "text/plain");
      return;
    }
    impl->serve(request, std::move(*body), response);
  };
  impl_->server.Get(".*", handler);
  impl_->server.Post(".*", reading_handler);
  impl_->server.Put(".*", reading_handler);
  impl_->server.Patch(".*", reading_handler);
  impl_->server.Delete(".*", reading_handler);
  impl_->server.Options(".*", handler);
  // Binding is separate from the loop, so the port is known before the constructor returns.
  int port = impl_->server.bind_to_any_port("127.0.0.1");
  if (port <= 0) vara::panic("the loopback server cannot bind to 127.0.0.1");
  port_ = static_cast<std::uint16_t>(port);
  // The socket listens already; connections wait in its backlog until the loop accepts them.
  impl_->listener = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // httplib's stop() does nothing before its loop runs: wait for it, so that shutdown always works.
  for (int waited = 0; !impl_->server.is_running(); ++waited) {
    // Each turn sleeps at least 1 ms, so this gives up after ten seconds or a little more.
    if (waited == 10'000) vara::panic("the loopback server's loop did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackServer::~LoopbackServer() {
  std::vector<std::shared_ptr<Gate>> gates;
  {
    std::lock_guard lock(impl_->mutex);
    gates = impl_->gates;
  }
  // Opened before the stop, because joining the listener waits for running responses, and one held
  // at a gate would delay it. The list was copied so that the mutex is not held meanwhile.
  for (auto& gate : gates) gate->open();
  impl_->server.stop();
  if (impl_->listener.joinable()) impl_->listener.join();
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::reply(std::string path, Reply reply) {
  {
    // The lock has a scope of its own because handle() takes the same mutex, which must not be
    // locked twice by one thread.
    std::lock_guard lock(impl_->mutex);
    for (const auto& chunk : reply.chunks) {
      if (chunk.wait_for) impl_->gates.push_back(chunk.wait_for);
    }
  }
  // Each request gets a copy of the reply, but the copies share their gates: once a gate is open,
  // later requests to the path stream past it without waiting.
  handle(std::move(path), [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void LoopbackServer::handle(std::string path, std::function<Reply(const RecordedRequest&)> handler) {
  std::lock_guard lock(impl_->mutex);
  // Replaces any earlier route. A request already being answered keeps the copy it took.
  impl_->routes[std::move(path)] = std::move(handler);
}

void LoopbackServer::redirect(std::string path, int status, std::string location) {
  Reply reply;
  reply.status = status;
  reply.headers = {{"Location", std::move(location)}};
  reply.body = "redirecting";
  // The local variable hides the member function of the same name, hence the explicit "this".
  this->reply(std::move(path), std::move(reply));
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  // A copy, so the caller's list does not change as more requests arrive.
  return impl_->received;
}

}  // namespace http_client::test
