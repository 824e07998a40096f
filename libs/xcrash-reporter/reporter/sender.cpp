/*
 * Works out how a crash report travels and posts one envelope over libcurl. `from_environment`
 * settles the endpoint, proxy and certificate checking in a `SendSettings`, which `send_envelope`
 * applies to a fresh handle on each call. The call blocks until the transfer ends or times out and
 * makes a single attempt, so trying again is up to the caller.
 */
#include "xcrash-reporter/reporter/sender.h"

#include <curl/curl.h>

#include <memory>

#include <fmt/format.h>

namespace xcrash_reporter {
namespace {

constexpr std::string_view kClient = "vantrel.crash-reporter/0.13.0";

std::optional<std::string> first_of(const Environment& environment, std::string_view a, std::string_view b) {
  if (auto value = environment(a)) return value;
  return environment(b);
}

// Without a write function libcurl prints the answer's body to standard output. Returning the full
// size says that all bytes were taken; a smaller count would abort the transfer.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

SendSettings SendSettings::from_environment(Dsn dsn, const Environment& environment) {
  SendSettings settings;
  std::optional<std::string> http = first_of(environment, "HTTP_PROXY", "http_proxy");
  if (dsn.scheme == "https") {
    settings.proxy = first_of(environment, "HTTPS_PROXY", "https_proxy");
    if (!settings.proxy) settings.proxy = http;
  } else {
    settings.proxy = http;
  }
  // An unset variable does not equal "false", so checking stays on; it also stays on for "0" or
  // "FALSE".
  settings.verify_tls = environment("SSL_VERIFY") != std::optional<std::string>("false");
  // Moved last, because the scheme is read from `dsn` above.
  settings.dsn = std::move(dsn);
  return settings;
}

vara::Result<void> send_envelope(const SendSettings& settings, std::string_view envelope,
                                 std::chrono::milliseconds timeout) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return vara::fail("libcurl could not start a transfer");
  const std::string url = settings.dsn.envelope_url();
  const std::string auth = "X-Sentry-Auth: " + settings.dsn.auth_header(kClient);
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-sentry-envelope");
  headers = curl_slist_append(headers, auth.c_str());
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> header_list(headers, &curl_slist_free_all);

  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which does not go well with several
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_POST, 1L);
  // libcurl keeps this pointer and does not copy the body, so `envelope` must stay valid until the
  // transfer is over. The size is set as well, since a view need not end in a zero byte.
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, envelope.data());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
  // The list is not copied either; `header_list` holds it until the function returns.
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discard);
  // Only the proxy named here: none when none is named, whatever libcurl would read itself.
  curl_easy_setopt(handle, CURLOPT_PROXY, settings.proxy ? settings.proxy->c_str() : "");
  if (!settings.verify_tls) {
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
  }
  CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK) return vara::fail("crash report upload failed: {}", curl_easy_strerror(code));
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // To libcurl a completed exchange is a success whatever its status, so a 429 or 500 shows only
  // here. A redirect counts as a failure too.
  if (status < 200 || status > 299) return vara::fail("crash report upload answered {}", status);
  return {};
}

}  // namespace xcrash_reporter
