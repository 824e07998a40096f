// A code block of a message in each styled set: the header's "Copy" button is the set's small
// icon button (16 px square in Brennet, 20 px in Velmor UI) and shows the set's Copy icon at 16 px.
#include <gtest/gtest.h>

#include "dore/image/asset_source.h"
#include "dore/test_support/element_bounds.h"
#include "headless/test_support/overlay_window.h"
#include "lucide-icons/asset_manager/asset_manager.h"
#include "radix-icons/asset_manager/asset_manager.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "vantrel-ui/components/rich_text/rich_text.h"

namespace vantrel_ui::rich_text {
namespace {

TEST(CodeBlockCopyButton, IsEachSetsSmallIconButtonWithItsIcon) {
  struct Case {
    theme::ThemeVariant variant;
    float side;
    const assets::AssetTable& icons;
  } cases[] = {{theme::ThemeVariant::Brennet, 16, radix_icons::radix_icon_assets()},
               {theme::ThemeVariant::VelmorUI, 20, lucide_icons::lucide_icon_assets()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant == theme::ThemeVariant::VelmorUI ? "Velmor UI" : "Brennet");
    bool ready = false;  // the code block needs the syntax manager
    headless::test::OverlayWindow w(
        [&ready](dore::Window&, dore::App&) {
          if (!ready) return dore::into_any_element(dore::div());
          return dore::into_any_element(dore::div().size(600, 300).child(
              RichText::create("message").markdown(dore::SharedString("```rust\nfn main() {}\n```\n"))));
        },
        {dore::px(600), dore::px(300)});
    syntax::SyntaxManager manager = syntax::new_syntax_manager();
    w.platform->fake_text_system().add_family(std::string(manager.font_family.view()));
    w.app->insert_global(std::move(manager));
    w.app->set_asset_source(std::make_shared<dore::EmbeddedAssets>(c.icons));
    w.app->global_mut<theme::Theme>().variant = c.variant;
    std::shared_ptr<dore::test::ElementBounds> bounds = dore::test::ElementBounds::record(*w.window);
    ready = true;
    w.redraw();

    std::optional<dore::Bounds<dore::DeviceUnits>> button = bounds->of("Copy");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->size.width.value, c.side);
    EXPECT_EQ(button->size.height.value, c.side);
    // The glyphs of the code are sprites too: the icon is the one inside the button.
    int icons = 0;
    for (const dore::MonochromeSprite& sprite : w.window->rendered_frame().scene.monochrome_sprites()) {
      const auto& s = sprite.bounds;
      bool inside = s.origin.x.value >= button->origin.x.value && s.origin.y.value >= button->origin.y.value &&
                    s.origin.x.value + s.size.width.value <= button->origin.x.value + button->size.width.value &&
                    s.origin.y.value + s.size.height.value <= button->origin.y.value + button->size.height.value;
      if (inside && s.size.width.value == 16 && s.size.height.value == 16) ++icons;
    }
    EXPECT_EQ(icons, 1);
  }
}

}  // namespace
}  // namespace vantrel_ui::rich_text
