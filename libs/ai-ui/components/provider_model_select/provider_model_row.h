// What one entry of the model picker shows: the provider's logo, the model's name, the strip of
// modality icons (inputs, an arrow, outputs) and the reasoning mark of language models that reason.
#pragma once

#include <vector>

#include "ai-icons/asset_manager/ai_icon.h"
#include "ai/provider/provider_model.h"
#include "dore/element/any_element.h"
#include "dore/svg/svg_element.h"

namespace ai_ui {

// The provider's logo in the AI icons; Vercel's is V0.
ai_icons::AiIcon provider_ai_icon(ai::provider::ProviderKind kind);
// Text, Image, Audio and Video each have the icon of the same name.
ai_icons::AiIcon modality_ai_icon(ai::provider::Modality modality);

// An AI icon as the picker draws it: 1 rem square, not shrinking, in the text colour.
dore::Svg picker_icon(ai_icons::AiIcon icon);

struct ProviderModelRowContent {
  vara::SharedString name;
  ai_icons::AiIcon logo = ai_icons::AiIcon::Ai;
  // The icons of the inputs in order, Arrow, the icons of the outputs in order; empty when the
  // model names neither.
  std::vector<ai_icons::AiIcon> modality_strip;
  // Only a language model that supports reasoning.
  bool show_reasoning = false;
};

ProviderModelRowContent provider_model_row_content(const ai::provider::ProviderModel& provider_model);

// The entry's elements, in order: the logo (0.5 rem right margin), the name (growing, 0.75 rem
// right margin), the modality strip (0.5 rem left margin; an empty box when the strip is empty,
// else a row with 0.25 rem gaps) and, only when it is shown, the reasoning mark (a row with
// 0.5 rem left margin). Icons are 1 rem square and drawn in the text colour.
std::vector<dore::AnyElement> render_provider_model_row(const ProviderModelRowContent& content);

}  // namespace ai_ui
