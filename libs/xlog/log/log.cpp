#include "xlog/log/log.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>

#include <spdlog/formatter.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "xlog/layout/layout.h"

namespace xlog {
namespace {

spdlog::level::level_enum to_spdlog(Level level) {
  switch (level) {
    case Level::Trace: return spdlog::level::trace;
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Fatal: return spdlog::level::critical;
  }
  return spdlog::level::err;
}

Level from_spdlog(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace: return Level::Trace;
    case spdlog::level::debug: return Level::Debug;
    case spdlog::level::info: return Level::Info;
    case spdlog::level::warn: return Level::Warn;
    case spdlog::level::critical: return Level::Fatal;
    default: return Level::Error;
  }
}

// The logging component's formatter, producing the project's line layout.
class LayoutFormatter final : public spdlog::formatter {
 public:
  explicit LayoutFormatter(std::shared_ptr<Layout> layout) : layout_(std::move(layout)) {}

  void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
    Record record;
    record.level = from_spdlog(msg.level);
    record.target = std::string_view(msg.logger_name.data(), msg.logger_name.size());
    record.message = std::string_view(msg.payload.data(), msg.payload.size());
    if (msg.source.filename) record.file = msg.source.filename;
    if (msg.source.line > 0) record.line = static_cast<std::uint32_t>(msg.source.line);
    std::string line = layout_->format(record);
    line += '\n';
    dest.append(line.data(), line.data() + line.size());
  }

  std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<LayoutFormatter>(layout_); }

 private:
  std::shared_ptr<Layout> layout_;  // shared by clones, so the start instant is taken once
};

// Writes the line with one write(2). A closed or missing output is not the caller's problem: a
// pipe nobody reads must not raise SIGPIPE, which would end the process. The signal is blocked
// for this thread during the write and a SIGPIPE that the write raised is taken back, so the
// process's own handling of the signal stays as the program set it.
void write_line_to_stdout(const char* data, std::size_t size) {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  ssize_t written;
  do {
    written = ::write(STDOUT_FILENO, data, size);
  } while (written < 0 && errno == EINTR);
  if (written < 0 && errno == EPIPE && !was_pending) {
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {}
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

class StdoutSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    write_line_to_stdout(line.data(), line.size());
  }
  void flush_() override {}
};

class ForwardingSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit ForwardingSink(std::shared_ptr<Sink> target) : target_(std::move(target)) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    std::string_view text(line.data(), line.size());
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    target_->write_line(text);
  }
  void flush_() override {}

 private:
  std::shared_ptr<Sink> target_;
};

// Gives the facade access to the logger's sinks with a record whose logger name is the target.
class Logger final : public spdlog::logger {
 public:
  using spdlog::logger::logger;
  void write_record(const spdlog::details::log_msg& msg) { sink_it_(msg); }
};

std::mutex install_mutex;
std::shared_ptr<Logger> installed;      // guarded by install_mutex for replacement
std::atomic<Logger*> current{nullptr};  // read on every log call

void install(std::shared_ptr<spdlog::sinks::sink> sink, bool colour) {
  sink->set_formatter(std::make_unique<LayoutFormatter>(std::make_shared<Layout>(colour)));
  auto logger = std::make_shared<Logger>("vantrel", std::move(sink));
  logger->set_level(to_spdlog(kMinimumLevel));
  current.store(logger.get());
  installed = std::move(logger);  // the previous logger stays alive until here; tests only
}

bool colour_wanted() { return ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr; }

}  // namespace

void init() {
  std::lock_guard lock(install_mutex);
  if (installed) {
    // The logger of the first call stays in force.
    return;
  }
  install(std::make_shared<StdoutSink>(), colour_wanted());
}

void install_for_test(std::shared_ptr<Sink> sink, bool colour) {
  std::lock_guard lock(install_mutex);
  install(std::make_shared<ForwardingSink>(std::move(sink)), colour);
}

void uninstall_for_test() {
  std::lock_guard lock(install_mutex);
  current.store(nullptr);
  installed.reset();
}

bool logger_installed() { return current.load(std::memory_order_acquire) != nullptr; }

void write(Level level, std::string_view target, std::string_view message, vara::SourceLocation at) {
  Logger* logger = current.load(std::memory_order_acquire);
  if (logger == nullptr || level < kMinimumLevel) return;
  spdlog::details::log_msg msg(spdlog::source_loc{at.file, static_cast<int>(at.line), ""},
                               spdlog::string_view_t(target.data(), target.size()), to_spdlog(level),
                               spdlog::string_view_t(message.data(), message.size()));
  logger->write_record(msg);
}

std::string_view component_of(std::string_view path) {
  constexpr std::string_view marker = "/libs/";
  if (auto at = path.find(marker); at != std::string_view::npos) {
    std::string_view rest = path.substr(at + marker.size());
    auto end = rest.find('/');
    return end == std::string_view::npos ? std::string_view() : rest.substr(0, end);
  }
  auto first = path.find('/');
  if (first == std::string_view::npos) return {};
  std::string_view rest = path.substr(first + 1);
  auto end = rest.find('/');
  return end == std::string_view::npos ? std::string_view() : rest.substr(0, end);
}

}  // namespace xlog
