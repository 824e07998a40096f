// Model descriptions: a language, image or video model of a provider, as the model picker, the
// thread settings and the request dispatch see it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"

namespace ai::provider {

using vara::SharedString;

// What a model takes or produces.
enum class Modality : std::uint8_t { Text = 0, Image = 1, Audio = 2, Video = 3 };

struct LanguageModel {
  SharedString id;  // sent to the provider as the model identifier
  SharedString name;
  std::optional<SharedString> description;
  std::uint64_t max_token_count = 0;
  std::uint64_t max_output_token_count = 0;
  std::vector<Modality> input_modalities;
  std::vector<Modality> output_modalities;
  bool is_reasoning_supported = false;
  bool is_web_search_supported = false;
  bool is_top_k_supported = false;
  bool is_enabled = false;

  bool operator==(const LanguageModel&) const = default;
};

struct ImageModel {
  SharedString id;
  SharedString name;
  std::optional<SharedString> description;
  bool is_enabled = false;
  std::vector<Modality> input_modalities;
  std::vector<Modality> output_modalities;

  bool operator==(const ImageModel&) const = default;
};

struct VideoModel {
  SharedString id;
  SharedString name;
  std::optional<SharedString> description;
  bool is_enabled = false;
  std::vector<Modality> input_modalities;
  std::vector<Modality> output_modalities;

  bool operator==(const VideoModel&) const = default;
};

class ModelEntry {
 public:
  enum class Kind : std::uint8_t { Language, Image, Video };

  ModelEntry(LanguageModel model) : model_(std::move(model)) {}
  ModelEntry(ImageModel model) : model_(std::move(model)) {}
  ModelEntry(VideoModel model) : model_(std::move(model)) {}

  Kind kind() const { return static_cast<Kind>(model_.index()); }
  bool is_language() const { return kind() == Kind::Language; }
  const LanguageModel* language() const { return std::get_if<LanguageModel>(&model_); }
  const ImageModel* image() const { return std::get_if<ImageModel>(&model_); }
  const VideoModel* video() const { return std::get_if<VideoModel>(&model_); }

  const SharedString& id() const;
  const SharedString& name() const;
  const std::optional<SharedString>& description() const;
  bool is_enabled() const;
  const std::vector<Modality>& input_modalities() const;
  const std::vector<Modality>& output_modalities() const;

  void set_enabled(bool enabled);
  void set_description(std::optional<SharedString> description);

  // Text fields share their storage; lists, counts and flags are copied.
  ModelEntry clone() const { return *this; }

  bool operator==(const ModelEntry&) const = default;

 private:
  std::variant<LanguageModel, ImageModel, VideoModel> model_;
};

// The order of fetched model lists: language entries by name (bytewise, a prefix first), every
// other entry keyed by the empty text, so it sorts before named language entries. Use with a
// stable sort so that equal keys keep their fetched order.
bool model_entry_name_less(const ModelEntry& a, const ModelEntry& b);

// Sorts fetched entries by model_entry_name_less, keeping the fetched order of equal keys.
void sort_model_entries(std::vector<ModelEntry>& entries);

// `[Language(LanguageModel { id: "m", name: "m", ... }), Image(ImageModel { ... })]`
std::string debug_text(const std::vector<ModelEntry>& entries);

}  // namespace ai::provider
