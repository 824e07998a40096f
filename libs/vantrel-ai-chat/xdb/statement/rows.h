// Shared pieces of the store's statements: the flag convention (TRUE when set, NULL when cleared)
// and row collection that skips, and logs, a row the readers cannot decode instead of stopping.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xdb {

// The bound value of a flag column: 1 (TRUE) when set, NULL when cleared; never FALSE.
inline std::optional<std::int64_t> flag_value(bool is_set) {
  return is_set ? std::optional<std::int64_t>(1) : std::nullopt;
}

// Runs a query and hands each row `reader` decodes to `sink` as an rvalue; an undecodable row is
// logged under `target` and skipped. Yields the number of rows read, decoded or not.
template <typename Sink, typename Reader, typename... Args>
vara::Result<std::size_t> query_rows_each(sqlite::Connection& connection, std::string_view sql, Sink&& sink,
                                          Reader reader, std::string_view target, const Args&... args) {
  std::size_t rows = 0;
  TRY(connection.query(
      sql,
      [&](const sqlite::Row& row) {
        ++rows;
        auto decoded = reader(row);
        if (decoded) {
          sink(std::move(*decoded));
        } else {
          XLOG_ERROR(target, "skipped undecodable row: error={}", decoded.error());
        }
      },
      args...));
  return rows;
}

// The same, appending each decoded row to `out`.
template <typename T, typename Reader, typename... Args>
vara::Result<std::size_t> query_rows(sqlite::Connection& connection, std::string_view sql, std::vector<T>& out,
                                     Reader reader, std::string_view target, const Args&... args) {
  return query_rows_each(
      connection, sql, [&](T&& value) { out.push_back(std::move(value)); }, reader, target, args...);
}

// "[3, 4]"
inline std::string id_list(std::span<const std::int64_t> ids) { return fmt::format("[{}]", fmt::join(ids, ", ")); }

}  // namespace vantrel_ai_chat::xdb
