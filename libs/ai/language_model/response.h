// One item of a streamed language-model reply, and the stream of them that the dispatch hands
// back. Items are deltas: the consumer appends each to what it already holds. An error item
// reports a failure while reading (an undecodable event, a failed body read, an error event of
// the provider) and does not end the stream; only the end of the reply does.
//
//   auto stream = CO_TRY(std::move(result));
//   while (auto item = co_await stream.next()) { if (*item) apply(**item); else report(item->error()); }
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "vara/shared_string/shared_string.h"
#include "xcontent/content/content.h"

namespace ai::language_model {

using vara::SharedString;

struct LanguageModelResponse {
  std::optional<SharedString> provider_message_id;
  std::optional<xcontent::Content> content;  // absent when the item only carries the identifier
  bool operator==(const LanguageModelResponse&) const = default;
};

std::string debug_text(const LanguageModelResponse& response);

class LanguageModelResponseStream {
 public:
  using Item = vara::Result<LanguageModelResponse>;

  // What produces the items: a provider's reader over the response body it owns.
  class Source {
   public:
    virtual ~Source() = default;
    // The next item, or none at the end. Not called again before the previous call completed.
    virtual scheduler::Task<std::optional<Item>> next() = 0;
  };

  explicit LanguageModelResponseStream(std::unique_ptr<Source> source) : source_(std::move(source)) {}

  // The next item, or none once the reply has ended (and on every later call). The stream must
  // outlive the returned task.
  scheduler::Task<std::optional<Item>> next();

 private:
  std::unique_ptr<Source> source_;
  bool ended_ = false;
};

}  // namespace ai::language_model
