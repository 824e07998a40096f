// The settings window's tabs, in the sidebar's order; each label is also its button's id.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vantrel_ai_chat::settings_window {

enum class SettingsContentTab : std::uint8_t { General, AIProviders, Prompts };

inline constexpr std::array<SettingsContentTab, 3> kSettingsContentTabs = {
    SettingsContentTab::General, SettingsContentTab::AIProviders, SettingsContentTab::Prompts};

constexpr std::string_view label(SettingsContentTab tab) {
  switch (tab) {
    case SettingsContentTab::General: return "General";
    case SettingsContentTab::AIProviders: return "AI Providers";
    case SettingsContentTab::Prompts: return "Prompts";
  }
  return "";
}

}  // namespace vantrel_ai_chat::settings_window
