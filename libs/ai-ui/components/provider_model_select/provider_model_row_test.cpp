/*
 * Checks the picker entry at three levels: the icon chosen for each provider, the content derived
 * from a model, and what a window really paints. The last level opens a test window and counts its
 * monochrome sprites, which shows that icons are drawn and not merely present as elements.
 */
#include "ai-ui/components/provider_model_select/provider_model_row.h"

#include <gtest/gtest.h>

#include "ai-icons/asset_manager/asset_manager.h"
#include "ai-ui/components/provider_model_select/test_models.h"
#include "dore/image/asset_source.h"
#include "dore/test_support/probe_element.h"
#include "dore/window_root/window_root.h"

namespace ai_ui {
namespace {

using ai::provider::ImageModel;
using ai::provider::LanguageModel;
using ai::provider::Modality;
using ai::provider::ModelEntry;
using ai::provider::ProviderKind;
using ai::provider::ProviderModel;
using ai::provider::VideoModel;
using ai_icons::AiIcon;

// Uses the kind's own name as the provider's display name, since these tests look only at the kind
// and the model.
ProviderModel of(ProviderKind kind, ModelEntry entry) {
  return test::provider_model(kind, ai::provider::kind_name(kind), std::move(entry));
}

TEST(ProviderAiIcon, EveryProviderShowsTheLogoOfItsIconName) {
  // Casting the index visits every provider only as long as the enumerators run from 0 to the
  // count minus 1 without gaps.
  for (std::size_t i = 0; i < ai::provider::kProviderKindCount; ++i) {
    auto kind = static_cast<ProviderKind>(i);
    SCOPED_TRACE(ai::provider::kind_name(kind));
    // Compares two separate mappings by asset path: the picker's switch and the provider library's
    // icon name. A provider added to one and not the other fails here.
    EXPECT_EQ(ai_icons::ai_icon_path(provider_ai_icon(kind)),
              ai::provider::icon_asset_path(ai::provider::icon_name(kind)));
  }
  EXPECT_EQ(provider_ai_icon(ProviderKind::Vercel), AiIcon::V0);
}

TEST(ProviderModelRowContent, ShowsTheModalityStripAndTheReasoningMark) {
  LanguageModel reasoning;
  reasoning.name = vara::SharedString("o3");
  reasoning.input_modalities = {Modality::Text, Modality::Image};
  reasoning.output_modalities = {Modality::Text};
  reasoning.is_reasoning_supported = true;
  ProviderModelRowContent row = provider_model_row_content(of(ProviderKind::OpenAI, reasoning));
  EXPECT_EQ(row.name.view(), "o3");
  EXPECT_EQ(row.logo, AiIcon::OpenAI);
  EXPECT_EQ(row.modality_strip, (std::vector<AiIcon>{AiIcon::Text, AiIcon::Image, AiIcon::Arrow, AiIcon::Text}));
  EXPECT_TRUE(row.show_reasoning);

  // Sets neither modalities nor the reasoning flag, so it also checks what a default language
  // model shows.
  LanguageModel plain;
  plain.name = vara::SharedString("llama3");
  row = provider_model_row_content(of(ProviderKind::Ollama, plain));
  EXPECT_TRUE(row.modality_strip.empty()) << "no modalities, no arrow";
  EXPECT_FALSE(row.show_reasoning);

  ImageModel image;
  image.output_modalities = {Modality::Image};
  row = provider_model_row_content(of(ProviderKind::Stability, image));
  EXPECT_EQ(row.modality_strip, (std::vector<AiIcon>{AiIcon::Arrow, AiIcon::Image}));
  EXPECT_FALSE(row.show_reasoning);
  VideoModel video;
  // Two outputs in the order Video, Audio: the strip has to keep the model's order after the
  // arrow.
  video.input_modalities = {Modality::Text};
  video.output_modalities = {Modality::Video, Modality::Audio};
  row = provider_model_row_content(of(ProviderKind::KlingAI, video));
  EXPECT_EQ(row.modality_strip, (std::vector<AiIcon>{AiIcon::Text, AiIcon::Arrow, AiIcon::Video, AiIcon::Audio}));
  EXPECT_FALSE(row.show_reasoning);
}

// The monochrome sprites a window of the test platform paints for one entry's elements in a row:
// one per icon drawn (the name is empty, so no glyph is drawn).
std::size_t icons_drawn(const ProviderModelRowContent& content) {
  auto platform = std::make_shared<dore::test::TestPlatform>();
  auto app = dore::App::create(platform);
  // Set before the window opens, because the first frame already needs the icon data.
  app->set_asset_source(std::make_shared<dore::EmbeddedAssets>(ai_icons::ai_icon_assets()));
  // The content is captured by value and its elements are built anew inside the builder, as
  // elements are moved into the tree they are drawn in.
  auto view = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[content](dore::Window&, dore::App&) {
    return dore::into_any_element(dore::div().flex().extend_children(render_provider_model_row(content)));
  }});
  dore::Window* window = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  auto opened = app->open_window(dore::window_builder(
      dore::WindowOptions{},
      dore::test::TestPlatformWindow::opener(&platform_window, {dore::px(400), dore::px(40)}, 1.0f),
      dore::window_root_builder([&](dore::Window& w, dore::App&) {
        // The root builder is where the window can be caught. If it never runs, the pointer stays
        // null and the count returned is 0.
        window = &w;
        return dore::AnyView::from(view);
      })));
  EXPECT_TRUE(opened.has_value());
  if (!window) return 0;
  // Read right after opening, with no further drawing requested, so it counts the first frame.
  return window->rendered_frame().scene.monochrome_sprites().size();
}

TEST(RenderProviderModelRow, DrawsTheLogoTheStripAndTheReasoningMarkOfTheEntry) {
  ProviderModelRowContent content;
  content.logo = AiIcon::Anthropic;
  // Three elements but one sprite: the name is empty and the strip is a box without icons.
  EXPECT_EQ(render_provider_model_row(content).size(), 3u) << "logo, name, empty strip";
  EXPECT_EQ(icons_drawn(content), 1u);

  content.modality_strip = {AiIcon::Text, AiIcon::Image, AiIcon::Arrow, AiIcon::Text};
  content.show_reasoning = true;
  EXPECT_EQ(render_provider_model_row(content).size(), 4u);
  // One logo, four strip icons and one reasoning mark make 6.
  EXPECT_EQ(icons_drawn(content), 6u) << "logo, four strip icons, reasoning";
}

}  // namespace
}  // namespace ai_ui
