/*
 * Starts programs through posix_spawn and turns a failure into an Error that names the program.
 * SpawnAttributes prepares the child's signal state and session, and spawn_process keeps it alive
 * across the call. Its destructor releases the attributes on the failing return as well.
 */
#include "vara/process/spawn.h"

#include <signal.h>
#include <spawn.h>

#include <fmt/format.h>

extern char** environ;

namespace vara {

namespace {

// The attributes of a clean start, destroyed with this value.
class SpawnAttributes {
 public:
  explicit SpawnAttributes(const SpawnOptions& options) {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    // The two signal sets above take effect through these flags; without them the child would
    // inherit the caller's mask and ignored signals.
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.new_session) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes_, flags);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

Result<pid_t> spawn_process(const std::string& program, const std::vector<std::string>& argv, SpawnOptions options) {
  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  // The pointers borrow from `argv`, which outlives the call; the cast serves the C signature.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  SpawnAttributes attributes(options);
  pid_t pid = 0;
  // Both calls return the error number instead of setting errno, so it is handed to from_errno
  // explicitly.
  int failed = options.search_path
                   ? ::posix_spawnp(&pid, program.c_str(), nullptr, attributes.get(), arguments.data(), environ)
                   : ::posix_spawn(&pid, program.c_str(), nullptr, attributes.get(), arguments.data(), environ);
  if (failed != 0) return fail(Error::from_errno(fmt::format("Starting {}", program), failed));
  return pid;
}

}  // namespace vara
