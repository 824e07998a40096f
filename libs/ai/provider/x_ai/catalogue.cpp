/*
 * Supplies xAI's model list and the check that a chat request names a language model. The language
 * rows sit in one table that both functions read, while the image and video entries are written
 * inside catalogue() and stay unknown to the check.
 */
#include "ai/provider/x_ai/catalogue.h"

#include <array>

namespace ai::provider::x_ai {
namespace {

// The size is stated by hand. A sixteenth row does not compile until it is raised, while removing
// a row without lowering it leaves a blank entry at the end that would be listed as a model.
constexpr std::array<LanguageModelRow, 15> kLanguageModels = {{
    {"grok-4-1-fast-reasoning", "Grok 4.1 Fast Reasoning", 2000000, true, false, true, false},
    {"grok-4-1-fast-non-reasoning", "Grok 4.1 Fast", 2000000, true, false, false, false},
    {"grok-4-fast-reasoning", "Grok 4 Fast Reasoning", 2000000, false, false, true, false},
    {"grok-4-fast-non-reasoning", "Grok 4 Fast", 2000000, false, false, false, false},
    {"grok-4", "Grok 4", 256000, true, false, true, false},
    {"grok-4-0709", "Grok 4 (0709)", 256000, true, false, true, false},
    {"grok-4-latest", "Grok 4 Latest", 256000, true, false, true, false},
    {"grok-code-fast-1", "Grok Code Fast 1", 256000, false, false, true, false},
    {"grok-3", "Grok 3", 131072, false, false, false, false},
    {"grok-3-latest", "Grok 3 Latest", 131072, false, false, false, false},
    {"grok-3-fast", "Grok 3 Fast", 131072, false, false, false, false},
    {"grok-3-mini", "Grok 3 Mini", 131072, false, false, true, false},
    {"grok-3-mini-latest", "Grok 3 Mini Latest", 131072, false, false, true, false},
    {"grok-3-mini-fast", "Grok 3 Mini Fast", 131072, false, false, true, false},
    {"grok-2-vision", "Grok 2 Vision", 8192, true, false, false, false},
}};

}  // namespace

ModelCatalogue catalogue() {
  using enum Modality;
  ModelCatalogue entries = language_catalogue(kLanguageModels);
  // These three ids are repeated in is_image_model, so a new image model has to be added in both
  // places.
  append_catalogue(
      entries,
      image_catalogue({
          {"grok-2-image-1212",
           "Grok 2 Image",
           {Text},
           "Our latest image generation model that can generate vivid, realistic images based on a text prompt. "
           "Excels at generating images for marketing, social media, and entertainment."},
          {"grok-imagine-image",
           "Grok Imagine Image",
           {Text, Image},
           "xAI image generation model for creating high-quality images from text prompts."},
          {"grok-imagine-image-pro",
           "Grok Imagine Image Pro",
           {Text, Image},
           "xAI pro image generation model for creating high-quality images from text prompts with enhanced "
           "capabilities."},
      }));
  append_catalogue(entries,
                   video_catalogue({
                       {"grok-imagine-video",
                        "Grok Imagine Video",
                        {Text, Image},
                        "xAI video generation model for creating high-quality videos from text or image prompts."},
                   }));
  return entries;
}

// Searches the language table alone: "grok-3" is found, but "grok-imagine-image" gives none
// although catalogue() lists it. The answer is the table's own id, not the caller's text, so it
// stays valid after `id` is gone.
std::optional<std::string_view> parse_language_model_id(std::string_view id) {
  if (const auto* row = find_model_row(kLanguageModels, id)) return row->id;
  return std::nullopt;
}

}  // namespace ai::provider::x_ai
