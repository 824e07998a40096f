// The sql grammar's external scanner, compiled with two fixes for its leaks:
// - its deserialize sets the state's start tag without freeing the one it holds, and a scan that
//   finds no token leaves a restored tag in the state (only serialize gives it back), so the next
//   restore leaked it: the held tag is freed before restoring;
// - a scan that meets a dollar-quoted string opened with the tag it is inside returns without
//   freeing the tag it read. The scan's only allocation meant to outlive it is the state's start
//   tag, so what a scan allocates is tracked and whatever else is still held when it returns freed.
#include <stdlib.h>

typedef struct ScanAllocations {
  int tracking;
  int count;
  void* live[16];
} ScanAllocations;

static _Thread_local ScanAllocations scan_allocations;

static void* sql_scanner_malloc(size_t size) {
  void* block = malloc(size);
  ScanAllocations* a = &scan_allocations;
  // Past the slots a block is simply not tracked: at worst it leaks, as it did before.
  if (block != NULL && a->tracking && a->count < (int)(sizeof a->live / sizeof a->live[0])) {
    a->live[a->count++] = block;
  }
  return block;
}

static void sql_scanner_free(void* block) {
  ScanAllocations* a = &scan_allocations;
  for (int i = 0; i < a->count; ++i) {
    if (a->live[i] == block) {
      a->live[i] = a->live[--a->count];
      break;
    }
  }
  free(block);
}

#define malloc sql_scanner_malloc
#define free sql_scanner_free
#define tree_sitter_sql_external_scanner_scan sql_scanner_scan_untracked
#define tree_sitter_sql_external_scanner_deserialize sql_scanner_deserialize_unfreed
#include "scanner.c"
#undef tree_sitter_sql_external_scanner_deserialize
#undef tree_sitter_sql_external_scanner_scan
#undef free
#undef malloc

bool tree_sitter_sql_external_scanner_scan(void* payload, TSLexer* lexer, const bool* valid_symbols) {
  ScanAllocations* a = &scan_allocations;
  a->tracking = 1;
  a->count = 0;
  bool found = sql_scanner_scan_untracked(payload, lexer, valid_symbols);
  a->tracking = 0;
  const LexerState* state = (const LexerState*)payload;
  for (int i = 0; i < a->count; ++i) {
    if (a->live[i] != state->start_tag) free(a->live[i]);
  }
  a->count = 0;
  return found;
}

void tree_sitter_sql_external_scanner_deserialize(void* payload, const char* buffer, unsigned length) {
  LexerState* state = (LexerState*)payload;
  free(state->start_tag);
  state->start_tag = NULL;
  sql_scanner_deserialize_unfreed(payload, buffer, length);
}
