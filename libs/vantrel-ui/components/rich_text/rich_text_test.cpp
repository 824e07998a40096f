#include "vantrel-ui/components/rich_text/rich_text.h"

#include <gtest/gtest.h>

#include "headless/test_support/overlay_window.h"

namespace vantrel_ui::rich_text {
namespace {

using headless::rich_text::RichTextRenderer;

// A message's text in a window whose styled set the user switches: the text is read once and the
// one renderer, with its document, serves both sets.
TEST(KitRichText, SwitchingTheSetKeepsTheDocument) {
  std::vector<dore::Entity<RichTextRenderer>> made;
  std::optional<dore::Subscription> watching;
  int reads = 0;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App& app) {
    if (!watching) {
      watching = app.observe_new<RichTextRenderer>([&made](dore::Entity<RichTextRenderer> r,
                                                           std::optional<dore::AnyWindowHandle>,
                                                           dore::App&) { made.push_back(std::move(r)); });
    }
    RichText text;
    text.element_id = dore::ElementId::integer(7);
    text.content = [&reads](dore::App& app) {
      ++reads;
      return headless::rich_text::markdown_content(dore::SharedString::from_static("Hello **world**"))(app);
    };
    return dore::into_any_element(dore::div().size(300, 200).child(std::move(text)));
  });
  for (theme::ThemeVariant set :
       {theme::ThemeVariant::Brennet, theme::ThemeVariant::VelmorUI, theme::ThemeVariant::Brennet}) {
    SCOPED_TRACE(testing::Message() << "set " << int(set));
    w.app->global_mut<theme::Theme>().set_variant(set);
    w.redraw();
    w.redraw();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].read(*w.app).has_text());
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(w.scene().monochrome_sprites().empty());  // the text's glyphs
  }
}

}  // namespace
}  // namespace vantrel_ui::rich_text
