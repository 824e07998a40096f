// The model picker in a real window on the test X server, drawn by the real renderer: a click
// opens the popup, typed text narrows it, and a click on the one row left chooses its model and
// closes the popup.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ai-icons/asset_manager/asset_manager.h"
#include "ai-ui/components/provider_model_select/provider_model_select_content.h"
#include "ai-ui/components/provider_model_select/test_models.h"
#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/test_support/framework_window.h"
#include "dore-linux/test_support/platform_fixture.h"
#include "dore/image/asset_source.h"
#include "dore/test_support/probe_element.h"
#include "dore/vec_entity/vec_entity.h"
#include "dore/window_root/window_root.h"
#include "headless/init/init.h"

namespace ai_ui {
namespace {

using ai::provider::LanguageModel;
using ai::provider::Modality;
using ai::provider::ProviderKind;
using ai::provider::ProviderModel;
using dore_linux::test::PlatformFixture;

// Position and size of the window on the X screen. The pointer is moved in screen coordinates, so
// kLeft and kTop are added to a point of the window: (60, 24) becomes (100, 64).
constexpr int kLeft = 40, kTop = 40, kWidth = 420, kHeight = 360;

TEST(ProviderModelPickerWindow, OpenSearchAndChooseWithThePointerAndTheKeyboard) {
  PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
  std::shared_ptr<dore::App> app = dore::App::create(fixture.platform);
  headless::init(*app);
  theme::ThemeSettings settings;
  settings.tooltip_style = std::make_shared<const std::function<dore::Div(dore::Div, const theme::Theme&)>>(
      [](dore::Div box, const theme::Theme&) { return std::move(box).p(4); });
  (void)app->insert_global(theme::Theme::build(settings));
  app->set_asset_source(std::make_shared<dore::EmbeddedAssets>(ai_icons::ai_icon_assets()));

  // The list, `chosen` and `content` are captured by reference in the view below, so they are
  // declared ahead of it and have to live as long as it can still render.
  ai::ProviderModelList list = dore::new_vec_entity<ProviderModel>(*app);
  for (const char* name : {"gpt-4o", "gpt-4o-mini", "llama3"}) {
    LanguageModel model = test::model<LanguageModel>(name, {Modality::Text}, {Modality::Text});
    model.is_enabled = true;
    // llama3 gets a provider of its own, so the search for "llama" leaves one row and the chosen
    // provider id differs from that of the other two.
    bool local = std::string(name) == "llama3";
    dore::vec_push(*app, list,
                   test::provider_model(local ? ProviderKind::Ollama : ProviderKind::OpenAI,
                                        local ? "Ollama" : "OpenAI", std::move(model)));
  }
  std::optional<std::pair<std::string, std::string>> chosen;
  std::optional<dore::Entity<SearchSelectContent>> content;
  auto root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[&](dore::Window&, dore::App& app) {
    ProviderModel current = list.read(app).items.front().read(app);
    // White page and black text, so that ink_below can tell drawn content from the background by
    // its red value. The padding moves the trigger 8 px in from the window's edges.
    dore::Div page = dore::div().size(kWidth, kHeight).bg(dore::Hsla{0, 0, 1, 1}).p(8);
    page.style().text.color = dore::Hsla{0, 0, 0, 1};
    return dore::into_any_element(std::move(page).child(
        vantrel_ui::search_select::search_select_popover_root()
            .trigger(provider_model_select_trigger(vantrel_ui::select::SelectTrigger::create(), 8, &current))
            .content(
                [&, current](dore::Window&, dore::App& app) {
                  content = ProviderModelSelectContent::create(
                      ProviderModelPicker::of(
                          &current, list,
                          [&](const vara::SharedString& provider, const vara::SharedString& model, dore::Window&,
                              dore::App&) { chosen.emplace(provider.view(), model.view()); }),
                      app);
                  return std::optional(*content);
                },
                &vantrel_ui::search_select::search_select_view)));
  }});
  auto opened = app->enter([&](dore::App& app) {
    return app.open_window(dore::window_builder(
        dore_linux::test::window_at(kLeft, kTop, kWidth, kHeight),
        dore::window_root_builder([&](dore::Window&, dore::App&) { return dore::AnyView::from(root); })));
  });
  ASSERT_TRUE(opened.has_value());
  auto windows = fixture.platform->core()->open_windows();
  ASSERT_EQ(windows.size(), 1u);
  const dore_linux::XConnection& x = *fixture.platform->core()->x;
  // The popup is drawn inside this same window, so its rows show up in the pixels read through
  // this id.
  xcb_window_t id = windows[0]->id();
  dore_linux::RgbaImage shown;
  // Ink (dark pixels) in the band of the rows, below the trigger and the search row.
  auto ink_below = [&](int top) {
    // Captured anew at each call, since wait_for calls this repeatedly until the window has drawn
    // what is awaited.
    shown = dore_linux::test::window_pixels(x, id, kWidth, kHeight);
    if (shown.width != kWidth) return 0;
    int ink = 0;
    for (int py = top; py < kHeight; ++py)
      for (int px = 0; px < kWidth; ++px)
        if (dore_linux::test::pixel_at(shown, px, py).r < 160) ++ink;
    return ink;
  };
  // The first count shows that the trigger has been drawn at all; without it the empty band below
  // 100 would also match a window that is still blank.
  ASSERT_TRUE(fixture.wait_for([&] { return ink_below(0) > 0 && ink_below(100) == 0; }))
      << "the closed picker shows its trigger only";

  auto at = [](int v) { return std::to_string(v); };
  ASSERT_EQ(fixture.x_client({"xdotool", "mousemove", at(kLeft + 60), at(kTop + 24), "click", "1"}).exit_code, 0);
  // `content` is checked first because it stays empty until the click has reached the content
  // callback; the lines after this one dereference it.
  ASSERT_TRUE(fixture.wait_for([&] { return content && ink_below(100) > 0; })) << "the popup shows its rows";
  EXPECT_EQ(content->read(*app).select_state()->items.size(), 3u);

  // No click into the search field comes before this, so the test also relies on the opened popup
  // having put the keyboard focus there.
  ASSERT_EQ(fixture.x_client({"xdotool", "type", "--delay", "30", "llama"}).exit_code, 0);
  // The exit of xdotool doesn't mean that the window has handled the keys, so the full text is
  // awaited before the rows are counted.
  ASSERT_TRUE(fixture.wait_for([&] { return content->read(*app).search_state()->reported_text == "llama"; }))
      << "the search field took the typed text";
  EXPECT_EQ(content->read(*app).select_state()->items.size(), 1u);

  // The one row left sits right below the search row.
  ASSERT_TRUE(fixture.wait_for([&] { return ink_below(150) == 0; })) << "the list shrank to one row";
  // Aims at y = 118, inside the band from 100 to 150 that still has ink. The wait above comes
  // first so that the click meets the narrowed list and not a row of the longer one.
  ASSERT_EQ(fixture.x_client({"xdotool", "mousemove", at(kLeft + 80), at(kTop + 118), "click", "1"}).exit_code, 0);
  ASSERT_TRUE(fixture.wait_for([&] { return chosen.has_value(); }));
  // "ollama" is the provider's id, made from its kind; its display name is "Ollama".
  EXPECT_EQ(*chosen, (std::pair<std::string, std::string>{"ollama", "llama3"}));
  EXPECT_TRUE(fixture.wait_for([&] { return ink_below(100) == 0; })) << "the popup closed";
}

}  // namespace
}  // namespace ai_ui
