#include "xcrash-reporter/reporter/crash_reporter.h"

#include <execinfo.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "vara/panic/panic.h"
#include "xcrash-reporter/reporter/dsn.h"
#include "xcrash-reporter/reporter/event.h"
#include "xcrash-reporter/reporter/fatal_signals.h"
#include "xcrash-reporter/reporter/report_queue.h"
#include "xcrash-reporter/reporter/sender.h"
#include "xdirs/dirs/dirs.h"
#include "xlog/log/log.h"
#include "xtelemetry/telemetry/telemetry_context.h"

namespace xcrash_reporter {

namespace {

constexpr std::string_view kRelease = "0.13.0";
constexpr std::size_t kMaxBreadcrumbs = 100;
constexpr auto kShutdownTimeout = std::chrono::seconds(2);
// A queued report of an earlier run may take longer than closing waits; the thread then ends
// with the process.
constexpr auto kQueuedSendTimeout = std::chrono::seconds(10);

double now_seconds() {
  using namespace std::chrono;
  return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct Client {
  ReportSettings settings;
  SendSettings send;
  ReportQueue queue;

  std::mutex breadcrumb_mutex;
  std::deque<Breadcrumb> breadcrumbs;

  std::mutex flush_mutex;
  std::condition_variable flushed;
  bool flush_done = false;
  std::thread flusher;

  Client(ReportSettings settings, SendSettings send, ReportQueue queue)
      : settings(std::move(settings)), send(std::move(send)), queue(std::move(queue)) {}

  std::string breadcrumb_text() {
    std::lock_guard lock(breadcrumb_mutex);
    return breadcrumbs_json({breadcrumbs.begin(), breadcrumbs.end()});
  }

  // Sends the queued reports oldest first, deleting each one sent.
  void send_queued() {
    for (const auto& path : queue.prepare(settings)) {
      auto text = read_text_file(path);
      if (!text) continue;
      auto sent = send_envelope(send, *text, std::chrono::duration_cast<std::chrono::milliseconds>(kQueuedSendTimeout));
      if (!sent) break;  // the endpoint is unreachable: try again at the next start
      std::error_code error;
      std::filesystem::remove(path, error);
    }
    std::lock_guard lock(flush_mutex);
    flush_done = true;
    flushed.notify_all();
  }
};

namespace {

// The client that panics and breadcrumbs go to, from init until close.
std::mutex active_mutex;
std::shared_ptr<Client> active;

std::shared_ptr<Client> active_client() {
  std::lock_guard lock(active_mutex);
  return active;
}

std::atomic<void (*)()> report_step{nullptr};

void report_panic(std::string_view message) {
  if (!claim_report()) return;  // a panic while reporting: the report is dropped
  std::shared_ptr<Client> client = active_client();
  if (!client) return;
  if (auto step = report_step.load()) step();
  CrashEvent event;
  event.kind = CrashEvent::Kind::Panic;
  event.message = std::string(message);
  event.timestamp = now_seconds();
  void* frames[64];
  int count = backtrace(frames, 64);
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  // Frame 0 is this function, frame 1 the panic routine.
  for (int i = 2; symbols && i < count; ++i) {
    if (auto frame = parse_frame_line(symbols.get()[i])) event.frames.push_back(std::move(*frame));
  }
  std::string text = envelope(event, client->settings, client->breadcrumb_text());
  // Queued only when it could not go now: the reporter's thread may be sending the queue.
  if (!send_envelope(client->send, text, kShutdownTimeout)) (void)client->queue.add(text);
}

}  // namespace

Guard init() {
  Environment environment = xdirs::process_environment();
  std::optional<Dsn> dsn;
  if (auto text = environment("SENTRY_DSN")) dsn = Dsn::parse(*text);
  auto folder = xdirs::cache_dir_in("vantrel-ai-chat", environment);
  Guard guard;
  if (dsn && folder) {
    ReportSettings settings;
    settings.release = std::string(kRelease);
    settings.environment = environment("SENTRY_ENVIRONMENT").value_or("production");
    settings.context = xtelemetry::context();
    ReportQueue queue(*folder / "crash-reports");
    if (queue.create()) {
      curl_global_init(CURL_GLOBAL_DEFAULT);
      auto client = std::make_shared<Client>(std::move(settings), SendSettings::from_environment(*dsn, environment),
                                             std::move(queue));
      publish_breadcrumbs(client->breadcrumb_text());
      install_fatal_signal_handlers((client->queue.folder() / ReportQueue::new_name(".signal")).string());
      {
        std::lock_guard lock(active_mutex);
        active = client;
      }
      vara::set_panic_hook(&report_panic);
      client->flusher = std::thread([client] { client->send_queued(); });
      guard = Guard(std::move(client));
    }
  }
  XLOG_DEBUG("xcrash_reporter::xinit", "crash reporter is initialized");
  return guard;
}

Guard& Guard::operator=(Guard&& other) noexcept {
  if (this != &other) {
    close();
    client_ = std::move(other.client_);
  }
  return *this;
}

Guard::~Guard() { close(); }

void Guard::close() {
  if (!client_) return;
  {
    std::lock_guard lock(active_mutex);
    if (active == client_) {
      active.reset();
      vara::set_panic_hook(nullptr);
      remove_fatal_signal_handlers();
    }
  }
  {
    std::unique_lock lock(client_->flush_mutex);
    client_->flushed.wait_for(lock, kShutdownTimeout, [&] { return client_->flush_done; });
  }
  if (client_->flusher.joinable()) {
    // The thread holds the client; one still sending ends with the process.
    if (client_->flush_done) {
      client_->flusher.join();
    } else {
      client_->flusher.detach();
    }
  }
  client_.reset();
}

void set_report_step_for_test(void (*step)()) { report_step.store(step); }

void add_breadcrumb(std::string_view category, std::string_view message) {
  std::shared_ptr<Client> client = active_client();
  if (!client) return;
  std::string json;
  {
    std::lock_guard lock(client->breadcrumb_mutex);
    client->breadcrumbs.push_back({std::string(category), std::string(message), now_seconds()});
    if (client->breadcrumbs.size() > kMaxBreadcrumbs) client->breadcrumbs.pop_front();
    json = breadcrumbs_json({client->breadcrumbs.begin(), client->breadcrumbs.end()});
  }
  publish_breadcrumbs(json);
}

}  // namespace xcrash_reporter
