// The conversation's context menu in the sidebar, used with the pointer and the keyboard on the
// test platform: each row closes the menu, Rename and Delete with their popup open in its place,
// which takes the focus and closes on escape.
#include <gtest/gtest.h>

#include "dore/test_support/element_bounds.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "dore/window_root/window_root.h"
#include "headless/init/init.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/ai_chat_sidebar.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xtest_support/view_window_test.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {
namespace {

using namespace vid_irid::test;
using namespace std::chrono_literals;
using dore::px;

// Drives the sidebar with one conversation, id 7 named "Trip", in a test window of 800 by 600 px
// at scale 1.
class PreviewMenuTest : public test::ViewWindowTest {
 protected:
  // The library setup, the theme global and the preview are in place before the window opens, so
  // the first draw already finds them.
  PreviewMenuTest() {
    headless::init(*app);
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    app->enter([&](dore::App& a) {
      xmodels::ConversationPreview preview;
      preview.id = 7;
      preview.name = vara::SharedString("Trip");
      xmodels::vec_push(a, window().conversation_preview_vec_entity, std::move(preview));
    });
    // The probe calls `ai_chat_sidebar` anew for its content, so the sidebar follows changes to
    // the state between clicks.
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{
        [this](dore::Window& w, dore::App& a) { return ai_chat_sidebar(*state, *app_state, w, a); }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(800), px(600)}, 1.0f),
        dore::window_root_builder([this](dore::Window& w, dore::App&) {
          // `win` is set while the window is being built; the recorder below dereferences it, so
          // it can only be created after `open_window`.
          win = &w;
          return dore::AnyView::from(*root);
        })));
    handle = *opened;
    bounds = dore::test::ElementBounds::record(*win);
    settle();
  }
  ~PreviewMenuTest() override {
    // The view's handle is released before the app is shut down.
    root.reset();
    shut_down();
  }

  std::optional<dore::Bounds<dore::DeviceUnits>> preview_button() {
    // The 7 must equal the id pushed in the constructor, as the button's element id is made of the
    // name and the conversation's id.
    return bounds->of_id(
        dore::ElementId::named_integer(dore::SharedString::from_static("ConversationPreviewButton"), 7));
  }

  std::optional<dore::Entity<dore::test::ProbeView>> root;
  std::shared_ptr<dore::test::ElementBounds> bounds;
};

TEST_F(PreviewMenuTest, EveryRowClosesTheMenuAndItsPopupClosesOnEscape) {
  struct Case {
    const char* row;
    // Whether the row opens a popup (the rename drawer, the delete dialog).
    bool opens_popup;
  };
  // The cases share one window, so each must leave no layer behind: the next one expects its own
  // menu to be the only layer.
  for (const Case& c : {Case{"Star", false}, Case{"Rename", true}, Case{"Delete", true}}) {
    SCOPED_TRACE(c.row);
    click(centre_of(preview_button()), dore::MouseButton::right());
    ASSERT_EQ(layers(), 1u) << "the menu is open";
    ASSERT_TRUE(bounds->of(c.row));

    click(centre_of(bounds->of(c.row)));
    EXPECT_FALSE(bounds->of(c.row)) << "the menu is gone";
    // A count of 1 means the popup alone; a menu left open under it would make 2.
    EXPECT_EQ(layers(), c.opens_popup ? 1u : 0u);
    if (!c.opens_popup) continue;
    EXPECT_TRUE(win->focused().has_value()) << "the popup keeps the focus it took";

    key("escape");
    EXPECT_EQ(layers(), 0u) << "escape closed the popup";
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
