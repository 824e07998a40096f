/*
 * Builds the whole panic report, backtrace included, as one string before writing it, and keeps
 * the process-wide hook in an atomic so that threads may set and read it concurrently.
 */
#include "vara/panic/panic.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace vara {
namespace {

std::atomic<PanicHook> panic_hook{nullptr};

}  // namespace

void set_panic_hook(PanicHook hook) { panic_hook.store(hook); }

std::string capture_backtrace() {
  void* frames[64];
  int count = ::backtrace(frames, 64);
  // The names come in one malloc'd block, freed as a whole; null means they could not be had.
  std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
  std::string text;
  // Frame 0 is this function, so the list starts at its caller.
  for (int i = 1; i < count; ++i) {
    text += fmt::format("  {:2}: {}\n", i - 1, symbols ? symbols.get()[i] : "?");
  }
  return text;
}

void panic(std::string_view message, SourceLocation at) {
  std::string text = fmt::format("panicked at {}:{}: {}\n{}", at.file, at.line, message, capture_backtrace());
  // One write, so that a panic on one thread does not interleave with another thread's output.
  [[maybe_unused]] auto written = ::write(STDERR_FILENO, text.data(), text.size());
  if (PanicHook hook = panic_hook.load()) hook(message);
  std::abort();
}

}  // namespace vara
