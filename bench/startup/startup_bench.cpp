// The program's start-up, idle cost and exit, each start over a fresh profile under Xvfb with
// VANTREL_PROFILE=1, against a bare platform window drawing one line, started the same way in the
// same run:
//   - exec to first frame: wall time (the benchmark's time), and the main thread's CPU time
//     besides the GL driver's set-up (main_thread_ms; the set-up is gpu_setup_ms);
//   - the same over a store of 1,000 conversations, one with 3 threads of 1,000 messages;
//   - window close (xdotool) to exit, and SIGTERM to exit with a crash report queued for a
//     service that never answers, each one second after the first frame: Mesa's software
//     renderer compiles shader variants on the main thread for a few hundred milliseconds after
//     the first frame, and an exit asked for meanwhile waits for that;
//   - resident memory after 5 s idle and CPU over the next 10 s (the Idle benchmarks), also
//     with the caret blinking in the message text area.
// The ratios printed at the end are the program's times over the bare window's; the goal lines
// after them hold the figures against the program's goals.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "common/bench_ratio.h"
#include "dore-linux/test_support/process.h"
#include "dore-linux/test_support/xvfb.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "vara/test_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The number after `prefix` in the first line that begins with it, or 0.
double figure(const std::vector<std::string>& lines, std::string_view prefix) {
  for (const auto& line : lines) {
    if (line.starts_with(prefix)) return std::atof(line.c_str() + prefix.size());
  }
  return 0;
}

struct Profile {
  vara::test::TempDir dir;
  fs::path db() const { return dir.path() / "data" / "Vantrel-AI-Chat" / "db"; }
  fs::path reports() const { return dir.path() / "cache" / "vantrel-ai-chat" / "crash-reports"; }
  std::vector<std::string> env(std::vector<std::string> more = {}) const {
    std::vector<std::string> env = {"HOME=" + dir.file("home"),
                                    "XDG_CONFIG_HOME=" + dir.file("config"),
                                    "XDG_DATA_HOME=" + dir.file("data"),
                                    "XDG_CACHE_HOME=" + dir.file("cache"),
                                    "DISPLAY=" + dore_linux::test::XvfbServer::instance().display(),
                                    "VANTREL_PROFILE=1"};
    env.insert(env.end(), more.begin(), more.end());
    return env;
  }
};

// One start of an executable, read until its first frame.
class Started {
 public:
  Started(const char* executable, const Profile& profile, std::vector<std::string> env = {}) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) std::abort();
    auto start = Clock::now();
    // Crash reporting is off unless the start names an endpoint.
    const bool reporting =
        std::any_of(env.begin(), env.end(), [](const std::string& e) { return e.starts_with("SENTRY_DSN="); });
    std::vector<std::string> argv = {"/usr/bin/env", executable};
    if (!reporting) argv.insert(argv.begin() + 1, {"-u", "SENTRY_DSN"});
    process_ = dore_linux::test::BackgroundProcess::start(argv, profile.env(std::move(env)), fds[1]);
    ::close(fds[1]);
    out_ = fds[0];
    while (auto line = dore_linux::test::read_line(out_, 60s)) {
      lines_.push_back(*line);
      if (line->starts_with("first frame: ")) {
        first_frame_ms = ms_since(start);
        break;
      }
    }
  }
  ~Started() { ::close(out_); }

  bool ok() const { return first_frame_ms > 0; }
  double main_thread_ms() const { return figure(lines_, "first frame: main thread ") - gpu_setup_ms(); }
  double gpu_setup_ms() const {
    return figure(lines_, "gpu device set-up: ") + figure(lines_, "window renderer set-up: ");
  }
  pid_t pid() const { return process_->pid(); }
  // Milliseconds until it has ended after `end()`; negative when it did not end within 10 s or
  // ended with a failure, which `exit_failure` then describes.
  template <typename End>
  double time_to_exit(End end) {
    auto start = Clock::now();
    end();
    ended_ms = ms_since(start);
    auto code = process_->wait(10s);
    if (code && *code == 0) return ms_since(start);
    exit_failure = code ? fmt::format("exit code {}", *code) : std::string("still running 10 s later");
    return -1;
  }
  // How long `end()` itself took (an X client's run).
  double ended_ms = 0;
  std::string exit_failure;

  double first_frame_ms = 0;

 private:
  std::optional<dore_linux::test::BackgroundProcess> process_;
  int out_ = -1;
  std::vector<std::string> lines_;
};

void close_window(const char* title) {
  dore_linux::test::run_process({"xdotool", "search", "--name", title, "windowclose"},
                                dore_linux::test::XvfbServer::instance().env());
}

// A store of 1,000 conversations, the last with 3 threads of 1,000 messages each.
const fs::path& large_store() {
  static vara::test::TempDir dir;
  static const fs::path path = [] {
    fs::path file = dir.path() / "main.sqlite";
    auto pool = *vantrel_ai_chat::xdb::open_main_db(file.string());
    using namespace vantrel_ai_chat::xdb;
    {
      auto connection = *pool->acquire();
      std::int64_t last = 0;
      for (int i = 0; i < 1000; ++i) last = *conversation::create_conversation(*connection, std::nullopt, false, false);
      for (int t = 0; t < 3; ++t) {
        std::int64_t thread = *thread::create_thread(*connection, last, {});
        for (int m = 0; m < 1000; ++m) {
          (void)message::create_message(*connection, thread, m % 2 ? Role::Assistant : Role::User,
                                        Content::text(fmt::format("Message {} of thread {}, a line of text.", m, t)));
        }
      }
    }
    pool->close();
    return file;
  }();
  return path;
}

// The figures held against the program's goals, from the latest run of each benchmark; none
// when it did not measure them.
struct Figures {
  std::optional<double> main_thread_ms;
  std::optional<double> close_to_exit_ms;
  std::optional<double> large_store_close_to_exit_ms;
  std::optional<double> program_rss_mb;
  std::optional<double> bare_window_rss_mb;
  std::optional<double> program_idle_cpu_percent;
  std::optional<double> text_area_focused_idle_cpu_percent;
  std::optional<double> sigterm_with_report_ms;
};
Figures& figures() {
  static Figures measured;
  return measured;
}

struct StartFigures {
  double main_thread_ms = 0;
  // None when an exit failed.
  std::optional<double> close_to_exit_ms;
};

template <typename Prepare>
std::optional<StartFigures> start_and_close(benchmark::State& state, const char* executable, const char* title,
                                            Prepare prepare) {
  double main_ms = 0, gpu_ms = 0, close_ms = 0, xdotool_ms = 0;
  int runs = 0;
  std::string exit_failure;
  for (auto _ : state) {
    Profile profile;
    prepare(profile);
    Started program(executable, profile);
    if (!program.ok()) {
      state.SkipWithError("no first frame");
      return std::nullopt;
    }
    state.SetIterationTime(program.first_frame_ms / 1000.0);
    main_ms += program.main_thread_ms();
    gpu_ms += program.gpu_setup_ms();
    std::this_thread::sleep_for(1s);
    close_ms += program.time_to_exit([&] { close_window(title); });
    if (!program.exit_failure.empty()) exit_failure = program.exit_failure;
    xdotool_ms += program.ended_ms;
    ++runs;
  }
  state.counters["main_thread_ms"] = main_ms / runs;
  state.counters["gpu_setup_ms"] = gpu_ms / runs;
  state.counters["close_to_exit_ms"] = exit_failure.empty() ? close_ms / runs : -1;
  state.counters["of_which_xdotool_ms"] = xdotool_ms / runs;
  if (!exit_failure.empty())
    std::fprintf(stderr, "%s: an exit after the window closed failed: %s\n", executable, exit_failure.c_str());
  StartFigures start{main_ms / runs, std::nullopt};
  if (exit_failure.empty()) start.close_to_exit_ms = close_ms / runs;
  return start;
}

void BM_ProgramStartup(benchmark::State& state) {
  if (auto start = start_and_close(state, VANTREL_AI_CHAT, "^Vantrel AI Chat$", [](const Profile&) {})) {
    figures().main_thread_ms = start->main_thread_ms;
    figures().close_to_exit_ms = start->close_to_exit_ms;
  }
}

void BM_ProgramStartupLargeStore(benchmark::State& state) {
  const fs::path& store = large_store();
  auto start = start_and_close(state, VANTREL_AI_CHAT, "^Vantrel AI Chat$", [&](const Profile& profile) {
    fs::create_directories(profile.db());
    fs::copy_file(store, profile.db() / "main.sqlite");
  });
  if (start) figures().large_store_close_to_exit_ms = start->close_to_exit_ms;
}

void BM_BareWindowStartup(benchmark::State& state) {
  start_and_close(state, BARE_WINDOW, "^Bare window$", [](const Profile&) {});
}

// Resident memory (kB) and the CPU ticks of a running process.
std::size_t rss_kb(pid_t pid) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stoul(line.substr(6));
  }
  return 0;
}
double cpu_seconds(pid_t pid) {
  std::ifstream stat(fmt::format("/proc/{}/stat", pid));
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct IdleFigures {
  double rss_mb = 0;
  double cpu_percent = 0;
};

// Five seconds after the first frame, resident memory, then the CPU of the next ten seconds;
// `before_idle` runs first, right after the first frame (the user's clicks, if any).
template <typename BeforeIdle>
std::optional<IdleFigures> idle(benchmark::State& state, const char* executable, BeforeIdle before_idle) {
  std::optional<IdleFigures> measured;
  for (auto _ : state) {
    Profile profile;
    Started program(executable, profile);
    if (!program.ok()) {
      state.SkipWithError("no first frame");
      return std::nullopt;
    }
    before_idle();
    std::this_thread::sleep_for(5s);
    IdleFigures idle;
    idle.rss_mb = static_cast<double>(rss_kb(program.pid())) / 1024.0;
    double before = cpu_seconds(program.pid());
    std::this_thread::sleep_for(10s);
    idle.cpu_percent = (cpu_seconds(program.pid()) - before) / 10.0 * 100.0;
    state.counters["rss_after_5s_mb"] = idle.rss_mb;
    state.counters["idle_cpu_percent"] = idle.cpu_percent;
    state.SetIterationTime(15);
    program.time_to_exit([&] { ::kill(program.pid(), SIGTERM); });
    measured = idle;
  }
  return measured;
}

void BM_ProgramIdle(benchmark::State& state) {
  if (auto measured = idle(state, VANTREL_AI_CHAT, [] {})) {
    figures().program_rss_mb = measured->rss_mb;
    figures().program_idle_cpu_percent = measured->cpu_percent;
  }
}
void BM_BareWindowIdle(benchmark::State& state) {
  if (auto measured = idle(state, BARE_WINDOW, [] {})) figures().bare_window_rss_mb = measured->rss_mb;
}

// Clicks in the main window at window coordinates, and moves the pointer off whatever it
// pressed, so that no hover stays behind.
void click_main_window(int x, int y) {
  dore_linux::test::run_process(
      {"xdotool", "search", "--name", "^Vantrel AI Chat$", "mousemove", "--window", "%1", std::to_string(x),
       std::to_string(y), "click", "1", "mousemove", "--window", "%1", "880", "560"},
      dore_linux::test::XvfbServer::instance().env());
}

// Idle with the caret blinking in the message text area of a new conversation: the welcome
// page's "Start Conversation" (at 562, 340 in the 900 by 576 window), then a click in the text
// area below "What can I help with?".
void BM_ProgramIdleTextAreaFocused(benchmark::State& state) {
  auto measured = idle(state, VANTREL_AI_CHAT, [] {
    // The software renderer's shader variants are compiled in the first second.
    std::this_thread::sleep_for(1s);
    click_main_window(562, 340);
    std::this_thread::sleep_for(1s);
    click_main_window(600, 290);
  });
  if (measured) figures().text_area_focused_idle_cpu_percent = measured->cpu_percent;
}

// SIGTERM to exit while a crash report of an earlier run waits for a service that takes the
// connection and never answers.
void BM_ProgramExitWithQueuedReport(benchmark::State& state) {
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener, 16) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    state.SkipWithError("no listening socket");
    return;
  }
  const std::string dsn = fmt::format("SENTRY_DSN=http://key@127.0.0.1:{}/1", ntohs(address.sin_port));
  double exit_ms = 0;
  int runs = 0;
  std::string exit_failure;
  for (auto _ : state) {
    Profile profile;
    fs::create_directories(profile.reports());
    std::ofstream(profile.reports() / "00000000000000000001-1-0.envelope")
        << "{\"event_id\":\"0\"}\n{\"type\":\"event\",\"length\":2}\n{}\n";
    Started program(VANTREL_AI_CHAT, profile, {dsn});
    if (!program.ok()) {
      state.SkipWithError("no first frame");
      return;
    }
    std::this_thread::sleep_for(1s);
    double ms = program.time_to_exit([&] { ::kill(program.pid(), SIGTERM); });
    if (ms < 0) {
      exit_failure = program.exit_failure;
      break;
    }
    state.SetIterationTime(ms / 1000.0);
    exit_ms += ms;
    ++runs;
  }
  ::close(listener);
  if (!exit_failure.empty()) {
    state.SkipWithError(("the program did not exit cleanly after SIGTERM: " + exit_failure).c_str());
    return;
  }
  state.counters["sigterm_to_exit_ms"] = exit_ms / runs;
  figures().sigterm_with_report_ms = exit_ms / runs;
}

BENCHMARK(BM_ProgramStartup)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramStartupLargeStore)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowStartup)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramExitWithQueuedReport)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramIdleTextAreaFocused)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int result = bench_support::run_with_ratios(
      argc, argv,
      {{"program / bare window, exec to first frame", "BM_ProgramStartup", "BM_BareWindowStartup"},
       {"large store / empty profile, exec to first frame", "BM_ProgramStartupLargeStore", "BM_ProgramStartup"}});
  const Figures& f = figures();
  std::optional<double> rss_over_bare;
  if (f.program_rss_mb && f.bare_window_rss_mb) rss_over_bare = *f.program_rss_mb - *f.bare_window_rss_mb;
  // The crash reporter's close waits at most 2 s for a queued report.
  bench_support::print_goals({
      {"main-thread time, exec to first frame, besides the GL driver's set-up", f.main_thread_ms, 100, "ms"},
      {"window close to exit", f.close_to_exit_ms, 300, "ms"},
      {"window close to exit, large store", f.large_store_close_to_exit_ms, 300, "ms"},
      {"SIGTERM to exit with a crash report queued", f.sigterm_with_report_ms, 2300, "ms"},
      {"RSS after 5 s idle, over the bare window's", rss_over_bare, 60, "MB"},
      {"idle CPU, nothing focused", f.program_idle_cpu_percent, 0.3, "% of a core"},
      {"idle CPU, the message text area focused", f.text_area_focused_idle_cpu_percent, 3, "% of a core"},
  });
  return result;
}
