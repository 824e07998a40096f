// spawn_process: starts a program with an argument vector (never through a shell) and hands back
// its process id; the caller waits for it or lets it go.
//
//   pid_t pid = TRY(vara::spawn_process("xdg-open", {"xdg-open", path}, {.search_path = true}));
//
// A child starts clean whatever the starting thread has set: an empty signal mask and every
// signal at its default action. The program blocks SIGINT and SIGTERM in all its threads to read
// them through a descriptor, and a child would keep them blocked, so that neither stops it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "vara/error/error.h"

namespace vara {

struct SpawnOptions {
  // Looks `program` up in PATH when it names no folder.
  bool search_path = false;
  // Starts the child in a session of its own: a hang-up of the terminal or a signal to this
  // program's process group does not reach it.
  bool new_session = false;
};

// `argv` is the whole argument vector, the program's name first. Fails with "Starting <program>"
// and the system's reason when the program cannot be started.
Result<pid_t> spawn_process(const std::string& program, const std::vector<std::string>& argv,
                            SpawnOptions options = {});

}  // namespace vara
