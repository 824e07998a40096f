/*
 * Describes the model types for xjson and gives ModelEntry access to whichever model it holds.
 * Each accessor visits the variant with one generic lambda, which compiles only while all three
 * model structs have the member it names. Sorting and debug_text build on this: the first compares
 * names of language entries, the second picks the record by kind and prints it through its
 * description.
 */
#include "ai/provider/model_entry.h"

#include <algorithm>

#include "xjson/xjson.h"

// An explicit specialization has to be declared before the first use that would instantiate the
// template, so these descriptions stand ahead of debug_text.
template <>
struct xjson::Describe<ai::provider::Modality> {
  static auto description() {
    using E = ai::provider::Modality;
    return enumeration<E>("Modality",
                          {{E::Text, "text"}, {E::Image, "image"}, {E::Audio, "audio"}, {E::Video, "video"}});
  }
};
template <>
struct xjson::Describe<ai::provider::LanguageModel> {
  static auto description() {
    using R = ai::provider::LanguageModel;
    return record<R>("LanguageModel", field("id", &R::id), field("name", &R::name),
                     field("description", &R::description), field("max_token_count", &R::max_token_count),
                     field("max_output_token_count", &R::max_output_token_count),
                     field("input_modalities", &R::input_modalities), field("output_modalities", &R::output_modalities),
                     field("is_reasoning_supported", &R::is_reasoning_supported),
                     field("is_web_search_supported", &R::is_web_search_supported),
                     field("is_top_k_supported", &R::is_top_k_supported), field("is_enabled", &R::is_enabled));
  }
};
template <>
struct xjson::Describe<ai::provider::ImageModel> {
  static auto description() {
    using R = ai::provider::ImageModel;
    return record<R>("ImageModel", field("id", &R::id), field("name", &R::name), field("description", &R::description),
                     field("is_enabled", &R::is_enabled), field("input_modalities", &R::input_modalities),
                     field("output_modalities", &R::output_modalities));
  }
};
template <>
struct xjson::Describe<ai::provider::VideoModel> {
  static auto description() {
    using R = ai::provider::VideoModel;
    return record<R>("VideoModel", field("id", &R::id), field("name", &R::name), field("description", &R::description),
                     field("is_enabled", &R::is_enabled), field("input_modalities", &R::input_modalities),
                     field("output_modalities", &R::output_modalities));
  }
};

namespace ai::provider {

const SharedString& ModelEntry::id() const {
  // The spelled-out reference return type is needed: without it the lambda would return a copy,
  // and the method would hand out a reference to a temporary that is already gone.
  return std::visit([](const auto& m) -> const SharedString& { return m.id; }, model_);
}
const SharedString& ModelEntry::name() const {
  return std::visit([](const auto& m) -> const SharedString& { return m.name; }, model_);
}
const std::optional<SharedString>& ModelEntry::description() const {
  return std::visit([](const auto& m) -> const std::optional<SharedString>& { return m.description; }, model_);
}
bool ModelEntry::is_enabled() const {
  return std::visit([](const auto& m) { return m.is_enabled; }, model_);
}
const std::vector<Modality>& ModelEntry::input_modalities() const {
  return std::visit([](const auto& m) -> const std::vector<Modality>& { return m.input_modalities; }, model_);
}
const std::vector<Modality>& ModelEntry::output_modalities() const {
  return std::visit([](const auto& m) -> const std::vector<Modality>& { return m.output_modalities; }, model_);
}
void ModelEntry::set_enabled(bool enabled) {
  std::visit([&](auto& m) { m.is_enabled = enabled; }, model_);
}
void ModelEntry::set_description(std::optional<SharedString> description) {
  // std::visit runs the lambda once, for the model held, so the parameter is moved from a single
  // time; std::nullopt clears the description.
  std::visit([&](auto& m) { m.description = std::move(description); }, model_);
}

bool model_entry_name_less(const ModelEntry& a, const ModelEntry& b) {
  // Entries that are not language models all get the empty key, so they tie with each other and
  // with a language entry whose name is empty. Among names, capitals come first: "Zeta" sorts
  // before "alpha".
  std::string_view key_a = a.is_language() ? a.name().view() : std::string_view();
  std::string_view key_b = b.is_language() ? b.name().view() : std::string_view();
  return key_a < key_b;  // bytewise, the shorter of a common prefix first
}

}  // namespace ai::provider

namespace ai::provider {

void sort_model_entries(std::vector<ModelEntry>& entries) {
  // A plain std::sort could reorder the image and video entries, which all compare equal.
  std::stable_sort(entries.begin(), entries.end(), model_entry_name_less);
}

std::string debug_text(const std::vector<ModelEntry>& entries) {
  std::string out = "[";
  for (const auto& entry : entries) {
    // Anything longer than the opening "[" means an entry was already written, so an empty list
    // prints as "[]".
    if (out.size() > 1) out += ", ";
    if (const auto* language = entry.language()) {
      out += "Language(" + xjson::debug_text(*language) + ")";
    } else if (const auto* image = entry.image()) {
      out += "Image(" + xjson::debug_text(*image) + ")";
    } else {
      // The other two alternatives are ruled out here, so video() is not null.
      out += "Video(" + xjson::debug_text(*entry.video()) + ")";
    }
  }
  return out + "]";
}

}  // namespace ai::provider
