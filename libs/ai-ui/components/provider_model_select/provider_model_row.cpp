/*
 * Turns a provider model into the picture of one picker entry in two steps. The first step reads
 * the model into a plain content value of name, icons and reasoning flag; the second builds
 * elements from that value alone. A caller can therefore keep the content and render it again
 * after the model it came from is gone.
 */
#include "ai-ui/components/provider_model_select/provider_model_row.h"

#include "ai-icons/asset_manager/asset_manager.h"
#include "dore/div/div.h"
#include "dore/span/span.h"

namespace ai_ui {

using ai::provider::Modality;
using ai::provider::ProviderKind;
using ai_icons::AiIcon;

dore::Svg picker_icon(AiIcon which) {
  dore::Svg svg = ai_icons::ai_icon_svg(which);
  svg.style().size.width = dore::Length::rems(1);
  svg.style().size.height = dore::Length::rems(1);
  // Keeps the icon at its full width when a long model name leaves too little room in the row.
  svg.style().flex_shrink = 0.0f;
  return svg;
}

namespace {

dore::Svg icon(AiIcon which) { return picker_icon(which); }

dore::Div icon_row() {
  dore::Div row = dore::div().flex();
  row.style().flex_direction = dore::FlexDirection::Row;
  row.style().gap = {dore::RelativeLength::rems(0.25f), dore::RelativeLength::rems(0.25f)};
  return row;
}

}  // namespace

// Has no default label, so a compiler that warns about unhandled enumerators can point at a newly
// added provider. The general Ai icon after the switch is for a value outside those listed.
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
  // The arrow is added once either side is named, even if the other is empty. Text and Image in
  // with Text out gives Text, Image, Arrow, Text; only Image out gives Arrow, Image.
  if (!model.input_modalities().empty() || !model.output_modalities().empty()) {
    for (Modality modality : model.input_modalities()) content.modality_strip.push_back(modality_ai_icon(modality));
    content.modality_strip.push_back(AiIcon::Arrow);
    for (Modality modality : model.output_modalities()) content.modality_strip.push_back(modality_ai_icon(modality));
  }
  // The language part is tested before it is read, because image and video models have none.
  content.show_reasoning = model.language() && model.language()->is_reasoning_supported;
  return content;
}

// Yields three elements, or four with the reasoning mark. The caller places them in a row of its
// own.
std::vector<dore::AnyElement> render_provider_model_row(const ProviderModelRowContent& content) {
  std::vector<dore::AnyElement> elements;
  dore::Svg logo = icon(content.logo);
  logo.style().margin.right = dore::Length::rems(0.5f);
  elements.push_back(dore::into_any_element(std::move(logo)));

  dore::Div name = dore::div().child(dore::Span(content.name));
  // Growing takes up the free width, which pushes the strip and the reasoning mark to the far end
  // of the entry.
  name.style().flex_grow = 1.0f;
  name.style().margin.right = dore::Length::rems(0.75f);
  elements.push_back(dore::into_any_element(std::move(name)));

  // An empty strip still gets a box, so the element count and the left margin stay the same for
  // models that name no modalities.
  dore::Div strip = content.modality_strip.empty() ? dore::div() : icon_row();
  strip.style().margin.left = dore::Length::rems(0.5f);
  // Adding a child consumes the div and hands it back, so the result has to be assigned again on
  // each turn.
  for (AiIcon modality : content.modality_strip) strip = std::move(strip).child(icon(modality));
  elements.push_back(dore::into_any_element(std::move(strip)));

  if (content.show_reasoning) {
    dore::Div mark = icon_row();
    mark.style().margin.left = dore::Length::rems(0.5f);
    mark.style().align_items = dore::AlignItems::Center;
    elements.push_back(dore::into_any_element(std::move(mark).child(icon(AiIcon::Reasoning))));
  }
  return elements;
}

}  // namespace ai_ui
