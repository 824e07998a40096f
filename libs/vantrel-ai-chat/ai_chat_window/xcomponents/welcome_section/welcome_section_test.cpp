// The welcome page's Resources card in a window of the test platform: which links it draws for
// the configured addresses, and what a click on one opens.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/welcome_section/welcome_section.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xtest_support/drawn_text.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using dore::px;
using namespace std::chrono_literals;

std::optional<vara::SharedString> address(std::string_view text) { return vara::SharedString(std::string(text)); }

TEST(WelcomeResources, EachLinkWithAnAddressIsAParagraphAndNoneMakesNoCard) {
  struct Case {
    std::optional<vara::SharedString> website, blog, docs;
    std::optional<std::string> markdown;
  };
  const Case cases[] = {
      {address("https://www.example.org/"), address("https://blog.example.org"),
       address("https://docs.example.org/a b"),
       "[www.example.org](<https://www.example.org/>)\n\n[View Blog](<https://blog.example.org>)\n\n"
       "[View Docs](<https://docs.example.org/a b>)"},
      {std::nullopt, address("https://blog.example.org"), address(""), "[View Blog](<https://blog.example.org>)"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {address(""), address(""), address(""), std::nullopt},
      // What could end the destination or break the paragraph stays inside it.
      {address("https://x.org/<a>\n)"), std::nullopt, std::nullopt, "[x.org](<https://x.org/%3Ca%3E%0A)>)"},
  };
  for (const Case& c : cases) {
    app::AppConfigState config;
    config.website_url = c.website;
    config.blog_url = c.blog;
    config.docs_url = c.docs;
    EXPECT_EQ(resources_markdown(config), c.markdown);
  }
}

TEST(WelcomeResources, TheWebsiteIsLabelledWithItsDomain) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"https://www.example.org/", "www.example.org"},
      {"https://user:secret@example.org:8443/path?q#f", "example.org"},
      {"http://[::1]:8080/", "[::1]"},
      {"example.org/docs", "example.org"},
      {"https://", "https://"},
  };
  for (const auto& [url, domain] : cases) EXPECT_EQ(website_domain(url), domain) << url;
}

class WelcomeSectionTest : public vid_irid::test::EngineTest {
 protected:
  ~WelcomeSectionTest() override {
    root.reset();
    shut_down();
  }

  // The page drawn with these resource addresses in the configuration.
  void show(std::optional<vara::SharedString> website, std::optional<vara::SharedString> blog,
            std::optional<vara::SharedString> docs) {
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    app->update(app_state->read(*app).app_config_state_entity, [&](app::AppConfigState& config, auto&) {
      config.website_url = std::move(website);
      config.blog_url = std::move(blog);
      config.docs_url = std::move(docs);
    });
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window& w, dore::App& a) {
      dore::Div page = dore::div();
      page.style().size.width = dore::Length::fraction_of(1.0f);
      page.style().size.height = dore::Length::fraction_of(1.0f);
      return welcome_section(std::move(page), *state, *app_state, w, a);
    }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(1000), px(800)}, 1.0f),
        [this](dore::Window&, dore::App&) { return dore::AnyView::from(*root); }));
    ASSERT_TRUE(opened.has_value());
    frame();
    frame();
  }
  void frame() {
    platform_window->request_frame();
    pump_until([] { return true; }, 10ms);
  }
  bool drawn(std::string_view text) { return test::drawn_text_at(*platform_window, text).has_value(); }
  void click(const test::DrawnGlyph& at) {
    dore::Point<dore::Pixels> point{px(at.x + at.width / 2), px(at.y + at.height / 2)};
    platform_window->simulate_input(dore::MouseMoveEvent{point, std::nullopt, {}});
    platform_window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), point, {}, 1, false});
    platform_window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), point, {}, 1});
    frame();
  }

  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::test::TestPlatformWindow* platform_window = nullptr;
};

TEST_F(WelcomeSectionTest, AllThreeLinksAreShownAndAClickOpensItsAddress) {
  show(address("https://ex.org/"), address("https://blog.example.org/"), address("https://docs.example.org/"));
  ASSERT_TRUE(drawn("Open Settings")) << ::testing::PrintToString(test::drawn_lines(*platform_window));
  EXPECT_TRUE(drawn("Resources"));
  EXPECT_TRUE(drawn("ex.org"));
  EXPECT_TRUE(drawn("View Docs"));
  std::optional<test::DrawnGlyph> blog = test::drawn_text_at(*platform_window, "View Blog");
  ASSERT_TRUE(blog);
  click(*blog);
  EXPECT_EQ(platform->opened_urls(), std::vector<std::string>{"https://blog.example.org/"});
}

TEST_F(WelcomeSectionTest, ALinkWithoutAnAddressIsNotShown) {
  show(std::nullopt, address(""), address("https://docs.example.org/"));
  EXPECT_TRUE(drawn("Resources"));
  EXPECT_TRUE(drawn("View Docs"));
  EXPECT_FALSE(drawn("View Blog"));
  EXPECT_FALSE(drawn(".org"));
}

TEST_F(WelcomeSectionTest, WithoutAddressesTheCardIsNotShown) {
  show(std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(drawn("Open Settings"));
  EXPECT_FALSE(drawn("Resources"));
  EXPECT_FALSE(drawn("View"));
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
