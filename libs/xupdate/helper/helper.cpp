/*
 * The command line is a flat list of option and value pairs that to_command_line writes and parse
 * reads back and validates. run_helper then takes the result through wait_for_exit and swap_in,
 * strictly in that order. swap_in prepares the new tree under a temporary name next to the
 * installed folder, so that the visible change is just two renames, and the first of them can be
 * undone if the second fails.
 */
#include "xupdate/helper/helper.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "vara/fd/fd.h"
#include "xupdate/archive/archive.h"
#include "xupdate/folder/folder.h"
#include "xupdate/folder/layout.h"
#include "xupdate/signature/signature.h"

namespace xupdate {

namespace {

// This is both the set of accepted options and the set of required ones. An option added here must
// also be written by to_command_line, or parse will refuse the program's own command line as
// incomplete.
constexpr std::string_view kOptions[] = {"--staged", "--installed", "--pid", "--program", "--key", "--open"};

// A sibling of the installed folder, so that the renames stay on one file system.
std::filesystem::path sibling(const std::filesystem::path& installed, std::string_view role, pid_t pid) {
  // For /opt/app, role "new" and pid 42 this gives /opt/.app.new-42.
  return installed.parent_path() / fmt::format(".{}.{}-{}", installed.filename().string(), role, pid);
}

vara::Result<void> verify_archive(const std::filesystem::path& archive, const std::vector<std::uint8_t>& key) {
  auto signature = read_small_file(signature_path_of(archive));
  if (!signature) return vara::fail("the archive has no signature, path={}", archive.string());
  auto digest = TRY(digest_file(archive));
  return verify_digest(digest, *signature, key)
      .map_error(vara::context(fmt::format("the archive is not signed by the publisher, path={}", archive.string())));
}

}  // namespace

std::vector<std::string> HelperArguments::to_command_line() const {
  return {"--staged",  staged.string(), "--installed", installed.string(), "--pid",  std::to_string(pid),
          "--program", program,         "--key",       public_key_hex,     "--open", open ? "true" : "false"};
}

vara::Result<HelperArguments> HelperArguments::parse(std::span<const std::string_view> arguments) {
  // The map only views the caller's strings; the fields of the result are copies, so they may
  // outlive the arguments.
  std::map<std::string_view, std::string_view> values;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    std::string_view option = arguments[i];
    if (std::find(std::begin(kOptions), std::end(kOptions), option) == std::end(kOptions)) {
      return vara::fail("unknown option {}", option);
    }
    if (i + 1 == arguments.size()) return vara::fail("{} needs a value", option);
    // emplace leaves an existing entry alone and answers false, so a repeated option is an error
    // and neither value silently wins.
    if (!values.emplace(option, arguments[i + 1]).second) return vara::fail("{} is given twice", option);
  }
  for (std::string_view option : kOptions) {
    if (!values.contains(option)) return vara::fail("{} is missing", option);
  }
  HelperArguments out;
  out.staged = values["--staged"];
  out.installed = values["--installed"];
  out.program = values["--program"];
  out.public_key_hex = values["--key"];
  std::string_view pid = values["--pid"], open = values["--open"];
  // from_chars stops at the first character that is not a digit: "12x" yields 12 with the end on
  // the x, so the end must be compared too. Zero and negative numbers are refused because kill()
  // takes them to mean process groups.
  auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), out.pid);
  if (error != std::errc() || end != pid.data() + pid.size() || out.pid <= 0)
    return vara::fail("--pid {} is not a process id", pid);
  if (open != "true" && open != "false") return vara::fail("--open takes true or false, not {}", open);
  out.open = open == "true";
  // The name is later joined to the folder's path, and a slash or a dot name would lead to
  // something other than a file directly inside it.
  if (out.program.empty() || out.program.find('/') != std::string::npos || out.program == "." || out.program == "..") {
    return vara::fail("--program {} is not a file name", out.program);
  }
  if (!out.staged.is_absolute() || !out.installed.is_absolute())
    return vara::fail("the folders must be absolute paths");
  // swap_in dereferences the decoded key without testing it, so text that is not hex has to be
  // stopped here.
  if (!from_hex(out.public_key_hex)) return vara::fail("--key is not hex");
  return out;
}

vara::Result<void> wait_for_exit(pid_t pid) {
  // The descriptor stays bound to this one process, so a later reuse of the number cannot prolong
  // the wait. It polls as readable when the process ends.
  vara::Fd process(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  if (process) {
    pollfd ready{process.get(), POLLIN, 0};
    // There is no timeout; a signal that interrupts the wait merely starts it again.
    while (::poll(&ready, 1, -1) < 0) {
      if (errno != EINTR) return vara::fail(vara::Error::from_errno("Waiting for the program"));
    }
    return {};
  }
  // Any other error falls through to the loop below. Signal 0 delivers nothing and only probes:
  // success and EPERM both mean that the process still exists.
  if (errno == ESRCH) return {};
  // Kernels without process descriptors: ask until the process is gone.
  while (::kill(pid, 0) == 0 || errno == EPERM) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return {};
}

vara::Result<void> swap_in(const HelperArguments& arguments) {
  // Requires arguments that went through parse, or at least a key that is valid hex.
  const auto key = *from_hex(arguments.public_key_hex);
  const auto archive = archive_path_of(arguments.staged);
  const auto& installed = arguments.installed;
  if (!is_updatable_install(installed))
    return vara::fail("{} is not an installed folder that may be replaced", installed.string());
  TRY(verify_archive(archive, key));

  // What is moved in is unpacked from the archive just verified, not taken from the update folder.
  const auto fresh = sibling(installed, "new", arguments.pid);
  const auto aside = sibling(installed, "old", arguments.pid);
  // A leftover of an earlier run with the same pid must not mix with the new files.
  TRY(remove_tree(fresh));
  if (auto unpacked = unpack_archive(archive, fresh); !unpacked) {
    (void)remove_tree(fresh);
    return unpacked;
  }
  // Checked while the installed folder is still in place, so an unusable archive costs nothing.
  if (!is_runnable_file(fresh / arguments.program)) {
    (void)remove_tree(fresh);
    return vara::fail("the archive has no program {}", arguments.program);
  }
  // The new folder is as installed as the old one, whether or not its archive says so.
  if (auto marker = read_small_file(installed / kInstallMarker); marker && !read_small_file(fresh / kInstallMarker)) {
    if (auto written = write_file_atomically(fresh / kInstallMarker, *marker); !written) {
      (void)remove_tree(fresh);
      return written;
    }
  }
  TRY(remove_tree(aside));
  // A rename cannot replace a folder that has contents, so the old one has to move away first.
  // Until the second rename succeeds nothing exists at the installed path.
  if (::rename(installed.c_str(), aside.c_str()) != 0) {
    // The error is taken before the cleanup, which may overwrite errno.
    auto error = vara::Error::from_errno(fmt::format("Renaming {}", installed.string()));
    (void)remove_tree(fresh);
    return vara::fail(std::move(error));
  }
  if (::rename(fresh.c_str(), installed.c_str()) != 0) {
    auto error = vara::Error::from_errno(fmt::format("Renaming {}", fresh.string()));
    // Puts the old folder back. If that fails as well, the error says where the old folder is and
    // the new tree is left in place.
    if (::rename(aside.c_str(), installed.c_str()) != 0) {
      return vara::fail(std::move(error).context(fmt::format("the old folder stays at {}", aside.string())));
    }
    (void)remove_tree(fresh);
    return vara::fail(std::move(error));
  }
  // The new folder is in place: what is left to tidy no longer decides the outcome.
  if (auto removed = remove_tree(aside); !removed)
    std::fprintf(stderr, "update-helper: %s\n", removed.error().chain().c_str());
  (void)remove_tree(arguments.staged);
  (void)remove_tree(signature_path_of(archive));
  (void)remove_tree(archive);
  (void)remove_tree(arguments.staged.parent_path() / kVersionFile);
  return {};
}

int run_helper(const HelperArguments& arguments) {
  int code = 0;
  if (auto waited = wait_for_exit(arguments.pid); !waited) {
    std::fprintf(stderr, "update-helper: %s\n", waited.error().chain().c_str());
    // The program may still be running, so nothing is swapped and nothing is started, even with
    // --open true.
    return 1;
  }
  if (auto swapped = swap_in(arguments); !swapped) {
    std::fprintf(stderr, "update-helper: %s\n", swapped.error().chain().c_str());
    code = 1;
  }
  if (arguments.open) {
    auto program = arguments.installed / arguments.program;
    if (auto started = spawn_detached(program, {program.string()}); !started) {
      std::fprintf(stderr, "update-helper: %s\n", started.error().chain().c_str());
      code = 1;
    }
  }
  return code;
}

}  // namespace xupdate
