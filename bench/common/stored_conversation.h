// A stored conversation for the chat window's benchmarks: `threads` threads of `messages` messages
// each, written into a store file that a running App may have open, questions and Markdown
// replies taking turns. A reply mixes what a model's answers hold: a heading, emphasis, a list, a
// fenced code block, a table, inline and display math.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"

namespace bench_support {

inline std::string question_text(int thread, int message) {
  return fmt::format("Question {} in thread {}: how would you sort a vector of records by two keys?", message, thread);
}

inline std::string reply_markdown(int thread, int message) {
  return fmt::format(
      "### Answer {m}\n\n"
      "Sort with a **stable** comparator, thread {t}: the *second* key first, then the first.\n\n"
      "- keep the comparator cheap\n- compare `std::tie` tuples\n\n"
      "```cpp\nstd::stable_sort(v.begin(), v.end(), [](const R& a, const R& b) {{\n"
      "  return std::tie(a.name, a.age) < std::tie(b.name, b.age);\n}});\n```\n\n"
      "| key | order |\n|:----|------:|\n| name | {m} |\n| age | {t} |\n\n"
      "The cost is $O(n \\log n)$ comparisons:\n\n$$\\sum_{{k=1}}^{{n}} \\log k$$\n",
      fmt::arg("m", message), fmt::arg("t", thread));
}

// Writes the conversation and returns its id; 0 on failure.
inline std::int64_t store_conversation(const std::filesystem::path& db, int threads, int messages,
                                       const vantrel_ai_chat::xdb::ThreadSettings& settings = {}) {
  using namespace vantrel_ai_chat::xdb;
  auto pool = open_main_db(db.string());
  if (!pool) return 0;
  std::int64_t id = 0;
  {
    auto begun = (*pool)->begin();
    if (!begun) return 0;
    auto transaction = std::move(*begun);
    auto created = conversation::create_conversation(*transaction, std::nullopt, false, false);
    if (!created) return 0;
    id = *created;
    for (int t = 0; t < threads; ++t) {
      auto thread = thread::create_thread(*transaction, id, settings);
      if (!thread) return 0;
      for (int m = 0; m < messages; ++m) {
        bool reply = m % 2 == 1;
        auto row = message::create_message(*transaction, *thread, reply ? Role::Assistant : Role::User,
                                           Content::text(reply ? reply_markdown(t, m) : question_text(t, m)));
        if (!row) return 0;
      }
    }
    if (!transaction.commit()) return 0;
  }
  (*pool)->close();
  return id;
}

}  // namespace bench_support
