// The swift grammar's external scanner, compiled with one fix: it allocates its state with
// calloc(0, size), zero bytes, and then reads and writes it (a heap overflow that only the
// allocator's minimum chunk size hides). The fix allocates at least one element.
#include <stdlib.h>

static void* swift_scanner_calloc(size_t count, size_t size) {
  return calloc(count == 0 ? 1 : count, size);
}
#define calloc swift_scanner_calloc

#include "scanner.c"
