/*
 * Measures how much stack the current thread has left and runs a call on a separately mapped stack
 * when asked. Thread-local state records which stack is in use, so a measurement made inside such
 * a call is taken against its segment and not the thread's own stack.
 */
#include "dore/element/stack_growth.h"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>

#include "vara/panic/panic.h"

namespace dore {
namespace {

struct StackBounds {
  std::uintptr_t low = 0;  // the lowest usable address
  bool known = false;
};

// Filled on first use and kept for the thread's life; a failed read is tried again next time.
thread_local StackBounds thread_stack;
// While a call runs on a fresh segment, its low end.
thread_local std::uintptr_t segment_low = 0;

// Leaves known false when either pthread query fails.
StackBounds read_stack_bounds() {
  StackBounds bounds;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return bounds;
  void* address = nullptr;
  std::size_t size = 0;
  if (pthread_attr_getstack(&attr, &address, &size) == 0) {
    bounds.low = reinterpret_cast<std::uintptr_t>(address);
    bounds.known = true;
  }
  pthread_attr_destroy(&attr);
  return bounds;
}

struct Trampoline {
  void (*call)(void*);
  void* context;
  ucontext_t caller;
};

// Hands the call to enter_segment, since makecontext portably passes only int arguments.
thread_local Trampoline* current_trampoline = nullptr;

void enter_segment() {
  Trampoline* trampoline = current_trampoline;
  trampoline->call(trampoline->context);
}

}  // namespace

std::size_t remaining_stack() {
  char marker = 0;
  // The address of a local stands in for the stack pointer; the stack grows down, so the distance
  // to the low end is what remains.
  auto here = reinterpret_cast<std::uintptr_t>(&marker);
  std::uintptr_t low = segment_low;
  if (low == 0) {
    if (!thread_stack.known) thread_stack = read_stack_bounds();
    // Zero is under the red zone, so ensure_sufficient_stack then takes a new segment.
    if (!thread_stack.known) return 0;
    low = thread_stack.low;
  }
  return here > low ? here - low : 0;
}

void run_on_new_stack(void (*call)(void*), void* context) {
  // One inaccessible page below the segment: an overflow faults there instead of writing into
  // whatever happens to be mapped next to it.
  const auto guard = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // With 4096-byte pages this is 4096 + 2097152 = 2101248 bytes.
  const std::size_t mapped = guard + kStackSegmentSize;
  void* region = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (region == MAP_FAILED) vara::panic("failed to allocate a new stack segment");
  if (::mprotect(region, guard, PROT_NONE) != 0) vara::panic("failed to guard a new stack segment");
  void* memory = static_cast<char*>(region) + guard;
  Trampoline trampoline{call, context, {}};
  ucontext_t segment;
  if (::getcontext(&segment) != 0) vara::panic("failed to set up a new stack segment");
  segment.uc_stack.ss_sp = memory;
  segment.uc_stack.ss_size = kStackSegmentSize;
  // When enter_segment returns, execution resumes in the context that swapcontext saved below.
  segment.uc_link = &trampoline.caller;
  ::makecontext(&segment, enter_segment, 0);
  // Saved because calls can nest: a call on one segment may need another, and the outer values
  // must be back before it continues.
  Trampoline* outer_trampoline = current_trampoline;
  std::uintptr_t outer_low = segment_low;
  current_trampoline = &trampoline;
  segment_low = reinterpret_cast<std::uintptr_t>(memory);
  if (::swapcontext(&trampoline.caller, &segment) != 0) vara::panic("failed to switch to a new stack segment");
  segment_low = outer_low;
  current_trampoline = outer_trampoline;
  ::munmap(region, mapped);
}

}  // namespace dore
