#include "http-client-default/http_client_default/default_http_client.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <charconv>
#include <mutex>
#include <vector>

#include "http-client-default/http_client_default/curl_reactor.h"
#include "http-client-default/http_client_default/redirect.h"
#include "vara/panic/panic.h"

namespace http_client_default {

namespace {

using http_client::HttpBody;
using http_client::Response;
using http_client::SendResult;
using Clock = std::chrono::steady_clock;

std::size_t header_callback(char* data, std::size_t size, std::size_t count, void* transfer) {
  return static_cast<Transfer*>(transfer)->on_header(data, size * count);
}
std::size_t write_callback(char* data, std::size_t size, std::size_t count, void* transfer) {
  return static_cast<Transfer*>(transfer)->on_body(data, size * count);
}
std::size_t read_callback(char* buffer, std::size_t size, std::size_t count, void* transfer) {
  return static_cast<Transfer*>(transfer)->on_read(buffer, size * count);
}
int attempt_callback(void* transfer, char*, char*, int, int) {
  return static_cast<Transfer*>(transfer)->on_attempt() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}
int debug_callback(CURL*, curl_infotype type, char* data, std::size_t size, void* transfer) {
  // Only libcurl's own texts are looked at: headers and data (keys included) are ignored.
  if (type == CURLINFO_TEXT) static_cast<Transfer*>(transfer)->on_info(std::string_view(data, size));
  return 0;
}

// A request the server refused is sent again at most twice, and only when its body can be sent
// again: a streamed body has been read once and is gone. libcurl sends a refused stream again by
// itself (counted by the attempt callback); a GOAWAY that left the stream unprocessed is sent
// again here.
constexpr int kAttemptsOfARepeatableRequest = 3;
constexpr const char* kStreamedBodyRefused =
    "the server did not take the request, and a streamed body cannot be sent again";

std::string attempts_exhausted(int attempts) {
  return fmt::format("the server did not take the request in {} attempts", attempts);
}

vara::Unexpected request_error(const vara::Error& error) { return vara::fail("Request error, {}", error.chain()); }

bool valid_header(std::string_view name, std::string_view value) {
  if (name.empty()) return false;
  for (char c : name) {
    if (c <= ' ' || c == ':' || c == 127) return false;
  }
  for (char c : value) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

// The header lines libcurl sends: the request's own, the client's defaults where the request has
// none, and blanks that stop libcurl from adding headers of its own.
vara::Result<HeaderList> header_list(const DefaultHttpClient::Settings& settings, const Outgoing& request) {
  std::vector<std::string> lines;
  for (const auto& [name, value] : request.headers.entries()) {
    if (!valid_header(name, value)) return vara::fail("invalid HTTP header {:?}", name);
    lines.push_back(value.empty() ? name + ";" : name + ": " + value);
  }
  if (!request.headers.contains("Accept")) lines.push_back("Accept: */*");
  if (!request.headers.contains("User-Agent") && !settings.user_agent.empty()) {
    if (!valid_header("User-Agent", settings.user_agent)) return vara::fail("invalid HTTP header \"User-Agent\"");
    lines.push_back("User-Agent: " + settings.user_agent);
  }
  if (!request.headers.contains("Expect")) lines.push_back("Expect:");
  if (!request.headers.contains("Content-Type")) lines.push_back("Content-Type:");
  HeaderList list;
  for (const auto& line : lines) {
    // Appending answers the list's first item, or null (the list as it was stays) when it fails.
    curl_slist* first = curl_slist_append(list.get(), line.c_str());
    if (first == nullptr) return vara::fail("out of memory");
    if (!list) list.reset(first);
  }
  return list;
}

std::optional<curl_off_t> content_length(const http_client::HeaderMap& headers) {
  const std::string* value = headers.get("Content-Length");
  if (value == nullptr) return std::nullopt;
  curl_off_t length = 0;
  auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), length);
  if (error != std::errc() || end != value->data() + value->size() || length < 0) return std::nullopt;
  return length;
}

// One hop of the exchange as a configured libcurl transfer.
vara::Result<std::shared_ptr<Transfer>> build_transfer(const DefaultHttpClient::Settings& settings, Outgoing& request,
                                                       Clock::time_point deadline, int attempts) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return vara::fail("{}", curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
  EasyHandle handle(curl_easy_init());
  if (!handle) return vara::fail("cannot create a transfer");
  CURL* easy = handle.get();
  auto transfer = std::make_shared<Transfer>(std::move(handle));
  HeaderList headers = TRY(header_list(settings, request));

  const std::string url = request.uri.without_credentials();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
  // An empty proxy also keeps libcurl from reading the environment on its own.
  const std::string proxy = settings.proxies.proxy_for(request.uri).value_or("");
  curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());
  curl_easy_setopt(easy, CURLOPT_NOPROXY, settings.proxies.no_proxy.c_str());
  curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
  transfer->keep_header_list(std::move(headers));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &header_callback);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &write_callback);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &attempt_callback);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &debug_callback);
  curl_easy_setopt(easy, CURLOPT_DEBUGDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
  if (request.body.is_reader()) {
    transfer->limit_attempts(1, kStreamedBodyRefused);
  } else {
    transfer->limit_attempts(attempts, attempts_exhausted(kAttemptsOfARepeatableRequest));
  }
  if (settings.trusted_roots_pem) {
    // libcurl copies the blob; peers are still verified, against these roots alone.
    curl_blob roots{const_cast<char*>(settings.trusted_roots_pem->data()), settings.trusted_roots_pem->size(),
                    CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots);
  }

  const std::string& method = request.method;
  if (request.body.is_reader()) {
    request.streamed_body = true;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &read_callback);
    curl_easy_setopt(easy, CURLOPT_READDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, content_length(request.headers).value_or(-1));
    transfer->stream_request_body(request.body.take_reader());
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (const auto* bytes = request.body.shared_bytes(); bytes && *bytes && !(*bytes)->empty()) {
    // The whole buffer, whatever has been read of it: libcurl can send it again on a retry.
    transfer->keep(*bytes);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>((*bytes)->size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, (*bytes)->data());
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
  } else {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  return transfer;
}

scheduler::Task<SendResult> exchange(std::shared_ptr<const DefaultHttpClient::Settings> settings, Outgoing request,
                                     std::optional<std::uint32_t> limit) {
  CurlReactor& reactor = CurlReactor::shared();
  const Clock::time_point deadline = Clock::now() + settings->total_timeout;
  int attempts = kAttemptsOfARepeatableRequest;  // of the current hop
  for (std::uint32_t requested = 1;; ++requested) {
    auto transfer = build_transfer(*settings, request, deadline, attempts);
    if (!transfer) co_return request_error(transfer.error());
    auto started = reactor.start(*transfer);
    if (!started) co_return request_error(started.error());
    // Owns the transfer from here on: dropping it ends the transfer.
    auto body = std::make_unique<ResponseBodyReader>(*transfer);
    Transfer::Head head{*transfer};
    vara::Result<ResponseHead> received = co_await head;
    if (!received && (*transfer)->went_away_before_head()) {
      if (request.streamed_body) co_return vara::fail("Request error, {}", kStreamedBodyRefused);
      attempts -= (*transfer)->attempts_made();
      if (attempts <= 0) co_return vara::fail("Request error, {}", attempts_exhausted(kAttemptsOfARepeatableRequest));
      --requested;  // the same hop again
      continue;
    }
    if (!received) co_return request_error(received.error());
    attempts = kAttemptsOfARepeatableRequest;
    switch (next_hop(request, received->status, received->headers, requested, limit)) {
      case RedirectStep::Follow: continue;
      case RedirectStep::TooManyRedirects:
        co_return vara::fail("Request error, {}", curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
      case RedirectStep::Return: break;
    }
    Response response;
    response.status = received->status;
    response.headers = std::move(received->headers);
    response.body = HttpBody::reader(std::move(body));
    co_return response;
  }
}

void init_curl() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  if (!ready) vara::panic("HTTP client should be initialized");
}

}  // namespace

DefaultHttpClient::DefaultHttpClient(std::string user_agent)
    : DefaultHttpClient(Options{std::move(user_agent), std::chrono::seconds(300), process_environment()}) {}

DefaultHttpClient::DefaultHttpClient(Options options) {
  init_curl();
  settings_ = std::make_shared<const Settings>(Settings{std::move(options.user_agent), options.total_timeout,
                                                        ProxySettings::from_environment(options.environment),
                                                        std::move(options.trusted_roots_pem)});
}

scheduler::Task<SendResult> DefaultHttpClient::send(http_client::Request request) {
  Outgoing outgoing;
  outgoing.method = std::move(request.method);
  outgoing.uri = std::move(request.uri);
  // User information first, so that the request's own "Authorization" replaces it.
  take_user_info(outgoing.uri, outgoing.headers);
  std::vector<std::string> replaced;
  for (auto& [name, value] : request.headers.entries()) {
    bool seen = false;
    for (const auto& done : replaced) seen = seen || http_client::header_name_equals(done, name);
    if (!seen) {
      outgoing.headers.remove(name);
      replaced.push_back(name);
    }
    outgoing.headers.append(name, value);
  }
  outgoing.body = std::move(request.body);
  return exchange(settings_, std::move(outgoing), redirect_limit(request.redirect_policy));
}

}  // namespace http_client_default
