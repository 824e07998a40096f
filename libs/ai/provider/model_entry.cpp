#include "ai/provider/model_entry.h"

namespace ai::provider {

const SharedString& ModelEntry::id() const {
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
  std::visit([&](auto& m) { m.description = std::move(description); }, model_);
}

bool model_entry_name_less(const ModelEntry& a, const ModelEntry& b) {
  std::string_view key_a = a.is_language() ? a.name().view() : std::string_view();
  std::string_view key_b = b.is_language() ? b.name().view() : std::string_view();
  return key_a < key_b;  // bytewise, the shorter of a common prefix first
}

}  // namespace ai::provider
