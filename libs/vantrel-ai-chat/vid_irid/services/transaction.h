// A transaction on a connection the caller holds: BEGIN IMMEDIATE (the write lock is taken at
// once, so a check made inside it stays true until the commit), the work, then COMMIT; any
// failure rolls back and returns the failure.
#pragma once

#include <type_traits>

#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

template <typename F>
auto in_transaction(sqlite::Connection& connection, F work) -> std::invoke_result_t<F&, sqlite::Connection&> {
  TRY(connection.execute_script("BEGIN IMMEDIATE"));
  auto result = work(connection);
  if (result) {
    if (auto committed = connection.execute_script("COMMIT"); !committed) {
      (void)connection.execute_script("ROLLBACK");
      return vara::Unexpected(committed.error());
    }
  } else {
    (void)connection.execute_script("ROLLBACK");
  }
  return result;
}

}  // namespace vantrel_ai_chat::vid_irid
