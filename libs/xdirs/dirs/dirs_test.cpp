/*
 * Checks how data, config and cache folders are derived from environment values, and that the
 * config folder is settled by its first use. The table test hands the lookup-taking functions a
 * map-backed environment, so it sets no real variables. The other test calls config_dir, which
 * takes just a name and returns a reference to one stored path.
 */
#include "xdirs/dirs/dirs.h"

#include <gtest/gtest.h>

#include <map>

namespace xdirs {
namespace {

Environment environment_of(std::map<std::string, std::string> values) {
  // The lambda owns the map, so the lookup outlives the argument. A name missing from the map
  // yields nullopt, like an unset variable.
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(Dirs, XdgFoldersWinOverHomeWhenAbsolute) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::optional<std::string> data, config, cache;
  };
  for (const auto& [environment, data, config, cache] : std::vector<Case>{
           {{{"HOME", "/home/u"}},
            "/home/u/.local/share/Vantrel-AI-Chat",
            "/home/u/.config/vantrel-ai-chat",
            "/home/u/.cache/vantrel-ai-chat"},
           {{{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_CACHE_HOME", "/k"}},
            "/d/Vantrel-AI-Chat",
            "/c/vantrel-ai-chat",
            "/k/vantrel-ai-chat"},
           // A relative XDG value is ignored.
           {{{"HOME", "/home/u"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", "rel"}, {"XDG_CACHE_HOME", "rel"}},
            "/home/u/.local/share/Vantrel-AI-Chat",
            "/home/u/.config/vantrel-ai-chat",
            "/home/u/.cache/vantrel-ai-chat"},
           {{}, std::nullopt, std::nullopt, std::nullopt},
       }) {
    auto env = environment_of(environment);
    auto found_data = data_dir_in("Vantrel-AI-Chat", env);
    auto found_config = config_dir_in("vantrel-ai-chat", env);
    auto found_cache = cache_dir_in("vantrel-ai-chat", env);
    EXPECT_EQ(found_data ? std::optional(found_data->string()) : std::nullopt, data);
    EXPECT_EQ(found_config ? std::optional(found_config->string()) : std::nullopt, config);
    EXPECT_EQ(found_cache ? std::optional(found_cache->string()) : std::nullopt, cache);
  }
}

TEST(Dirs, ConfigDirKeepsTheFirstName) {
  const auto& first = config_dir("vantrel-ai-chat");
  EXPECT_EQ(first.filename(), "vantrel-ai-chat");
  // Addresses are compared because a later name must yield the same object. This test needs the
  // first config_dir call in the process to be its own.
  EXPECT_EQ(&config_dir("something-else"), &first);
  EXPECT_EQ(config_dir("something-else").filename(), "vantrel-ai-chat");
}

}  // namespace
}  // namespace xdirs
