// Starting other programs for the desktop's services: always an argument vector, never a shell
// command line, so no text given to them can change what runs.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "vara/error/error.h"

namespace dore_linux {

// Whether `open_url` may hand the URL on: http, https and mailto URLs (the scheme in any case).
bool is_openable_url(std::string_view url);

// Runs `program` (looked up on PATH) with `arguments` and waits for it; an error when it cannot
// be started or exits unsuccessfully.
vara::Result<void> run_program(const std::string& program, const std::vector<std::string>& arguments);

// Starts a detached helper that waits for the process `pid` to end and then starts `binary`.
// The helper is /bin/sh running a fixed script; the id and the path reach it as arguments.
vara::Result<void> start_after_exit(pid_t pid, const std::filesystem::path& binary);

}  // namespace dore_linux
