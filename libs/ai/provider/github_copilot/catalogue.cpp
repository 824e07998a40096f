#include "ai/provider/github_copilot/catalogue.h"

#include <array>

namespace ai::provider::github_copilot {
namespace {

// The Claude ids write the version with a dot, but Opus 4.1 is "claude-opus-41".
constexpr std::array<LanguageModelRow, 20> kModels = {{
    {"claude-sonnet-4.5", "Claude Sonnet 4.5", 200000, true, false, true, false},
    {"claude-haiku-4.5", "Claude Haiku 4.5", 200000, true, false, true, false},
    {"claude-opus-4.5", "Claude Opus 4.5", 200000, true, false, true, false},
    {"claude-opus-4.6", "Claude Opus 4.6", 200000, true, false, true, false},
    {"claude-opus-41", "Claude Opus 4.1", 200000, true, false, false, false},
    {"claude-sonnet-4", "Claude Sonnet 4", 200000, true, false, true, false},
    {"gemini-2.5-pro", "Gemini 2.5 Pro", 1000000, true, true, false, false},
    {"gemini-3-flash-preview", "Gemini 3 Flash", 1000000, true, true, true, false},
    {"gemini-3-pro-preview", "Gemini 3 Pro Preview", 1000000, true, true, true, false},
    {"gpt-4.1", "GPT-4.1", 1047576, true, false, false, false},
    {"gpt-4o", "GPT-4o", 128000, true, false, false, false},
    {"gpt-5", "GPT-5", 272000, true, false, true, false},
    {"gpt-5-mini", "GPT-5-mini", 272000, true, false, true, false},
    {"gpt-5.1", "GPT-5.1", 400000, true, false, true, false},
    {"gpt-5.1-codex", "GPT-5.1-Codex", 400000, true, false, true, false},
    {"gpt-5.1-codex-max", "GPT-5.1-Codex-max", 400000, true, false, true, false},
    {"gpt-5.1-codex-mini", "GPT-5.1-Codex-mini", 400000, true, false, true, false},
    {"gpt-5.2", "GPT-5.2", 400000, true, false, true, false},
    {"gpt-5.2-codex", "GPT-5.2-Codex", 400000, true, false, true, false},
    {"grok-code-fast-1", "Grok Code Fast 1", 131072, false, false, true, false},
}};

}  // namespace

ModelCatalogue catalogue() { return language_catalogue(kModels); }

std::optional<std::string_view> parse_model_id(std::string_view id) {
  if (const auto* row = find_model_row(kModels, id)) return row->id;
  return std::nullopt;
}

}  // namespace ai::provider::github_copilot
