// What the updater works with: where it asks and what it trusts (the build's release origin and
// public key), what it tells the endpoint about the machine, its folders, and what this run of
// the program has reached (the session), which decides the hand-over on quit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "xupdate/update_state/update_state.h"

namespace xupdate {

// The machine as the release endpoint knows it: the telemetry context's system and architecture
// names ("linux", "x86_64").
struct UpdateTarget {
  std::string os;
  std::string arch;
};

struct UpdateConfig {
  // "https://host[:port]" without a trailing "/"; empty: no check runs.
  std::string release_origin;
  // The raw Ed25519 key that release archives are signed with; empty: no check runs.
  std::vector<std::uint8_t> public_key;
  UpdateTarget target;
  // Where archives are downloaded and unpacked; empty: no check runs.
  std::filesystem::path update_dir;
  // The running program; its folder is the installed folder.
  std::filesystem::path executable;
  // The largest archive downloaded.
  std::uint64_t archive_limit = std::uint64_t{512} << 20;

  bool checks_enabled() const { return !release_origin.empty() && !public_key.empty() && !update_dir.empty(); }
  std::filesystem::path installed_dir() const { return executable.parent_path(); }

  // The build's origin and key (the VANTREL_RELEASE_ORIGIN and VANTREL_UPDATE_PUBLIC_KEY build
  // settings), the user's cache folder and the running executable.
  static UpdateConfig of_build(UpdateTarget target);
};

// An update that this run downloaded, verified and unpacked.
struct ReadyUpdate {
  SemanticVersion version;
  std::filesystem::path staged;
};

struct UpdateSession {
  std::optional<ReadyUpdate> ready;
  // The update toast asked for the restart: the helper starts the program once it is done.
  bool open_after_quit = false;
  // The newer release last reported for an installation that cannot be updated.
  std::optional<SemanticVersion> reported;
};

}  // namespace xupdate
