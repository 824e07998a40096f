/*
 * Holds the built-in list of models and builds catalogue entries from it. Language models come
 * from a constant table, image and video models from short lists written inside catalogue(), which
 * appends them after the language rows. The table's order also defines a numbering:
 * language_model_id turns an index into an id and parse_language_model_id turns the id back into
 * the index. Since catalogue() walks the same table from the start, a language model's index is
 * also its position in the returned catalogue.
 */
#include "ai/provider/open_ai/catalogue.h"

#include <array>

namespace ai::provider::open_ai {
namespace {

// Rows are filled by position, and the four flags in a row are all bool, so swapping two of them
// still compiles and silently changes what a model is said to support. Keep the member order and
// the table in step.
struct LanguageRow {
  // Must refer to text that lives as long as the program, such as a literal, because catalogue()
  // passes it to from_static. The same holds for the name.
  std::string_view id;
  std::string_view name;
  std::uint64_t max_token_count;
  bool image_input;
  bool image_output;
  // Independent of web search: "gpt-5-codex" has reasoning without web search, "gpt-4.1" web
  // search without reasoning.
  bool reasoning;
  bool web_search;
};

// The row count must equal kLanguageModelCount. A row too many doesn't compile, but a row too few
// does, and leaves a zeroed row with an empty id at the end. Ids must be unique, since parsing
// returns the first match and a second row with the same id could never be reached from it.
// Inserting or moving a row renumbers those behind it: "gpt-5.4" is index 3, and a new first row
// would make it 4.
constexpr std::array<LanguageRow, kLanguageModelCount> kLanguageModels = {{
    {"gpt-5.4-pro-2026-03-05", "GPT-5.4 Pro (2026-03-05)", 400000, true, false, true, true},
    {"gpt-5.4-pro", "GPT-5.4 Pro", 400000, true, false, true, true},
    {"gpt-5.4-2026-03-05", "GPT-5.4 (2026-03-05)", 400000, true, false, true, true},
    {"gpt-5.4", "GPT-5.4", 400000, true, false, true, true},
    {"gpt-5.3-codex", "GPT-5.3 Codex", 400000, true, false, true, false},
    {"gpt-5.3-chat-latest", "GPT-5.3 Chat", 400000, true, false, true, true},
    {"gpt-5.2-pro-2025-12-11", "GPT-5.2 Pro (2025-12-11)", 400000, true, false, true, true},
    {"gpt-5.2-pro", "GPT-5.2 Pro", 400000, true, false, true, true},
    {"gpt-5.2-codex", "GPT-5.2 Codex", 400000, true, false, true, false},
    {"gpt-5.2-chat-latest", "GPT-5.2 Chat", 400000, true, false, true, true},
    {"gpt-5.2-2025-12-11", "GPT-5.2 (2025-12-11)", 400000, true, false, true, true},
    {"gpt-5.2", "GPT-5.2", 400000, true, false, true, true},
    {"gpt-5.1-codex-max", "GPT-5.1 Codex Max", 400000, true, false, true, false},
    {"gpt-5.1-codex-mini", "GPT-5.1 Codex mini", 400000, true, false, true, false},
    {"gpt-5.1-codex", "GPT-5.1 Codex", 400000, true, false, true, false},
    {"gpt-5.1-chat-latest", "GPT-5.1 Chat", 400000, true, false, true, true},
    {"gpt-5.1-2025-11-13", "GPT-5.1 (2025-11-13)", 400000, true, false, true, true},
    {"gpt-5.1", "GPT-5.1", 400000, true, false, true, true},
    {"gpt-5-pro-2025-10-06", "GPT-5 Pro (2025-10-06)", 272000, true, false, true, false},
    {"gpt-5-pro", "GPT-5 Pro", 272000, true, false, true, false},
    {"gpt-5-nano-2025-08-07", "GPT-5 nano (2025-08-07)", 272000, true, false, true, true},
    {"gpt-5-nano", "GPT-5 nano", 272000, true, false, true, true},
    {"gpt-5-mini-2025-08-07", "GPT-5 mini (2025-08-07)", 272000, true, false, true, true},
    {"gpt-5-mini", "GPT-5 mini", 272000, true, false, true, true},
    {"gpt-5-codex", "GPT-5 Codex", 272000, true, false, true, false},
    {"gpt-5-chat-latest", "GPT-5 Chat", 272000, true, false, true, true},
    {"gpt-5-2025-08-07", "GPT-5 (2025-08-07)", 272000, true, true, true, true},
    {"gpt-5", "GPT-5", 272000, true, true, true, true},
    {"gpt-4.1-nano-2025-04-14", "GPT-4.1 nano (2025-04-14)", 1047576, true, false, false, true},
    {"gpt-4.1-nano", "GPT-4.1 nano", 1047576, true, false, false, true},
    {"gpt-4.1-mini-2025-04-14", "GPT-4.1 mini (2025-04-14)", 1047576, true, false, false, true},
    {"gpt-4.1-mini", "GPT-4.1 mini", 1047576, true, false, false, true},
    {"gpt-4.1-2025-04-14", "GPT-4.1 (2025-04-14)", 1047576, true, true, false, true},
    {"gpt-4.1", "GPT-4.1", 1047576, true, true, false, true},
    {"gpt-4o-mini-search-preview-2025-03-11", "GPT-4o mini Search Preview (2025-03-11)", 128000, true, false, false,
     true},
    {"gpt-4o-mini-search-preview", "GPT-4o mini Search Preview", 128000, true, false, false, true},
    {"gpt-4o-mini-2024-07-18", "GPT-4o mini (2024-07-18)", 128000, true, false, false, false},
    {"gpt-4o-mini", "GPT-4o mini", 128000, true, false, false, false},
    {"gpt-4o-search-preview-2025-03-11", "GPT-4o Search Preview (2025-03-11)", 128000, true, false, false, true},
    {"gpt-4o-search-preview", "GPT-4o Search Preview", 128000, true, false, false, true},
    {"gpt-4o-2024-11-20", "GPT-4o (2024-11-20)", 128000, true, false, false, false},
    {"gpt-4o-2024-08-06", "GPT-4o (2024-08-06)", 128000, true, false, false, false},
    {"gpt-4o-2024-05-13", "GPT-4o (2024-05-13)", 128000, true, false, false, false},
    {"gpt-4o", "GPT-4o", 128000, true, false, false, false},
    {"gpt-4-turbo", "GPT-4 turbo", 128000, true, false, false, false},
    {"gpt-4", "GPT-4", 8192, true, false, false, false},
    {"gpt-3.5-turbo-16k", "GPT-3.5 turbo 16k", 16385, false, false, false, false},
    {"gpt-3.5-turbo-1106", "GPT-3.5 turbo (1106)", 16385, false, false, false, false},
    {"gpt-3.5-turbo-0125", "GPT-3.5 turbo (0125)", 16385, false, false, false, false},
    {"gpt-3.5-turbo", "GPT-3.5 turbo", 16385, false, false, false, false},
    {"codex-mini-latest", "Codex Mini", 200000, true, false, true, false},
    {"o4-mini-2025-04-16", "o4-mini (2025-04-16)", 200000, true, false, true, false},
    {"o4-mini", "o4-mini", 200000, true, false, true, false},
    {"o4-mini-deep-research", "o4-mini deep research", 200000, true, false, true, false},
    {"o3-pro", "o3-pro", 200000, true, false, true, false},
    {"o3-mini-2025-01-31", "o3-mini (2025-01-31)", 200000, false, false, true, false},
    {"o3-mini", "o3-mini", 200000, false, false, true, false},
    {"o3-2025-04-16", "o3 (2025-04-16)", 200000, true, false, true, false},
    {"o3", "o3", 200000, true, false, true, false},
    {"o3-deep-research", "o3 deep research", 200000, true, false, true, false},
    {"o1-2024-12-17", "o1 (2024-12-17)", 200000, true, false, true, false},
    {"o1", "o1", 200000, true, false, true, false},
    {"o1-mini", "o1-mini", 128000, false, false, true, false},
    {"o1-preview", "o1-preview", 128000, false, false, true, false},
    {"o1-pro", "o1-pro", 200000, true, false, true, false},
}};

}  // namespace

// Builds a new list on each call, so a caller may change its copy without touching the table or
// another caller's list.
ModelCatalogue catalogue() {
  using enum Modality;
  ModelCatalogue entries;
  // The 11 is the six image and five video models added below. It only sizes the allocation, so a
  // stale number costs at most some memory or a regrowth, not a wrong result.
  entries.reserve(kLanguageModels.size() + 11);
  for (const auto& row : kLanguageModels) {
    LanguageModel model;
    model.id = SharedString::from_static(row.id);
    model.name = SharedString::from_static(row.name);
    model.max_token_count = row.max_token_count;
    // Text is in both lists for every row; the flags only add Image after it. "gpt-5" gets Text
    // and Image both ways, "gpt-5.1" takes images but answers in text only, and "gpt-3.5-turbo"
    // has text alone on both sides.
    model.input_modalities = row.image_input ? std::vector{Text, Image} : std::vector{Text};
    model.output_modalities = row.image_output ? std::vector{Text, Image} : std::vector{Text};
    model.is_reasoning_supported = row.reasoning;
    model.is_web_search_supported = row.web_search;
    entries.emplace_back(std::move(model));
  }
  // Appended after the language loop; placing these earlier would break the match between table
  // index and catalogue position.
  for (auto& entry : image_catalogue({
           {"gpt-image-1.5", "GPT Image 1.5", {Text, Image}, ""},
           {"gpt-image-1", "GPT Image 1", {Text, Image}, ""},
           {"gpt-image-1-mini", "GPT Image 1 Mini", {Text, Image}, ""},
           {"chatgpt-image-latest", "ChatGPT Image Latest", {Text, Image}, ""},
           {"dall-e-3", "DALL-E 3", {Text}, ""},
           {"dall-e-2", "DALL-E 2", {Text}, ""},
       }))
    entries.push_back(std::move(entry));
  for (auto& entry : video_catalogue({
           {"sora-2", "Sora 2", {Text, Image}, ""},
           {"sora-2-pro", "Sora 2 Pro", {Text, Image}, ""},
           {"sora-2-2025-10-06", "Sora 2 (2025-10-06)", {Text, Image}, ""},
           {"sora-2-pro-2025-10-06", "Sora 2 Pro (2025-10-06)", {Text, Image}, ""},
           {"sora-2-2025-12-08", "Sora 2 (2025-12-08)", {Text, Image}, ""},
       }))
    entries.push_back(std::move(entry));
  return entries;
}

// An index past the table throws std::out_of_range through at(), where operator[] would read
// outside the array. Valid values run from 0 to kLanguageModelCount - 1.
std::string_view language_model_id(std::size_t index) { return kLanguageModels.at(index).id; }

// Compares whole ids and case: "gpt-4" finds its own row although "gpt-4-turbo" stands before it,
// and "GPT-4" finds nothing. Only the language table is searched, so an image id such as
// "dall-e-3" gives none as well. With unique ids, parsing the result of language_model_id(i) gives
// i again.
std::optional<std::size_t> parse_language_model_id(std::string_view id) {
  for (std::size_t i = 0; i < kLanguageModels.size(); ++i)
    if (kLanguageModels[i].id == id) return i;
  return std::nullopt;
}

}  // namespace ai::provider::open_ai
