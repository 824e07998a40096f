/*
 * Turns a ready update into the helper's command line and starts it without waiting, and any unmet
 * condition yields no command.
 */
#include "xupdate/xspawn_update_helper_on_quit/xspawn_update_helper_on_quit.h"

#include <unistd.h>

#include "xupdate/folder/folder.h"
#include "xupdate/folder/layout.h"
#include "xupdate/signature/signature.h"

namespace xupdate {

std::optional<std::vector<std::string>> helper_command(const UpdateConfig& config, const UpdateSession& session) {
  if (!session.ready) return std::nullopt;
  // The marker must equal the version text exactly, so even a trailing newline in it would mean no
  // hand-over.
  auto marker = read_small_file(session.ready->staged.parent_path() / kVersionFile);
  if (!marker || *marker != session.ready->version.text()) return std::nullopt;
  const auto installed = config.installed_dir();
  const auto helper = installed / kHelperPath;
  if (!is_updatable_install(installed) || !is_runnable_file(helper)) return std::nullopt;
  // The process id is read here, in the quitting program, so the helper receives that program's id
  // and not its own.
  HelperArguments arguments{
      session.ready->staged,  installed, ::getpid(), config.executable.filename().string(), to_hex(config.public_key),
      session.open_after_quit};
  std::vector<std::string> command = {helper.string()};
  for (auto& argument : arguments.to_command_line()) command.push_back(std::move(argument));
  return command;
}

// A plain function, not a coroutine: the helper is started during the call, and the returned task
// is already complete.
scheduler::Task<void> xspawn_update_helper_on_quit(const UpdateConfig& config, const UpdateSession& session) {
  if (auto command = helper_command(config, session)) (void)spawn_detached(command->front(), *command);
  return scheduler::Task<void>::ready();
}

}  // namespace xupdate
