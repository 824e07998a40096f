// The settings window of the program's own start-up, on the test binary's Xvfb server: the real
// Linux platform with its GPU renderer in this process, over a fresh profile, with gnome-keyring
// on a private session bus. What the window shows and where it stands is read from the X server
// and its clients (xdotool, xclip), as another program would see it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dore-linux/test_support/framework_window.h"
#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/test_support/session_bus.h"
#include "dore-linux/test_support/x_probe.h"
#include "dore-linux/window/linux_window.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/main/app_init/app_init.h"
#include "vantrel-ai-chat/settings_window/settings_window.h"
#include "vantrel-ui/theme_mode_state/theme_mode_state.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/provider_form.h"
#include "vara/test_support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using dore_linux::test::PlatformFixture;
using vantrel_ai_chat::app::AppState;
using vantrel_ai_chat::settings_window::SettingsContentTab;
using vantrel_ai_chat::settings_window::SettingsWindowState;
using vantrel_ui::xsettings::ai_provider_list_section::provider_form::ProviderFormRenderer;

constexpr int kWidth = 800;
constexpr int kHeight = 500;

// The colour most pixels of an image have: a window's background.
std::uint32_t background(const dore_linux::RgbaImage& image) {
  std::map<std::uint32_t, std::size_t> counts;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    ++counts[(std::uint32_t{image.pixels[i]} << 16) | (std::uint32_t{image.pixels[i + 1]} << 8) | image.pixels[i + 2]];
  }
  if (counts.empty()) return 0;
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The pixels of a part of a window as the X server holds them (32-bit BGRX), as RGB; empty when
// the part is not on the screen.
std::vector<std::uint32_t> part_of(const dore_linux::XConnection& x, xcb_window_t window, int left, int top, int width,
                                   int height) {
  std::vector<std::uint32_t> rgb;
  dore_linux::XReply<xcb_get_image_reply_t> reply(
      xcb_get_image_reply(x.get(),
                          xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(left),
                                        static_cast<std::int16_t>(top), static_cast<std::uint16_t>(width),
                                        static_cast<std::uint16_t>(height), ~0u),
                          nullptr));
  if (!reply || xcb_get_image_data_length(reply.get()) < width * height * 4) return rgb;
  const std::uint8_t* data = xcb_get_image_data(reply.get());
  for (int i = 0; i < width * height; ++i) {
    rgb.push_back((std::uint32_t{data[4 * i + 2]} << 16) | (std::uint32_t{data[4 * i + 1]} << 8) | data[4 * i]);
  }
  return rgb;
}

std::uint32_t most_common(const std::vector<std::uint32_t>& rgb) {
  std::map<std::uint32_t, std::size_t> counts;
  for (std::uint32_t c : rgb) ++counts[c];
  if (counts.empty()) return 0;
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

int brightness(std::uint32_t rgb) { return static_cast<int>(((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255)); }

std::size_t differing_pixels(const dore_linux::RgbaImage& a, const dore_linux::RgbaImage& b) {
  if (a.pixels.size() != b.pixels.size()) return a.pixels.size() + b.pixels.size();
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
    if (!std::equal(a.pixels.begin() + i, a.pixels.begin() + i + 3, b.pixels.begin() + i)) ++count;
  }
  return count;
}

class SettingsWindowOnX : public ::testing::Test {
 protected:
  SettingsWindowOnX() {
    for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
      setenv(folder, profile.file(folder).c_str(), 1);
    }
    (void)dore_linux::test::keyring_session();
    fixture.emplace(dore_linux::LinuxPlatformOptions{});
    app = dore::App::create(fixture->platform);
    made_state = app->observe_new<AppState>(
        [this](dore::Entity<AppState> s, std::optional<dore::AnyWindowHandle>, dore::App&) { app_state = s; });
    made_window_state = app->observe_new<SettingsWindowState>([this](dore::Entity<SettingsWindowState> s,
                                                                     std::optional<dore::AnyWindowHandle>,
                                                                     dore::App&) { settings_state = s; });
    made_forms = app->observe_new<ProviderFormRenderer>([this](dore::Entity<ProviderFormRenderer> r,
                                                               std::optional<dore::AnyWindowHandle>,
                                                               dore::App&) { forms.push_back(r); });
    app->enter([](dore::App& a) { vantrel_ai_chat::app_init(a); });
    EXPECT_TRUE(app_state);
    EXPECT_TRUE(fixture->wait_for([&] { return x_windows().size() == 1 && probe.is_viewable(x_windows()[0]); }, 30s));
    main_window = x_windows().empty() ? XCB_NONE : x_windows()[0];
  }
  ~SettingsWindowOnX() override {
    made_state = {};
    made_window_state = {};
    made_forms = {};
    forms.clear();
    settings_state.reset();
    app_state.reset();
    if (app) app->shutdown();
    app.reset();
    fixture.reset();
  }

  std::vector<xcb_window_t> x_windows() {
    std::vector<xcb_window_t> ids;
    for (const auto& state : fixture->platform->core()->open_windows()) ids.push_back(state->id());
    return ids;
  }
  // Opens the settings window as the welcome page and the title bar do; its X window once shown.
  xcb_window_t open_settings() {
    app->enter([&](dore::App& a) { vantrel_ai_chat::settings_window::open_settings_window(*app_state, a); });
    xcb_window_t settings = XCB_NONE;
    EXPECT_TRUE(fixture->wait_for(
        [&] {
          for (xcb_window_t id : x_windows()) {
            if (id != main_window && probe.is_viewable(id)) settings = id;
          }
          return settings != XCB_NONE;
        },
        30s));
    return settings;
  }
  std::string x_output(std::vector<std::string> argv) {
    auto result = fixture->x_client(std::move(argv));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    while (!result.out.empty() && (result.out.back() == '\n' || result.out.back() == ' ')) result.out.pop_back();
    return result.out;
  }
  std::string focused_x_window() { return x_output({"xdotool", "getwindowfocus"}); }
  void x_focus(xcb_window_t window) {
    (void)x_output({"xdotool", "windowfocus", "--sync", std::to_string(window)});
    fixture->wait_for([&] { return focused_x_window() == std::to_string(window); });
  }
  // The window's pixels once a few frames have gone by.
  dore_linux::RgbaImage pixels_after_frames(xcb_window_t window, int width, int height) {
    auto until = std::chrono::steady_clock::now() + 300ms;
    fixture->wait_for([&] { return std::chrono::steady_clock::now() >= until; }, 2s);
    return dore_linux::test::window_pixels(probe.x(), window, width, height);
  }
  template <typename F>
  void in_settings_window(F&& f) {
    app->enter([&](dore::App& a) {
      auto done = a.update_window(*a.read(*app_state).settings_window_handle,
                                  [&](dore::WindowLike& w, dore::App& in) { f(static_cast<dore::Window&>(w), in); });
      ASSERT_TRUE(done) << done.error().chain();
    });
  }

  vara::test::TempDir profile;
  std::optional<PlatformFixture> fixture;
  dore_linux::test::XProbe probe;
  std::shared_ptr<dore::App> app;
  dore::Subscription made_state, made_window_state, made_forms;
  std::optional<dore::Entity<AppState>> app_state;
  std::optional<dore::Entity<SettingsWindowState>> settings_state;
  std::vector<dore::Entity<ProviderFormRenderer>> forms;
  xcb_window_t main_window = XCB_NONE;
};

TEST_F(SettingsWindowOnX, TheSecondWindowIs800By500CentredAndASecondOpenFocusesIt) {
  xcb_window_t settings = open_settings();
  ASSERT_NE(settings, XCB_NONE);
  auto geometry = probe.geometry(settings);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->size.width.value, kWidth);
  EXPECT_EQ(geometry->size.height.value, kHeight);
  std::string screen = x_output({"xdotool", "getdisplaygeometry"});
  int screen_width = 0, screen_height = 0;
  ASSERT_EQ(std::sscanf(screen.c_str(), "%d %d", &screen_width, &screen_height), 2) << screen;
  EXPECT_EQ(geometry->origin.x.value, (screen_width - kWidth) / 2);
  EXPECT_EQ(geometry->origin.y.value, (screen_height - kHeight) / 2);
  EXPECT_TRUE(fixture->wait_for([&] { return focused_x_window() == std::to_string(settings); }));

  x_focus(main_window);
  ASSERT_EQ(focused_x_window(), std::to_string(main_window));
  EXPECT_EQ(open_settings(), settings) << "no second settings window";
  EXPECT_EQ(x_windows().size(), 2u);
  EXPECT_TRUE(fixture->wait_for([&] { return focused_x_window() == std::to_string(settings); }))
      << "the second open left the focus on " << focused_x_window();
}

// Keys typed through the X server: two keys of one length draw the same pixels (only the caret
// may blink between them), and copying the field leaves the clipboard with what xclip put there.
TEST_F(SettingsWindowOnX, ATypedKeyShowsOnlyMaskGlyphsAndCopyLeavesTheClipboardAlone) {
  xcb_window_t settings = open_settings();
  ASSERT_NE(settings, XCB_NONE);
  ASSERT_TRUE(settings_state);
  app->enter([&](dore::App& a) {
    a.update(a.read(*settings_state).settings_content_tab_entity, [](SettingsContentTab& tab, auto& cx) {
      tab = SettingsContentTab::AIProviders;
      cx.notify();
    });
  });
  std::optional<dore::Entity<ProviderFormRenderer>> open_ai;
  ASSERT_TRUE(fixture->wait_for([&] {
    for (const auto& form : forms) {
      const ProviderFormRenderer& r = app->read(form);
      if (r.provider_entity.read(*app).kind() == ai::provider::ProviderKind::OpenAI && r.focus_handles &&
          r.api_key_text_input.upgrade()) {
        open_ai = form;
      }
    }
    return open_ai.has_value();
  }));
  x_focus(settings);
  in_settings_window([&](dore::Window& w, dore::App& a) { w.focus(a.read(*open_ai).focus_handles->api_key.id()); });
  auto key_text = [&] {
    auto field = app->read(*open_ai).api_key_text_input.upgrade();
    return field ? field->read(*app).text().str() : std::string();
  };

  ASSERT_EQ(fixture->x_client({"xdotool", "type", "--delay", "20", "abcdef"}).exit_code, 0);
  ASSERT_TRUE(fixture->wait_for([&] { return key_text() == "abcdef"; })) << key_text();
  dore_linux::RgbaImage first = pixels_after_frames(settings, kWidth, kHeight);
  ASSERT_EQ(fixture->x_client({"xdotool", "key", "ctrl+a"}).exit_code, 0);
  ASSERT_EQ(fixture->x_client({"xdotool", "type", "--delay", "20", "qrstuv"}).exit_code, 0);
  ASSERT_TRUE(fixture->wait_for([&] { return key_text() == "qrstuv"; })) << key_text();
  dore_linux::RgbaImage second = pixels_after_frames(settings, kWidth, kHeight);
  EXPECT_EQ(app->read(*open_ai).draft_api_key, vara::SharedString("qrstuv"));
  // A caret 2 px wide over a line of text is well under a hundred pixels; six different
  // letters drawn as themselves differ in far more.
  EXPECT_LT(differing_pixels(first, second), 100u);

  // xclip owns the clipboard until another program takes it.
  const std::string held = profile.file("held");
  std::ofstream(held) << "held before";
  auto xclip = fixture->x_client_in_background({"xclip", "-selection", "clipboard", "-quiet", "-i", held});
  ASSERT_TRUE(fixture->wait_for([&] {
    return fixture->x_client({"xclip", "-selection", "clipboard", "-o"}).out == "held before";
  }));
  x_focus(settings);
  ASSERT_EQ(fixture->x_client({"xdotool", "key", "ctrl+a", "ctrl+c", "ctrl+x"}).exit_code, 0);
  fixture->wait_for([] { return false; }, 300ms);
  EXPECT_EQ(fixture->x_client_served({"xclip", "-selection", "clipboard", "-o"}).out, "held before");
  EXPECT_EQ(key_text(), "qrstuv") << "cut took nothing from the field";
}

// The mode switched as General's select does: the chat window, read back from the X server,
// turns from a light background to a dark one, and the settings window with it.
TEST_F(SettingsWindowOnX, AThemeSwitchChangesTheChatWindowsBackgroundPixels) {
  xcb_window_t settings = open_settings();
  ASSERT_NE(settings, XCB_NONE);
  // The chat window's top left corner, left uncovered by the settings window centred on the screen;
  // only the part on the screen can be read back.
  auto main_geometry = probe.geometry(main_window);
  ASSERT_TRUE(main_geometry);
  const int left = std::max(0, -main_geometry->origin.x.value), top = std::max(0, -main_geometry->origin.y.value);
  auto chat_corner = [&] { return part_of(probe.x(), main_window, left, top, 160, 80); };
  fixture->wait_for([] { return false; }, 300ms);
  ASSERT_FALSE(chat_corner().empty());
  std::uint32_t chat_before = most_common(chat_corner());
  std::uint32_t settings_before = background(pixels_after_frames(settings, kWidth, kHeight));

  app->enter([&](dore::App& a) {
    vantrel_ui::set_app_theme_mode(a, a.read(*app_state).theme_mode_state_entity, vantrel_ui::AppThemeMode::Dark);
    a.refresh_windows();
  });
  std::uint32_t chat_after = chat_before;
  EXPECT_TRUE(fixture->wait_for(
      [&] {
        chat_after = most_common(chat_corner());
        return chat_after != chat_before;
      },
      10s));
  EXPECT_LT(brightness(chat_after), brightness(chat_before));
  std::uint32_t settings_after = background(pixels_after_frames(settings, kWidth, kHeight));
  EXPECT_LT(brightness(settings_after), brightness(settings_before));
}

}  // namespace
