#include "vantrel-ai-chat/xdb/background/row_write_queue.h"

#include "xlog/log/log.h"

namespace vantrel_ai_chat::xdb {

RowWriteQueue::RowWriteQueue(Spawn spawn) : spawn_(std::move(spawn)), state_(std::make_shared<State>()) {}

void RowWriteQueue::submit(RowKey key, Job job, vara::SourceLocation at) {
  bool start;
  {
    std::lock_guard lock(state_->mutex);
    auto& chain = state_->rows[key];
    start = chain.empty();
    chain.push_back(Entry{std::move(job), at});
  }
  // Only the first job of an idle row starts a worker; later ones are picked up by that worker.
  if (start) spawn_(run_chain(state_, key));
}

scheduler::Task<void> RowWriteQueue::run_chain(std::shared_ptr<State> state, RowKey key) {
  for (;;) {
    Job job;
    vara::SourceLocation at;
    {
      // The head entry stays in place (its job taken) so that the row counts as busy meanwhile.
      std::lock_guard lock(state->mutex);
      auto& head = state->rows[key].front();
      job = std::move(head.job);
      at = head.at;
    }
    auto result = co_await job();
    if (!result) xlog::write(xlog::Level::Error, xlog::component_of(at.file), result.error().chain(), at);
    std::lock_guard lock(state->mutex);
    auto found = state->rows.find(key);
    found->second.pop_front();
    if (found->second.empty()) {
      state->rows.erase(found);
      if (state->rows.empty()) state->idle.notify_all();
      co_return;
    }
  }
}

void RowWriteQueue::wait_idle() {
  std::unique_lock lock(state_->mutex);
  state_->idle.wait(lock, [&] { return state_->rows.empty(); });
}

}  // namespace vantrel_ai_chat::xdb
