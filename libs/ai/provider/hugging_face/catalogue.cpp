/*
 * Builds the list of Hugging Face models from two sets of constant rows. The language models come
 * from a table fixed at compile time, the image models from rows written inside the function, and
 * both are turned into catalogue entries by shared helpers. The order of the rows is the order of
 * the result, with the image models appended last.
 */
#include "ai/provider/hugging_face/catalogue.h"

#include <array>

namespace ai::provider::hugging_face {
namespace {

// A row is the model's id, in the form owner/name, and the name to display. The two are written
// separately and neither is derived from the other, so both need changing together. The size is
// part of the type: a new row needs 35 raised, or the table does not compile. The FP8 variants are
// models in their own right, with their own ids.
constexpr std::array<LanguageModelRow, 35> kLanguageModels = {{
    {"meta-llama/Llama-3.1-8B-Instruct", "Llama 3.1 8B Instruct"},
    {"meta-llama/Llama-3.1-70B-Instruct", "Llama 3.1 70B Instruct"},
    {"meta-llama/Llama-3.1-405B-Instruct", "Llama 3.1 405B Instruct"},
    {"meta-llama/Llama-3.3-70B-Instruct", "Llama 3.3 70B Instruct"},
    {"meta-llama/Meta-Llama-3-8B-Instruct", "Meta Llama 3 8B Instruct"},
    {"meta-llama/Meta-Llama-3-70B-Instruct", "Meta Llama 3 70B Instruct"},
    {"meta-llama/Llama-3.2-3B-Instruct", "Llama 3.2 3B Instruct"},
    {"meta-llama/Llama-4-Maverick-17B-128E-Instruct", "Llama 4 Maverick 17B 128E Instruct"},
    {"meta-llama/Llama-4-Maverick-17B-128E-Instruct-FP8", "Llama 4 Maverick 17B 128E Instruct FP8"},
    {"meta-llama/Llama-Guard-4-12B", "Llama Guard 4 12B"},
    {"deepseek-ai/DeepSeek-V3.1", "DeepSeek V3.1"},
    {"deepseek-ai/DeepSeek-V3-0324", "DeepSeek V3 0324"},
    {"deepseek-ai/DeepSeek-R1", "DeepSeek R1"},
    {"deepseek-ai/DeepSeek-R1-0528", "DeepSeek R1 0528"},
    {"deepseek-ai/DeepSeek-R1-Distill-Qwen-1.5B", "DeepSeek R1 Distill Qwen 1.5B"},
    {"deepseek-ai/DeepSeek-R1-Distill-Qwen-7B", "DeepSeek R1 Distill Qwen 7B"},
    {"deepseek-ai/DeepSeek-R1-Distill-Qwen-14B", "DeepSeek R1 Distill Qwen 14B"},
    {"deepseek-ai/DeepSeek-R1-Distill-Qwen-32B", "DeepSeek R1 Distill Qwen 32B"},
    {"deepseek-ai/DeepSeek-R1-Distill-Llama-8B", "DeepSeek R1 Distill Llama 8B"},
    {"deepseek-ai/DeepSeek-R1-Distill-Llama-70B", "DeepSeek R1 Distill Llama 70B"},
    {"deepseek-ai/DeepSeek-Prover-V2-671B", "DeepSeek Prover V2 671B"},
    {"Qwen/Qwen3-32B", "Qwen3 32B"},
    {"Qwen/Qwen3-14B", "Qwen3 14B"},
    {"Qwen/Qwen3-8B", "Qwen3 8B"},
    {"Qwen/Qwen3-4B", "Qwen3 4B"},
    {"Qwen/Qwen3-Coder-480B-A35B-Instruct", "Qwen3 Coder 480B A35B Instruct"},
    {"Qwen/Qwen3-Coder-480B-A35B-Instruct-FP8", "Qwen3 Coder 480B A35B Instruct FP8"},
    {"Qwen/Qwen3-30B-A3B", "Qwen3 30B A3B"},
    {"Qwen/Qwen2.5-VL-7B-Instruct", "Qwen2.5 VL 7B Instruct"},
    {"Qwen/Qwen2.5-7B-Instruct", "Qwen2.5 7B Instruct"},
    {"Qwen/Qwen2.5-Coder-7B-Instruct", "Qwen2.5 Coder 7B Instruct"},
    {"Qwen/Qwen2.5-Coder-32B-Instruct", "Qwen2.5 Coder 32B Instruct"},
    {"google/gemma-2-9b-it", "Gemma 2 9B IT"},
    {"google/gemma-3-27b-it", "Gemma 3 27B IT"},
    {"moonshotai/Kimi-K2-Instruct", "Kimi K2 Instruct"},
}};

}  // namespace

// Builds a new list on each call and returns it by value, so a caller may change its copy without
// affecting later calls.
ModelCatalogue catalogue() {
  using enum Modality;
  ModelCatalogue entries = language_catalogue(kLanguageModels);
  // Appending after the language entries keeps their positions equal to their row numbers: the
  // first image model lands at index 35.
  append_catalogue(entries,
                   image_catalogue({
                       {"black-forest-labs/FLUX.1-dev", "FLUX.1 dev", {Text}, ""},
                       {"stabilityai/stable-diffusion-3-medium-diffusers", "Stable Diffusion 3 Medium", {Text}, ""},
                   }));
  return entries;
}

}  // namespace ai::provider::hugging_face
