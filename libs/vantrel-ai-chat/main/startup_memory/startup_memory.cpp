#include "vantrel-ai-chat/main/startup_memory/startup_memory.h"

#include <malloc.h>

#include <memory>

#include "scheduler/task/task.h"
#include "syntax/syntax_manager/syntax_manager.h"

namespace vantrel_ai_chat::startup_memory {

namespace {

scheduler::Task<void> trim_in_background() {
  trim_heap();
  co_return;
}

}  // namespace

bool trim_heap() { return malloc_trim(0) != 0; }

void give_back_after_start_up(dore::App& app) {
  auto given_back = std::make_shared<bool>(false);
  // The manager changes again only when the user picks a code theme; by then this is done.
  app.observe_global<syntax::SyntaxManager>([given_back](dore::App& app) {
       if (*given_back || !app.global<syntax::SyntaxManager>().highlight_configs_ready) return;
       *given_back = true;
       app.background_executor().spawn(trim_in_background()).detach();
     })
      .detach();
}

}  // namespace vantrel_ai_chat::startup_memory
