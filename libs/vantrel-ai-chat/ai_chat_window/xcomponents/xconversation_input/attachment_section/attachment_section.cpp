/*
 * Opens the file dialog, hands its answer to a detached task and removes single entries from the
 * list that the task fills. The task awaits the dialog first and compute_file_path_vec_entity
 * second, so the list is changed by the task and not by attach_files.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/attachment_section/attachment_section.h"

#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/attachment_section/xcompute_file_path_vec_entity.h"
#include "vara/text/utf8.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

// The parameters are taken by value so that they live in the coroutine's own frame across both
// waits, whatever becomes of the lambda that started it.
scheduler::Task<vara::Result<void>> attach_steps(scheduler::Task<dore::PathsPromptResult> dialog,
                                                 xtoaster::Toaster toaster,
                                                 xmodels::VecHandle<xmodels::FilePath> file_paths, dore::AsyncApp cx) {
  auto answer = co_await dialog;
  auto computed =
      co_await compute_file_path_vec_entity(std::move(answer), std::move(toaster), std::move(file_paths), cx);
  co_return computed;
}

}  // namespace

void attach_files(dore::App& app, xtoaster::Toaster toaster, xmodels::VecHandle<xmodels::FilePath> file_paths,
                  vara::SourceLocation at) {
  dore::PathPromptOptions options;
  options.files = true;
  options.directories = false;
  options.multiple = true;
  auto dialog = app.platform().prompt_for_paths(std::move(options));
  auto task = app.spawn([dialog = std::move(dialog), toaster = std::move(toaster),
                         file_paths = std::move(file_paths)](dore::AsyncApp cx) mutable {
    // Moves the captures out, so this lambda can be called only once.
    return attach_steps(std::move(dialog), std::move(toaster), std::move(file_paths), std::move(cx));
  });
  app.detach_and_log_err(std::move(task), at);
}

std::string attachment_name(const xmodels::FilePath& file) {
  std::string name = std::filesystem::path(file.path.str()).filename().string();
  if (!vara::is_valid_utf8(name)) return {};
  return name;
}

void remove_attachment(dore::App& app, const xmodels::VecHandle<xmodels::FilePath>& file_paths, std::size_t index) {
  app.update(file_paths, [&](xmodels::VecEntity<xmodels::FilePath>& list,
                             dore::Context<xmodels::VecEntity<xmodels::FilePath>>& cx) {
    // An index equal to the size is also past the end: with two entries left, 2 returns before the
    // erase and nobody is notified.
    if (index >= list.items.size()) return;
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(index));
    cx.notify();
  });
}

}  // namespace vantrel_ai_chat::ai_chat_window
