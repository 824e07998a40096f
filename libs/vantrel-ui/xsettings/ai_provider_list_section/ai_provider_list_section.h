// AIProviderListSection: the "AI Providers" tab, one ProviderForm per provider of the list, one
// under the other in a column that scrolls; the last form draws no bottom border.
#pragma once

#include <string_view>

#include "ai/xcompute_provider_models/xcompute_provider_models.h"
#include "headless/components/xhelper/component.h"

namespace vantrel_ui::xsettings::ai_provider_list_section {

class AIProviderListSection : public headless::Component<AIProviderListSection> {
 public:
  static constexpr std::string_view kTypeName =
      "vantrel_ui::xsettings::ai_provider_list_section::ai_provider_list_section::AIProviderListSection";

  explicit AIProviderListSection(ai::ProviderList providers) : provider_list_entity_(std::move(providers)) {}
  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  ai::ProviderList provider_list_entity_;
};

}  // namespace vantrel_ui::xsettings::ai_provider_list_section
