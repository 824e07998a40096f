#include "ai/provider/google_ai/catalogue.h"

#include <array>

namespace ai::provider::google_ai {
namespace {

constexpr std::uint64_t kMillion = 1048576;

// id, name, tokens, reasoning, web search, image output, Gemma
constexpr std::array<GoogleAIModel, 31> kModels = {{
    {"gemini-3.1-pro-preview", "Gemini 3.1 Pro Preview", kMillion, true, true, false, false},
    {"gemini-3.1-pro-preview-customtools", "Gemini 3.1 Pro Preview Customtools", kMillion, true, true, false, false},
    {"gemini-3.1-flash-image-preview", "Gemini 3.1 Flash Image Preview", kMillion, false, false, true, false},
    {"gemini-3.1-flash-lite-preview", "Gemini 3.1 Flash Lite Preview", kMillion, false, false, false, false},
    {"gemini-3-pro-preview", "Gemini 3 Pro Preview", kMillion, true, true, false, false},
    {"gemini-3-flash-preview", "Gemini 3 Flash Preview", kMillion, true, true, false, false},
    {"gemini-3-pro-image-preview", "Gemini 3 Pro Image Preview", 65536, false, false, true, false},
    {"gemini-2.5-pro", "Gemini 2.5 Pro", kMillion, true, true, false, false},
    {"gemini-2.5-flash", "Gemini 2.5 Flash", kMillion, true, true, false, false},
    {"gemini-2.5-flash-lite", "Gemini 2.5 Flash Lite", kMillion, true, true, false, false},
    {"gemini-2.5-flash-lite-preview-09-2025", "Gemini 2.5 Flash Lite Preview 09-2025", kMillion, true, true, false,
     false},
    {"gemini-2.5-flash-image", "Gemini 2.5 Flash Image", 8192, false, false, true, false},
    {"gemini-2.5-computer-use-preview-10-2025", "Gemini 2.5 Computer Use Preview 10-2025", kMillion, false, false,
     false, false},
    {"gemini-2.0-flash", "Gemini 2.0 Flash", kMillion, false, true, false, false},
    {"gemini-2.0-flash-001", "Gemini 2.0 Flash 001", kMillion, false, true, false, false},
    {"gemini-2.0-flash-lite", "Gemini 2.0 Flash-Lite", kMillion, false, true, false, false},
    {"gemini-2.0-flash-lite-001", "Gemini 2.0 Flash-Lite 001", kMillion, false, true, false, false},
    {"gemini-2.0-flash-exp-image-generation", "Gemini 2.0 Flash Exp Image Generation", 8192, false, false, true, false},
    {"gemini-pro-latest", "Gemini Pro (Latest)", kMillion, true, true, false, false},
    {"gemini-flash-latest", "Gemini Flash (Latest)", kMillion, true, true, false, false},
    {"gemini-flash-lite-latest", "Gemini Flash Lite (Latest)", kMillion, true, true, false, false},
    {"deep-research-pro-preview-12-2025", "Deep Research Pro Preview 12-2025", kMillion, false, false, false, false},
    {"nano-banana-pro-preview", "Nano Banana Pro Preview", kMillion, false, true, false, false},
    {"aqa", "AQA", 7168, false, false, false, false},
    {"gemini-robotics-er-1.5-preview", "Gemini Robotics ER 1.5 Preview", 128000, false, false, false, false},
    {"gemma-3-1b-it", "Gemma 3 1B IT", 32768, false, false, false, true},
    {"gemma-3-4b-it", "Gemma 3 4B IT", 32768, false, false, false, true},
    {"gemma-3n-e4b-it", "Gemma 3n E4B IT", 32768, false, false, false, true},
    {"gemma-3n-e2b-it", "Gemma 3n E2B IT", 32768, false, false, false, true},
    {"gemma-3-12b-it", "Gemma 3 12B IT", 131072, false, false, false, true},
    {"gemma-3-27b-it", "Gemma 3 27B IT", 131072, false, false, false, true},
}};

}  // namespace

std::span<const GoogleAIModel> google_ai_models() { return kModels; }

vara::Result<const GoogleAIModel*> parse_google_ai_model(std::string_view id) {
  for (const auto& model : kModels)
    if (model.id == id) return &model;
  return vara::fail("Matching variant not found");
}

ModelCatalogue catalogue() {
  ModelCatalogue entries;
  for (const auto& row : kModels) {
    LanguageModel model;
    model.id = SharedString::from_static(row.id);
    model.name = SharedString::from_static(row.name);
    model.max_token_count = row.max_token_count;
    model.input_modalities =
        row.id == "aqa" ? std::vector{Modality::Text} : std::vector{Modality::Text, Modality::Image};
    model.output_modalities =
        row.has_image_output ? std::vector{Modality::Text, Modality::Image} : std::vector{Modality::Text};
    model.is_reasoning_supported = row.is_reasoning_supported;
    model.is_web_search_supported = row.is_web_search_supported;
    entries.emplace_back(std::move(model));
  }
  return entries;
}

}  // namespace ai::provider::google_ai
