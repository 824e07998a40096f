// Google AI's language models: the closed list of model identifiers the Generative Language
// family sends (an identifier outside it is refused before anything is sent) and the catalogue
// built from it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ai/provider/catalogue.h"
#include "vara/error/error.h"

namespace ai::provider::google_ai {

struct GoogleAIModel {
  std::string_view id;
  std::string_view name;
  std::uint64_t max_token_count;
  bool is_reasoning_supported;
  bool is_web_search_supported;
  bool has_image_output;
  bool is_gemma;  // takes no system instruction
};

std::span<const GoogleAIModel> google_ai_models();

// The model whose identifier is exactly `id`, or "Matching variant not found".
vara::Result<const GoogleAIModel*> parse_google_ai_model(std::string_view id);

ModelCatalogue catalogue();

}  // namespace ai::provider::google_ai
