// The hand-over on quit: when this run has an update ready, the helper beside the executable
// (helpers/update-helper) is started detached, with the program's streams, to swap it in after
// the program has ended. The program does not wait for it, so quitting stays within its limit.
//
// An update is ready only when this run reached Updated with a verified, unpacked archive, the
// update folder's "version.txt" names that version, the installed folder may be replaced and the
// helper is there. Anything else starts nothing; nothing here fails or logs.
#pragma once

#include <optional>
#include <vector>

#include <string>

#include "scheduler/task/task.h"
#include "xupdate/helper/helper.h"
#include "xupdate/update_manager/update_config.h"

namespace xupdate {

// The helper's command line (its path first) for the ready update, or none.
std::optional<std::vector<std::string>> helper_command(const UpdateConfig& config, const UpdateSession& session);

// Starts the helper in its first poll and completes.
scheduler::Task<void> xspawn_update_helper_on_quit(const UpdateConfig& config, const UpdateSession& session);

}  // namespace xupdate
