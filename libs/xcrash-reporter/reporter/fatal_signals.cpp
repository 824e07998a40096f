/*
 * Catches fatal signals, writes the crash to a file and then lets the default action end the
 * process. What the handler needs is laid out beforehand in static storage: both paths, the
 * breadcrumb text and the alternate stack. `publish_breadcrumbs` fills the buffer that the atomic
 * index does not name and then switches the index, which is how the handler finds the text without
 * a lock. `install_fatal_signal_handlers` must have copied the paths before a handler can run.
 */
#include "xcrash-reporter/reporter/fatal_signals.h"

#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace xcrash_reporter {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kBreadcrumbBytes = 32 * 1024;

// Nothing sets this back, so the right to report is used up by the first claim even when the
// record cannot be written.
std::atomic<bool> report_claimed{false};

// Two buffers: the handler reads the one published last while the next is written.
struct BreadcrumbBuffers {
  char text[2][kBreadcrumbBytes];
  std::size_t size[2] = {0, 0};
  // -1 until the first publish; the handler then writes a length of 0.
  std::atomic<int> current{-1};
  // For publishers only: a handler that took it could wait forever for the very thread it
  // interrupted.
  std::mutex writer;
};
BreadcrumbBuffers breadcrumbs;

char record_path[PATH_MAX];
// The record grows under this name and is renamed at the end, so a process that dies halfway
// leaves nothing under the final name.
char partial_path[PATH_MAX];
bool installed = false;

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void write_text(int fd, const char* text) { write_all(fd, text, std::strlen(text)); }

// Fills the digits in from the end: 407 stores '7', '0', '4' and writes the last three bytes. The
// do loop makes 0 come out as "0", and 24 bytes hold the 20 digits of the largest 64-bit value.
void write_number(int fd, unsigned long long value) {
  char digits[24];
  std::size_t at = sizeof digits;
  do {
    digits[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  write_all(fd, digits + at, sizeof digits - at);
}

void end_by_default(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Needed before the raise, which would otherwise enter the handler again.
  sigaction(signal, &action, nullptr);
  // The signal is blocked while its handler runs; unblock it so the raise ends the process here.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

void on_fatal_signal(int signal, siginfo_t*, void*) {
  if (!claim_report()) {
    end_by_default(signal);
    return;
  }
  int fd = ::open(partial_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    write_text(fd, "signal ");
    write_number(fd, static_cast<unsigned long long>(signal));
    write_text(fd, "\ntime ");
    write_number(fd, static_cast<unsigned long long>(now.tv_sec));
    // Pairs with the release store in `publish_breadcrumbs`, so the text and size written before
    // that store are visible here.
    const int current = breadcrumbs.current.load(std::memory_order_acquire);
    const std::size_t size = current >= 0 ? breadcrumbs.size[current] : 0;
    write_text(fd, "\nbreadcrumbs ");
    write_number(fd, size);
    write_text(fd, "\n");
    if (size > 0) write_all(fd, breadcrumbs.text[current], size);
    write_text(fd, "\nframes\n");
    void* frames[64];
    // Keeps at most the 64 innermost frames. backtrace_symbols_fd writes straight to the file,
    // where backtrace_symbols would allocate.
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
    ::rename(partial_path, record_path);
  }
  end_by_default(signal);
}

bool copy_path(char* target, const std::string& path) {
  if (path.size() + 1 > PATH_MAX) return false;
  std::memcpy(target, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

// exchange answers the earlier value, so among threads that call at once exactly one gets true.
bool claim_report() { return !report_claimed.exchange(true); }

void install_fatal_signal_handlers(const std::string& path) {
  if (!copy_path(record_path, path) || !copy_path(partial_path, path + ".partial")) return;
  // The first backtrace loads the unwinder, which allocates: not in a handler.
  void* warm_up[1];
  backtrace(warm_up, 1);

  static char* alternate_stack = nullptr;
  // Allocated by the first call and never freed, since a handler may have to run on it at any
  // later moment.
  if (!alternate_stack) {
    constexpr std::size_t kStackBytes = 64 * 1024;
    alternate_stack = static_cast<char*>(std::malloc(kStackBytes));
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = kStackBytes;
    sigaltstack(&stack, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = &on_fatal_signal;
  // Without SA_ONSTACK the handler would run on the ordinary stack, which has no room left after
  // an overflow.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
  installed = true;
}

void remove_fatal_signal_handlers() {
  if (!installed) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
  installed = false;
}

void publish_breadcrumbs(std::string_view json) {
  if (json.size() > kBreadcrumbBytes) return;
  std::lock_guard lock(breadcrumbs.writer);
  // 0 gives 1; 1, or -1 before the first publish, gives 0. Relaxed is enough because the index is
  // stored only under the lock.
  const int next = breadcrumbs.current.load(std::memory_order_relaxed) == 0 ? 1 : 0;
  std::memcpy(breadcrumbs.text[next], json.data(), json.size());
  breadcrumbs.size[next] = json.size();
  breadcrumbs.current.store(next, std::memory_order_release);
}

}  // namespace xcrash_reporter
