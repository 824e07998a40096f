// Where the program keeps what it stores: a named folder under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), one under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config) and one under the cache folder ($XDG_CACHE_HOME, else
// ~/.cache) for what may be lost. A variable that is unset, empty or not an absolute path is
// ignored, as the XDG rules ask. Nothing is created here.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace xdirs {

// The value of an environment variable, or none.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;
Environment process_environment();

// The data folder joined with `name`; none when neither XDG_DATA_HOME nor HOME give one.
std::optional<std::filesystem::path> data_dir_in(std::string_view name, const Environment& environment);
// The configuration folder joined with `name`, the same way.
std::optional<std::filesystem::path> config_dir_in(std::string_view name, const Environment& environment);
// The cache folder joined with `name`, the same way.
std::optional<std::filesystem::path> cache_dir_in(std::string_view name, const Environment& environment);

// data_dir_in over the process environment; stops the program with "Data directory must exist"
// when there is none.
std::filesystem::path data_dir(std::string_view name);
// config_dir_in over the process environment, computed once: the name of the first call is the
// one used, later calls get that path whatever they pass. Stops the program with "Config
// directory must exist" when there is none.
const std::filesystem::path& config_dir(std::string_view name);

}  // namespace xdirs
