// AppConfigState: the few interface choices that survive a restart (main window placement, the
// sidebar's width, the appearance choices, the local servers' URLs) and the welcome page's
// resource links, kept in memory as an entity and on disk as one compact JSON object,
// `app_config.json` in the configuration folder.
// Every field is optional; an absent one means its reader's default.
//
// Loading never fails: a missing, unreadable or malformed file (bad UTF-8 or JSON, a wrong type, an
// unknown enumeration text, a repeated key, trailing text) gives the record with every field
// absent. Keys the record does not know are skipped and dropped at the next save. Saving writes
// every key in declaration order, absent values as null, into a file beside the configuration
// which then replaces it, so a save cut short never leaves a half-written file; the folder is
// created when missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "theme/theme/theme_enums.h"
#include "vantrel-ui/theme_mode_state/theme_mode_state.h"
#include "vara/error/error.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::app {

using theme::ThemeVariant;
using vantrel_ui::AppThemeMode;

struct ConfigPoint {
  float x = 0, y = 0;
  bool operator==(const ConfigPoint&) const = default;
};
struct ConfigSize {
  float width = 0, height = 0;
  bool operator==(const ConfigSize&) const = default;
};
// A window's placement state and bounds, in logical pixels.
struct ConfigWindowBounds {
  enum class Kind : std::uint8_t { Windowed, Maximized, Fullscreen };
  Kind type_ = Kind::Windowed;
  ConfigPoint origin;
  ConfigSize size;
  bool operator==(const ConfigWindowBounds&) const = default;
};

struct AppConfigState {
  std::optional<std::uint32_t> ai_chat_window_display_id;
  std::optional<ConfigWindowBounds> ai_chat_window_bounds;
  std::optional<float> ai_chat_sidebar_width;
  std::optional<ConfigWindowBounds> settings_window_bounds;
  std::optional<std::uint32_t> settings_window_display_id;
  std::optional<AppThemeMode> app_theme_mode;
  std::optional<ThemeVariant> theme_variant;
  std::optional<vara::SharedString> syntax_light_theme_name;
  std::optional<vara::SharedString> syntax_dark_theme_name;
  std::optional<vara::SharedString> velmor_ui_light_polychromy_name;
  std::optional<vara::SharedString> velmor_ui_dark_polychromy_name;
  std::optional<vara::SharedString> ollama_api_url;
  std::optional<vara::SharedString> lm_studio_api_url;
  std::optional<vara::SharedString> amazon_bedrock_api_url;
  // The welcome page's resource links; one without an address is not shown.
  std::optional<vara::SharedString> website_url;
  std::optional<vara::SharedString> blog_url;
  std::optional<vara::SharedString> docs_url;
  bool operator==(const AppConfigState&) const = default;

  // The configuration folder's "app_config.json".
  static std::filesystem::path path();
  static AppConfigState load();
  static AppConfigState load(const std::filesystem::path& path);
  vara::Result<void> save() const;
  vara::Result<void> save(const std::filesystem::path& path) const;
};

// The file's text of a record, and the record of a text (an error for anything malformed).
std::string write_app_config(const AppConfigState& config);
vara::Result<AppConfigState> read_app_config(std::string_view text);

}  // namespace vantrel_ai_chat::app
