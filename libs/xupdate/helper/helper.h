// The update helper's work, run after the program has quit: wait until the program's process has
// ended, check the archive's signature again, unpack it beside the installed folder, rename the
// installed folder aside, move the new one in, remove the old one and, when asked, start the
// program. Any failure before the new folder is in place leaves the installed folder as it was.
//
// The program hands everything over on the command line:
//
//   update-helper --staged <update folder>/<version> --installed <installed folder>
//                 --pid <program's pid> --program <executable's file name> --key <hex public key>
//                 --open true|false
//
// The archive is found beside the staged tree (layout.h). The key is the one built into the
// program that started the helper.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"

namespace xupdate {

struct HelperArguments {
  std::filesystem::path staged;
  std::filesystem::path installed;
  pid_t pid = 0;
  std::string program;
  std::string public_key_hex;
  bool open = false;

  // The command line after the helper's own name.
  std::vector<std::string> to_command_line() const;
  // Every option exactly once, nothing else; the program a plain file name.
  static vara::Result<HelperArguments> parse(std::span<const std::string_view> arguments);
};

// Returns once the process has ended (at once when there is none).
vara::Result<void> wait_for_exit(pid_t pid);

// Verifies the archive, unpacks it beside the installed folder and swaps it in; the update
// folder's copies are removed afterwards.
vara::Result<void> swap_in(const HelperArguments& arguments);

// The whole helper: waits, swaps and, when asked, starts the program, which is started even when
// the swap failed (the old one then). Reports failures on standard error; answers the exit code.
int run_helper(const HelperArguments& arguments);

}  // namespace xupdate
