// The chat store against the same statements on bare sqlite3 calls: inserting 10,000 messages
// (one transaction) and reading a conversation of 10,000 messages (ten threads of 1,000, the
// most one read returns per thread). Both reads yield the same values: message records grouped
// by thread, content JSON decoded. Prints the ratio of store time to raw time for each.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include "common/bench_ratio.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "vantrel-ai-chat/xdb/content/content_json.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"

namespace {

using namespace vantrel_ai_chat::xdb;
// Must not exceed 10,000: RawRead limits its query to 1,000 rows for each of ten threads, so a
// larger count would fail its row check.
constexpr int kMessages = 10000;

// RETURNING makes the first step of the insert yield the new id as a row, with no second query.
constexpr const char* kInsert =
    R"(INSERT INTO "messages" ("thread_id", "role", "content") VALUES (?1, ?2, ?3) RETURNING "id")";
// LIMIT 10 just covers the ten threads Filled creates; an eleventh would be left out of the read.
constexpr const char* kReadThreads =
    R"(SELECT "id", "conversation_id", "provider_id", "model_id", "message_context_limit", "output_token_limit", "system_prompt", "reasoning_effort", "temperature", "presence_penalty", "frequency_penalty", "top_p", "top_k" FROM "threads" WHERE "threads"."conversation_id" = ?1 LIMIT 10)";
// The ids arrive as one JSON array that json_each unpacks, so a single prepared statement serves
// any number of threads. There is no ORDER BY, so callers can't count on rows coming grouped by
// thread. The limit covers the whole result, not each thread.
constexpr const char* kRead =
    R"(SELECT "id", "thread_id", "role", "content", "is_pinned", "provider_message_id" FROM "messages" WHERE "messages"."thread_id" IN (SELECT "value" FROM json_each(?1)) LIMIT ?2)";

// A throwaway database in its own temporary directory, with one conversation and one thread for
// the insert benchmarks to write to.
struct Db {
  std::filesystem::path dir;
  std::shared_ptr<vantrel_ai_chat::sqlite::Pool> pool;
  std::int64_t thread = 0;

  Db() {
    // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
    // the real directory name.
    std::string pattern = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    pool = *open_main_db((dir / "main.sqlite").string());
    auto connection = *pool->acquire();
    auto conversation = *conversation::create_conversation(*connection, std::nullopt, false, false);
    thread = *thread::create_thread(*connection, conversation, {});
  }
  // The pool is closed before its files are deleted. Raw connections are closed in the benchmark
  // bodies, which end before this runs.
  ~Db() {
    pool->close();
    std::filesystem::remove_all(dir);
  }
  // The text has no quotes, backslashes or control characters, so RawInsert can turn it into JSON
  // just by putting quotes around it.
  std::string text(int i) const { return fmt::format("Message number {} with a sentence of ordinary reply text.", i); }
};

// Each iteration is one transaction, commit included. The database outlives the loop, so the table
// grows by 10,000 rows per iteration, as it does in RawInsert.
void StoreInsert(benchmark::State& state) {
  Db db;
  for (auto _ : state) {
    auto transaction = *db.pool->begin();
    for (int i = 0; i < kMessages; ++i) {
      auto id = message::create_message(*transaction, db.thread, Role::Assistant, Content::text(db.text(i)));
      benchmark::DoNotOptimize(id);
    }
    (void)transaction.commit();
  }
}

void RawInsert(benchmark::State& state) {
  Db db;
  sqlite3* raw = nullptr;
  // Db has already created the file through the store, so this second connection opens it without
  // the create flag. NOMUTEX is enough because one thread uses the connection.
  sqlite3_open_v2((db.dir / "main.sqlite").c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(raw, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v3(raw, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
  for (auto _ : state) {
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kMessages; ++i) {
      // The same JSON text the store writes for plain text.
      std::string json = "\"" + db.text(i) + "\"";
      sqlite3_bind_int64(insert, 1, db.thread);
      sqlite3_bind_text(insert, 2, "Assistant", -1, SQLITE_STATIC);
      // SQLITE_STATIC means SQLite keeps the pointer without copying, so json has to live until
      // the step below is done.
      sqlite3_bind_text(insert, 3, json.c_str(), static_cast<int>(json.size()), SQLITE_STATIC);
      if (sqlite3_step(insert) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(insert, 0));
      // A statement that has been stepped must be reset before its parameters can be bound again.
      sqlite3_reset(insert);
    }
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  }
  // Statements are finalized first, since close_v2 would otherwise keep the connection open until
  // the last of them is gone, while Db deletes the directory.
  sqlite3_finalize(insert);
  sqlite3_close_v2(raw);
}

// Db's constructor runs first, so the pool is open here. The conversation below is a second one,
// and Db's own empty thread stays out of the reads.
struct Filled : Db {
  std::int64_t conversation = 0;
  std::vector<std::int64_t> threads;
  Filled() {
    auto transaction = *pool->begin();
    conversation = *conversation::create_conversation(*transaction, std::nullopt, false, false);
    for (int t = 0; t < 10; ++t) threads.push_back(*thread::create_thread(*transaction, conversation, {}));
    // Messages are dealt out in turn: message 23 goes to threads[3], and each thread ends up with
    // 1,000.
    for (int i = 0; i < kMessages; ++i) {
      (void)message::create_message(*transaction, threads[static_cast<std::size_t>(i % 10)], Role::User,
                                    Content::text(text(i)));
    }
    (void)transaction.commit();
  }
};

void StoreRead(benchmark::State& state) {
  Filled db;
  for (auto _ : state) {
    auto threads = thread::read_conversation_threads_messages(*db.pool, db.conversation);
    std::size_t messages = 0;
    // A failed read leaves the count at 0, so it is reported by the check below.
    if (threads) {
      for (auto& entry : *threads) messages += entry.messages.size();
    }
    if (messages != kMessages) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(threads);
  }
}

// The same values the store yields, decoded from bare sqlite3 calls: each thread's messages as
// message records, the role compared in place and the content JSON read by the same decoder.
struct RawThreadMessages {
  std::int64_t thread_id;
  std::vector<Message> messages;
};

Message raw_message(sqlite3_stmt* read) {
  // The text is fetched before its length, as sqlite3_column_bytes then gives the size of that
  // UTF-8 form. NULL becomes an empty view. The view points into SQLite's memory and is stale
  // after the next step or reset.
  auto text = [&](int column) {
    auto* data = reinterpret_cast<const char*>(sqlite3_column_text(read, column));
    return std::string_view(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(read, column)));
  };
  Message message;
  message.id = sqlite3_column_int64(read, 0);
  message.thread_id = sqlite3_column_int64(read, 1);
  // Any role other than "Assistant" is read as User.
  message.role = text(2) == "Assistant" ? Role::Assistant : Role::User;
  if (sqlite3_column_type(read, 3) != SQLITE_NULL) message.content = read_content_json(text(3));
  message.is_pinned = sqlite3_column_int(read, 4) != 0;
  message.provider_message_id = SharedString(text(5));
  return message;
}

void RawRead(benchmark::State& state) {
  Filled db;
  sqlite3* raw = nullptr;
  sqlite3_open_v2((db.dir / "main.sqlite").c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* read_threads = nullptr;
  sqlite3_prepare_v3(raw, kRead, -1, SQLITE_PREPARE_PERSISTENT, &read, nullptr);
  sqlite3_prepare_v3(raw, kReadThreads, -1, SQLITE_PREPARE_PERSISTENT, &read_threads, nullptr);
  for (auto _ : state) {
    std::vector<RawThreadMessages> threads;
    std::vector<std::int64_t> thread_ids;
    sqlite3_bind_int64(read_threads, 1, db.conversation);
    while (sqlite3_step(read_threads) == SQLITE_ROW) {
      thread_ids.push_back(sqlite3_column_int64(read_threads, 0));
      threads.push_back({thread_ids.back(), {}});
    }
    sqlite3_reset(read_threads);
    // Ids 3, 4 and 5 become "[3, 4, 5]". The string is bound without a copy, so it must outlive
    // the stepping below.
    std::string id_list = fmt::format("[{}]", fmt::join(thread_ids, ", "));
    sqlite3_bind_text(read, 1, id_list.c_str(), -1, SQLITE_STATIC);
    // Ten threads give a limit of 10,000, exactly the rows Filled wrote.
    sqlite3_bind_int64(read, 2, static_cast<std::int64_t>(1000 * thread_ids.size()));
    std::vector<Message> rows;
    while (sqlite3_step(read) == SQLITE_ROW) rows.push_back(raw_message(read));
    sqlite3_reset(read);
    std::size_t messages = 0;
    // Rows are matched to threads by id, whatever order they came in. The break matters: once
    // moved, a message must not be compared or moved again.
    for (Message& message : rows) {
      for (auto& thread : threads) {
        if (thread.thread_id == message.thread_id) {
          thread.messages.push_back(std::move(message));
          ++messages;
          break;
        }
      }
    }
    if (messages != kMessages) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(threads);
  }
  sqlite3_finalize(read);
  sqlite3_finalize(read_threads);
  sqlite3_close_v2(raw);
}

BENCHMARK(StoreInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreRead)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRead)->Unit(benchmark::kMillisecond);

}  // namespace

// The second and third strings of each entry must match the registered benchmark function names.
int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"store insert / raw sqlite3 insert", "StoreInsert", "RawInsert"},
                                         {"store read / raw sqlite3 read", "StoreRead", "RawRead"}});
}
