#include "ai-ui/components/provider_model_select/provider_model_row.h"

namespace ai_ui {

using ai::provider::Modality;
using ai::provider::ProviderKind;
using ai_icons::AiIcon;

AiIcon provider_ai_icon(ProviderKind kind) {
  switch (kind) {
    case ProviderKind::OpenAI: return AiIcon::OpenAI;
    case ProviderKind::HuggingFace: return AiIcon::HuggingFace;
    case ProviderKind::Stability: return AiIcon::Stability;
    case ProviderKind::OpenRouter: return AiIcon::OpenRouter;
    case ProviderKind::Anthropic: return AiIcon::Anthropic;
    case ProviderKind::GoogleAI: return AiIcon::GoogleAI;
    case ProviderKind::XAI: return AiIcon::XAI;
    case ProviderKind::LMStudio: return AiIcon::LMStudio;
    case ProviderKind::Vercel: return AiIcon::V0;
    case ProviderKind::GithubCopilot: return AiIcon::GithubCopilot;
    case ProviderKind::Ollama: return AiIcon::Ollama;
    case ProviderKind::AmazonBedrock: return AiIcon::AmazonBedrock;
    case ProviderKind::KlingAI: return AiIcon::KlingAI;
    case ProviderKind::DeepSeek: return AiIcon::DeepSeek;
    case ProviderKind::Replicate: return AiIcon::Replicate;
  }
  return AiIcon::Ai;
}

AiIcon modality_ai_icon(Modality modality) {
  switch (modality) {
    case Modality::Text: return AiIcon::Text;
    case Modality::Image: return AiIcon::Image;
    case Modality::Audio: return AiIcon::Audio;
    case Modality::Video: return AiIcon::Video;
  }
  return AiIcon::Text;
}

ProviderModelRowContent provider_model_row_content(const ai::provider::ProviderModel& provider_model) {
  const ai::provider::ModelEntry& model = provider_model.model;
  ProviderModelRowContent content;
  content.name = model.name();
  content.logo = provider_ai_icon(provider_model.provider.kind());
  if (!model.input_modalities().empty() || !model.output_modalities().empty()) {
    for (Modality modality : model.input_modalities()) content.modality_strip.push_back(modality_ai_icon(modality));
    content.modality_strip.push_back(AiIcon::Arrow);
    for (Modality modality : model.output_modalities()) content.modality_strip.push_back(modality_ai_icon(modality));
  }
  content.show_reasoning = model.language() && model.language()->is_reasoning_supported;
  return content;
}

}  // namespace ai_ui
