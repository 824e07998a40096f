/*
 * Accepts TLS connections on loopback and speaks HTTP/2 on them through nghttp2, with one
 * accepting thread and one thread per connection. A connection thread alternates between sending
 * what nghttp2 has queued and feeding it received bytes; nghttp2 then calls back into the static
 * functions, which collect a request per stream. When a request ends, it is recorded and matched
 * to its route, and an answer or a refusal is queued for the next send. Routes and recorded
 * requests are shared with the test's threads under one mutex, while the nghttp2 session and its
 * streams belong to the connection thread alone.
 */
#include "http-client/test_support/http2_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <nghttp2/nghttp2.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "vara/panic/panic.h"

namespace http_client::test {
namespace {

// The longest a loop sleeps before it looks again at the stop flag and, in a connection, at the
// gates of held replies. Opening a gate does not wake the poll, so a held reply can leave about
// this much later.
constexpr int kPollMilliseconds = 10;

struct Route {
  // A route created by refuse() alone keeps this default, so once its refusals are used up the
  // path answers 404.
  Http2Reply reply{404, "not found", {}, nullptr};
  int refusals_left = 0;
  Http2Server::Refusal refusal = Http2Server::Refusal::RefusedStream;
};

// One stream of a connection, from its headers to its reply.
struct Stream {
  Http2Request request;
  std::string reply_body;
  // How many bytes of reply_body nghttp2 has taken so far. Both live here because nghttp2 pulls
  // the body after respond() has returned.
  std::size_t sent = 0;
};

}  // namespace

struct Http2Server::Impl {
  SSL_CTX* tls = nullptr;
  int listener = -1;
  std::uint16_t port = 0;
  // Atomic because the accepting and connection threads read it without taking the mutex.
  std::atomic<bool> stopping{false};
  std::thread acceptor;

  // Guards the connection threads' list, the routes, the recorded requests and the accept count.
  // It is not held during TLS or nghttp2 calls.
  mutable std::mutex mutex;
  std::vector<std::thread> connections;
  std::map<std::string, Route> routes;
  std::vector<Http2Request> received;
  std::vector<std::shared_ptr<Gate>> gates;
  int accepted = 0;

  // What one connection thread owns.
  struct Connection {
    Impl* server;
    SSL* ssl;
    int number;
    nghttp2_session* session = nullptr;
    // Entries stay until the connection ends. A map does not move its elements when others are
    // added, which matters because respond() gives nghttp2 a pointer to a Stream.
    std::map<std::int32_t, Stream> streams{};
    // Stream ids with the replies whose gate was still closed when the request was complete.
    std::vector<std::pair<std::int32_t, Http2Reply>> held{};
    // Set once a GOAWAY is queued: the loop ends when nghttp2 has nothing left to write.
    bool close_after_send = false;
  };

  void accept_loop() {
    while (!stopping) {
      pollfd watched{listener, POLLIN, 0};
      // A timeout or an interrupted poll goes back to the loop condition, so a stop request is
      // noticed without any client connecting.
      if (poll(&watched, 1, kPollMilliseconds) <= 0) continue;
      int fd = accept(listener, nullptr, nullptr);
      if (fd < 0) continue;
      // The lock covers both the number and the new thread's entry, since the destructor takes the
      // list under the same mutex.
      std::lock_guard lock(mutex);
      int number = ++accepted;
      connections.emplace_back([this, fd, number] { serve(fd, number); });
    }
  }

  void serve(int fd, int number) {
    // A write to a client that has gone fails with EPIPE here instead of stopping the test.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask applies to this thread only; the rest of the test process keeps its handling of
    // SIGPIPE.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    SSL* ssl = SSL_new(tls);
    SSL_set_fd(ssl, fd);
    // After a failed handshake, for example when the client rejects the certificate, no session
    // exists and only the socket is wound down.
    if (SSL_accept(ssl) == 1) {
      Connection connection{this, ssl, number};
      run(connection);
      // Deleted here because run() returns from several places. The session holds a pointer to the
      // connection, so it must go first.
      if (connection.session) nghttp2_session_del(connection.session);
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    // Closing with unread bytes would reset the connection and could destroy the last frames
    // before the client reads them: end the sending side, then wait for the client to close.
    shutdown(fd, SHUT_WR);
    char discard[4096];
    // Bounds the wait for a client that never closes: 200 turns of at most 10 ms are about two
    // seconds. A stopping server gives up sooner.
    for (int turns = 0; turns < 200 && !stopping; ++turns) {
      pollfd watched{fd, POLLIN, 0};
      if (poll(&watched, 1, kPollMilliseconds) > 0 && recv(fd, discard, sizeof discard, 0) <= 0) break;
    }
    close(fd);
  }

  void run(Connection& connection) {
    nghttp2_session_callbacks* callbacks = nullptr;
    nghttp2_session_callbacks_new(&callbacks);
    nghttp2_session_callbacks_set_send_callback(callbacks, &on_send);
    nghttp2_session_callbacks_set_on_begin_headers_callback(callbacks, &on_begin_headers);
    nghttp2_session_callbacks_set_on_header_callback(callbacks, &on_header);
    nghttp2_session_callbacks_set_on_data_chunk_recv_callback(callbacks, &on_data);
    nghttp2_session_callbacks_set_on_frame_recv_callback(callbacks, &on_frame);
    // The connection is passed as user data, which is how the static callbacks find their state
    // again through of(). The session keeps its own copy of the callback table, so the table can
    // be deleted right after.
    nghttp2_session_server_new(&connection.session, callbacks, &connection);
    nghttp2_session_callbacks_del(callbacks);
    nghttp2_settings_entry settings[] = {{NGHTTP2_SETTINGS_MAX_CONCURRENT_STREAMS, 100}};
    // Only queues the frame. The first send in the loop below puts it on the wire, ahead of any
    // response, as HTTP/2 requires of a server.
    nghttp2_submit_settings(connection.session, NGHTTP2_FLAG_NONE, settings, 1);

    char buffer[16384];
    while (!stopping) {
      // Released replies are queued before the send, so they go out in the same turn.
      release_opened(connection);
      if (nghttp2_session_send(connection.session) != 0) return;
      // Tested after the send, so the GOAWAY has been written before the connection ends.
      if (connection.close_after_send && !nghttp2_session_want_write(connection.session)) return;
      if (!nghttp2_session_want_read(connection.session) && !nghttp2_session_want_write(connection.session)) return;
      // OpenSSL may already hold decrypted bytes that poll() cannot see on the socket. Waiting
      // then could stall on data that has arrived, so poll only when none is pending.
      if (SSL_pending(connection.ssl) == 0) {
        pollfd watched{SSL_get_fd(connection.ssl), POLLIN, 0};
        // Nothing to read yet: go round again to check the gates and the stop flag.
        if (poll(&watched, 1, kPollMilliseconds) <= 0) continue;
      }
      int read = SSL_read(connection.ssl, buffer, sizeof buffer);
      if (read <= 0) return;
      // Runs the receiving callbacks on this thread before it returns. Whatever they queue is sent
      // at the top of the next turn.
      if (nghttp2_session_mem_recv(connection.session, reinterpret_cast<const std::uint8_t*>(buffer),
                                   static_cast<std::size_t>(read)) < 0)
        return;
    }
  }

  // Replies whose gate has opened since the last turn.
  void release_opened(Connection& connection) {
    auto& held = connection.held;
    for (auto it = held.begin(); it != held.end();) {
      if (it->second.wait_for->is_open()) {
        // Must come before the erase, which destroys the reply being passed.
        respond(connection, it->first, it->second);
        it = held.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Queues the response headers and a body source on the session; the bytes leave with a later
  // nghttp2_session_send. An unknown stream is ignored.
  static void respond(Connection& connection, std::int32_t stream_id, const Http2Reply& reply) {
    auto found = connection.streams.find(stream_id);
    if (found == connection.streams.end()) return;
    // Copied into the stream because the body is read later, when the caller's reply may be gone.
    found->second.reply_body = reply.body;
    std::vector<std::string> texts = {"content-length", std::to_string(reply.body.size())};
    std::string status = std::to_string(reply.status);
    std::vector<nghttp2_nv> headers;
    // The entries point into the strings passed in, without copying. Those strings must live until
    // nghttp2_submit_response, which makes its own copies.
    auto add = [&](const std::string& name, const std::string& value) {
      headers.push_back({reinterpret_cast<std::uint8_t*>(const_cast<char*>(name.data())),
                         reinterpret_cast<std::uint8_t*>(const_cast<char*>(value.data())), name.size(), value.size(),
                         NGHTTP2_NV_FLAG_NONE});
    };
    // HTTP/2 requires pseudo-headers before regular ones, so the status is added first.
    static const std::string kStatus = ":status";
    add(kStatus, status);
    add(texts[0], texts[1]);
    for (const auto& [name, value] : reply.headers) add(name, value);
    nghttp2_data_provider body;
    body.source.ptr = &found->second;
    body.read_callback = &read_body;
    nghttp2_submit_response(connection.session, stream_id, headers.data(), headers.size(), &body);
  }

  // A complete request: recorded, then answered, held or turned away.
  void complete(Connection& connection, std::int32_t stream_id) {
    auto found = connection.streams.find(stream_id);
    if (found == connection.streams.end()) return;
    Http2Request& request = found->second.request;
    Http2Reply reply;
    bool refuse = false;
    Http2Server::Refusal how = Http2Server::Refusal::RefusedStream;
    {
      // Lookup, countdown and recording happen under one lock, so requests arriving on several
      // connections cannot use up the same refusal. After refuse(path, 2), the first two requests
      // find 2 and 1 left and are refused; the third finds 0 and is answered.
      std::lock_guard lock(mutex);
      // The path is compared as received, query included: "/a?x=1" does not match a route for
      // "/a".
      auto route = routes.find(request.path);
      if (route != routes.end()) {
        reply = route->second.reply;
        if (route->second.refusals_left > 0) {
          --route->second.refusals_left;
          refuse = true;
          how = route->second.refusal;
        }
      } else {
        reply = Route{}.reply;
      }
      request.refused = refuse;
      // Recorded before any answer is queued, so a client that has its reply can rely on
      // requests() containing the request.
      received.push_back(request);
    }
    if (refuse && how == Http2Server::Refusal::RefusedStream) {
      nghttp2_submit_rst_stream(connection.session, NGHTTP2_FLAG_NONE, stream_id, NGHTTP2_REFUSED_STREAM);
    } else if (refuse) {
      // The connection goes away having processed nothing from this stream on.
      nghttp2_submit_goaway(connection.session, NGHTTP2_FLAG_NONE, std::max(0, stream_id - 2), NGHTTP2_NO_ERROR,
                            nullptr, 0);
      connection.close_after_send = true;
    } else if (reply.wait_for && !reply.wait_for->is_open()) {
      // The reply moves to the held list and release_opened() sends it later; meanwhile the loop
      // keeps serving the other streams.
      connection.held.emplace_back(stream_id, std::move(reply));
    } else {
      respond(connection, stream_id, reply);
    }
  }

  static Connection& of(void* user_data) { return *static_cast<Connection*>(user_data); }

  static ssize_t on_send(nghttp2_session*, const std::uint8_t* data, std::size_t length, int, void* user_data) {
    int written = SSL_write(of(user_data).ssl, data, static_cast<int>(length));
    // A failed write makes nghttp2_session_send return an error, which ends run().
    return written > 0 ? written : NGHTTP2_ERR_CALLBACK_FAILURE;
  }

  static int on_begin_headers(nghttp2_session*, const nghttp2_frame* frame, void* user_data) {
    // Only headers that open a request create a stream. Trailers come under another category, and
    // their fields join the headers of the existing stream.
    if (frame->hd.type != NGHTTP2_HEADERS || frame->headers.cat != NGHTTP2_HCAT_REQUEST) return 0;
    Connection& connection = of(user_data);
    Stream& stream = connection.streams[frame->hd.stream_id];
    stream.request.connection = connection.number;
    stream.request.stream = frame->hd.stream_id;
    return 0;
  }

  static int on_header(nghttp2_session*, const nghttp2_frame* frame, const std::uint8_t* name, std::size_t name_length,
                       const std::uint8_t* value, std::size_t value_length, std::uint8_t, void* user_data) {
    auto found = of(user_data).streams.find(frame->hd.stream_id);
    if (found == of(user_data).streams.end()) return 0;
    std::string key(reinterpret_cast<const char*>(name), name_length);
    std::string text(reinterpret_cast<const char*>(value), value_length);
    Http2Request& request = found->second.request;
    if (key == ":method") {
      request.method = text;
    } else if (key == ":path") {
      request.path = text;
    } else if (key == ":scheme") {
      request.scheme = text;
    } else if (!key.starts_with(':')) {
      // Pseudo-headers other than the three above, such as ":authority", are not recorded.
      request.headers.append(key, text);
    }
    return 0;
  }

  static int on_data(nghttp2_session*, std::uint8_t, std::int32_t stream_id, const std::uint8_t* data,
                     std::size_t length, void* user_data) {
    // A body may come in several pieces, which are appended in order.
    auto found = of(user_data).streams.find(stream_id);
    if (found != of(user_data).streams.end())
      found->second.request.body.append(reinterpret_cast<const char*>(data), length);
    return 0;
  }

  static int on_frame(nghttp2_session*, const nghttp2_frame* frame, void* user_data) {
    bool request_frame = frame->hd.type == NGHTTP2_HEADERS || frame->hd.type == NGHTTP2_DATA;
    // The end of the request is flagged on its headers when there is no body, otherwise on the
    // last DATA frame or on trailers.
    if (request_frame && (frame->hd.flags & NGHTTP2_FLAG_END_STREAM))
      of(user_data).server->complete(of(user_data), frame->hd.stream_id);
    return 0;
  }

  // Called by nghttp2 whenever it has room for more of a body. With room for 16384 bytes, a body
  // of 20000 is given as 16384 and then 3616, the second time with the end flag. An empty body
  // gives 0 bytes and the flag at once.
  static ssize_t read_body(nghttp2_session*, std::int32_t, std::uint8_t* buffer, std::size_t length,
                           std::uint32_t* flags, nghttp2_data_source* source, void*) {
    auto& stream = *static_cast<Stream*>(source->ptr);
    std::size_t n = std::min(length, stream.reply_body.size() - stream.sent);
    std::memcpy(buffer, stream.reply_body.data() + stream.sent, n);
    stream.sent += n;
    if (stream.sent == stream.reply_body.size()) *flags |= NGHTTP2_DATA_FLAG_EOF;
    return static_cast<ssize_t>(n);
  }

  static int select_h2(SSL*, const unsigned char** out, unsigned char* out_length, const unsigned char* in,
                       unsigned int in_length, void*) {
    // The client's offer is a list of names, each after a length byte. For "http/1.1" then "h2",
    // the first length is 8, so the next entry is at 9; there the length is 2, and 9 + 3 fits the
    // 12 bytes exactly.
    for (unsigned int at = 0; at < in_length; at += 1 + in[at]) {
      if (in[at] == 2 && at + 3 <= in_length && std::memcmp(in + at + 1, "h2", 2) == 0) {
        *out = in + at + 1;
        *out_length = 2;
        return SSL_TLSEXT_ERR_OK;
      }
    }
    return SSL_TLSEXT_ERR_ALERT_FATAL;  // HTTP/2 or nothing
  }
};

namespace {

// Parses one PEM object with the given reader and panics if there is none. The BIO reads the text
// in place, so the text must outlive the call; the caller owns the result and frees it.
template <typename T, typename Read>
T* read_pem(const std::string& text, Read read) {
  BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
  T* value = read(bio);
  BIO_free(bio);
  if (value == nullptr) VARA_PANIC("the HTTP/2 test server cannot read its certificate");
  return value;
}

}  // namespace

Http2Server::Http2Server(const TestCertificates& certificates) : impl_(std::make_unique<Impl>()) {
  impl_->tls = SSL_CTX_new(TLS_server_method());
  SSL_CTX_set_min_proto_version(impl_->tls, TLS1_2_VERSION);
  X509* cert = read_pem<X509>(certificates.server_cert_pem,
                              [](BIO* bio) { return PEM_read_bio_X509(bio, nullptr, nullptr, nullptr); });
  EVP_PKEY* key = read_pem<EVP_PKEY>(certificates.server_key_pem,
                                     [](BIO* bio) { return PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr); });
  if (SSL_CTX_use_certificate(impl_->tls, cert) != 1 || SSL_CTX_use_PrivateKey(impl_->tls, key) != 1)
    VARA_PANIC("the HTTP/2 test server cannot use its certificate");
  // The context holds its own references to both, so these can be released.
  X509_free(cert);
  EVP_PKEY_free(key);
  SSL_CTX_set_alpn_select_cb(impl_->tls, &Impl::select_h2, nullptr);

  impl_->listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, which lets the system choose a free one; getsockname() then reads back which
  // it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (impl_->listener < 0 || bind(impl_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(impl_->listener, 16) != 0 ||
      getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    VARA_PANIC("the HTTP/2 test server cannot listen");
  impl_->port = ntohs(address.sin_port);
  // Started last, because the loop uses the listener and the TLS context as soon as it runs. It
  // captures the Impl, which stays at one address on the heap.
  impl_->acceptor = std::thread([impl = impl_.get()] { impl->accept_loop(); });
}

Http2Server::~Http2Server() {
  {
    std::lock_guard lock(impl_->mutex);
    for (auto& [path, route] : impl_->routes)
      if (route.reply.wait_for) route.reply.wait_for->open();
  }
  impl_->stopping = true;
  // Once the acceptor has ended no connection can be added, so the list taken below is complete.
  impl_->acceptor.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(impl_->mutex);
    // Taken out under the lock but joined without it: a connection thread may still need the mutex
    // in complete(), and joining while holding it would deadlock.
    connections.swap(impl_->connections);
  }
  for (auto& connection : connections) connection.join();
  close(impl_->listener);
  // Freed after all threads have ended, since connections create their SSL objects from it.
  SSL_CTX_free(impl_->tls);
}

std::string Http2Server::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void Http2Server::reply(std::string path, Http2Reply reply) {
  std::lock_guard lock(impl_->mutex);
  // Replaces only the reply; refusals still outstanding for the path stay in force.
  impl_->routes[std::move(path)].reply = std::move(reply);
}

void Http2Server::refuse(std::string path, int count, Refusal how) {
  std::lock_guard lock(impl_->mutex);
  auto& route = impl_->routes[std::move(path)];
  // Sets the count rather than adding to it, so a second call replaces what was left of the first.
  route.refusals_left = count;
  route.refusal = how;
}

std::vector<Http2Request> Http2Server::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

}  // namespace http_client::test
