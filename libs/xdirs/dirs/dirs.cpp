/*
 * Builds per-user folder paths from environment variables, with a default under HOME. The
 * functions ending in _in take the lookup as an argument, so they can run over something other
 * than the process environment; data_dir and config_dir use the real one and panic when no base is
 * found.
 */
#include "xdirs/dirs/dirs.h"

#include <cstdlib>

#include "vara/panic/panic.h"

namespace xdirs {

namespace {

std::optional<std::filesystem::path> base_dir(const char* variable, std::string_view home_relative,
                                              const Environment& environment) {
  // A relative value counts as unset: with XDG_DATA_HOME=data and HOME=/home/u the base is
  // /home/u/.local/share.
  if (auto value = environment(variable); value && std::filesystem::path(*value).is_absolute()) {
    return std::filesystem::path(*value);
  }
  auto home = environment("HOME");
  if (!home || home->empty()) return std::nullopt;
  return std::filesystem::path(*home) / home_relative;
}

}  // namespace

Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a string_view does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  };
}

std::optional<std::filesystem::path> data_dir_in(std::string_view name, const Environment& environment) {
  auto base = base_dir("XDG_DATA_HOME", ".local/share", environment);
  if (!base) return std::nullopt;
  // Joining an absolute name would discard the base, so name must be relative.
  return *base / name;
}

std::optional<std::filesystem::path> config_dir_in(std::string_view name, const Environment& environment) {
  auto base = base_dir("XDG_CONFIG_HOME", ".config", environment);
  if (!base) return std::nullopt;
  return *base / name;
}

std::optional<std::filesystem::path> cache_dir_in(std::string_view name, const Environment& environment) {
  auto base = base_dir("XDG_CACHE_HOME", ".cache", environment);
  if (!base) return std::nullopt;
  return *base / name;
}

std::filesystem::path data_dir(std::string_view name) {
  auto dir = data_dir_in(name, process_environment());
  if (!dir) vara::panic("Data directory must exist");
  return *dir;
}

const std::filesystem::path& config_dir(std::string_view name) {
  // A function-local static is initialised once even when threads race on the first call, and the
  // returned reference stays valid until the program exits.
  static const std::filesystem::path dir = [&] {
    auto found = config_dir_in(name, process_environment());
    if (!found) vara::panic("Config directory must exist");
    return *found;
  }();
  return dir;
}

}  // namespace xdirs
