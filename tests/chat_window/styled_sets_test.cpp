// Both styled sets side by side in the program under Xvfb, light and dark: one start per set and
// mode shoots the welcome page, the settings window's General tab, a conversation whose reply
// (a code block and a table) streams from the loopback server, and the thread's drawer open, in
// the set it started in and, after the General tab's "Theme" select switched it, in the other.
// Each shot must show a drawn window in its set's own background, and at every styled control the
// two sets' colours must differ, a control's own fill too: a view drawn around the kit keeps one
// look in both sets. Colours are compared as histograms over each set's own bounds of the
// control, so a font or a layout change moves nothing that matters. The shots
// and a side-by-side picture of each view are kept under the temporary folder for a person to look
// at (the test prints where).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "chat_window_fixture.h"
#include "dore-linux/window/linux_window.h"
#include "dore/test_support/encoded_images.h"
#include "dore/window/window.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"
#include "vantrel-ai-chat/xdb/message/message.h"

namespace vantrel_ai_chat::test {
namespace {

namespace fs = std::filesystem;
using Bounds = dore::Bounds<dore::DeviceUnits>;
using http_client::test::Reply;
using theme::ThemeVariant;
using vantrel_ui::AppThemeMode;

struct Look {
  ThemeVariant first;
  AppThemeMode mode;
};

std::string set_name(ThemeVariant set) { return set == ThemeVariant::VelmorUI ? "VelmorUI" : "Brennet"; }
std::string look_name(const Look& look) {
  return set_name(look.first) + (look.mode == AppThemeMode::Dark ? "Dark" : "Light");
}
ThemeVariant other(ThemeVariant set) {
  return set == ThemeVariant::VelmorUI ? ThemeVariant::Brennet : ThemeVariant::VelmorUI;
}

// The reply as Ollama's JSON strings carry it.
std::string json_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out;
}

constexpr std::string_view kCode = "Here is how:\n\n```python\ndef area(r):\n    return 3.14159 * r * r\n```\n\n";
constexpr std::string_view kTable =
    "| shape | sides |\n|:------|------:|\n| triangle | 3 |\n| square | 4 |\n| hexagon | 6 |\n\nDone.";

std::uint32_t rgb_at(const dore_linux::RgbaImage& image, int x, int y) {
  const std::uint8_t* c = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
  return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}

int distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {16, 8, 0}) d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return d;
}

std::uint32_t rgb_of(const dore::Hsla& colour) {
  const dore::Rgba c = dore::hsla_to_rgba(colour);
  auto byte = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// The pixels of the image that `part` covers (all of them without one), as [x0, x1) by [y0, y1).
struct Area {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int pixels() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};
Area area_of(const dore_linux::RgbaImage& image, std::optional<Bounds> part) {
  if (!part) return {0, 0, image.width, image.height};
  return {std::max(0, int(part->origin.x.value)), std::max(0, int(part->origin.y.value)),
          std::min(image.width, int(part->origin.x.value + part->size.width.value)),
          std::min(image.height, int(part->origin.y.value + part->size.height.value))};
}

// How many pixels of a part of the image have each colour, coarsened to 64 levels a channel: two
// sets' near whites (ffffff and f9f9f9) stay apart, a pixel's rounding does not.
struct Histogram {
  std::map<std::uint32_t, int> bins;
  int total = 0;

  Histogram(const dore_linux::RgbaImage& image, std::optional<Bounds> part = std::nullopt) {
    const Area area = area_of(image, part);
    for (int y = area.y0; y < area.y1; ++y) {
      for (int x = area.x0; x < area.x1; ++x) {
        const std::uint32_t c = rgb_at(image, x, y);
        ++bins[((c >> 18) & 63) << 12 | ((c >> 10) & 63) << 6 | ((c >> 2) & 63)];
        ++total;
      }
    }
  }
  // The share of pixels the two have in common, 0 (nothing alike) to 1 (the same colours).
  double overlap(const Histogram& other) const {
    if (total == 0 || other.total == 0) return 1;
    double shared = 0;
    for (const auto& [bin, n] : bins) {
      auto it = other.bins.find(bin);
      if (it != other.bins.end()) shared += std::min(double(n) / total, double(it->second) / other.total);
    }
    return shared;
  }
  // The share of the most common colour.
  double largest_share() const {
    int most = 0;
    for (const auto& bin : bins) most = std::max(most, bin.second);
    return total == 0 ? 1 : double(most) / total;
  }
  // How many colours hold at least one pixel in ten thousand.
  int colours() const {
    return int(std::count_if(bins.begin(), bins.end(),
                             [&](const auto& bin) { return std::int64_t{bin.second} * 10000 >= total; }));
  }
};

// The colour most pixels of the image (or of a part of it) have: a page's background, a control's
// fill.
std::uint32_t dominant(const dore_linux::RgbaImage& image, std::optional<Bounds> part = std::nullopt) {
  const Area area = area_of(image, part);
  std::map<std::uint32_t, int> counts;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) ++counts[rgb_at(image, x, y)];
  if (counts.empty()) return 0;
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

void write_png(const fs::path& path, const dore_linux::RgbaImage& image) {
  dore::test::Bytes rgba(image.pixels.begin(), image.pixels.end());
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  dore::test::Bytes png = dore::test::encode_png(std::uint32_t(image.width), std::uint32_t(image.height), rgba);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

dore_linux::RgbaImage side_by_side(const dore_linux::RgbaImage& left, const dore_linux::RgbaImage& right) {
  dore_linux::RgbaImage both;
  both.width = left.width + 8 + right.width;
  both.height = std::max(left.height, right.height);
  both.pixels.assign(std::size_t(both.width) * std::size_t(both.height) * 4, 128);
  for (const auto& [image, at] : {std::pair{&left, 0}, std::pair{&right, left.width + 8}}) {
    for (int y = 0; y < image->height; ++y) {
      std::copy_n(&image->pixels[std::size_t(y) * std::size_t(image->width) * 4], std::size_t(image->width) * 4,
                  &both.pixels[(std::size_t(y) * std::size_t(both.width) + std::size_t(at)) * 4]);
    }
  }
  return both;
}

// One view as one set drew it: what the window showed, and where its styled controls stood.
struct Shot {
  dore_linux::RgbaImage image;
  std::map<std::string, Bounds> controls;
};

class StyledSetsWindowTest : public ChatWindowTest, public ::testing::WithParamInterface<Look> {
 protected:
  StyledSetsWindowTest() {
    app::AppConfigState config = app::AppConfigState::load(config_file());
    config.theme_variant = GetParam().first;
    config.app_theme_mode = GetParam().mode;
    EXPECT_TRUE(config.save(config_file()));
    write_store([&](sqlite::Connection& connection) {
      const auto stored = store_ollama_thread(connection, "Shapes");
      conversation = stored.conversation;
      thread = stored.thread;
      (void)xdb::message::create_message(connection, stored.thread, xdb::Role::User,
                                         xdb::Content::text("How do I compute areas?"))
          .value();
      reply = xdb::message::create_message(connection, stored.thread, xdb::Role::Assistant,
                                           xdb::Content::text("Let me think."))
                  .value();
    });
    shots_dir = fs::temp_directory_path() / "vantrel-styled-sets" / look_name(GetParam());
    fs::remove_all(shots_dir);
    fs::create_directories(shots_dir);
  }

  ThemeVariant current_set() {
    ThemeVariant set = ThemeVariant::Brennet;
    app->enter([&](dore::App& a) { set = theme::Theme::global(a).variant; });
    return set;
  }
  // The theme the program builds for a set in this test's mode.
  theme::Theme theme_of(ThemeVariant set) const {
    theme::ThemeSettings settings;
    settings.variant = set;
    theme::Theme built = theme::Theme::build(settings);
    built.set_mode(GetParam().mode == AppThemeMode::Dark ? theme::ThemeMode::Dark : theme::ThemeMode::Light);
    return built;
  }

  // Opens the settings window from the welcome page; its recorder and X window.
  void open_settings() {
    const std::vector<dore::AnyWindowHandle> before = app->windows();
    ASSERT_TRUE(click("OpenSettings"));
    ASSERT_TRUE(wait_for([&] { return app->windows().size() == before.size() + 1; })) << "the settings window";
    for (const dore::AnyWindowHandle& handle : app->windows()) {
      if (std::find(before.begin(), before.end(), handle) != before.end()) continue;
      app->enter([&](dore::App& a) {
        (void)a.update_window(handle, [&](dore::WindowLike& opened, dore::App&) {
          settings_bounds = dore::test::ElementBounds::record(static_cast<dore::Window&>(opened));
          opened.refresh();
        });
      });
    }
    ASSERT_TRUE(settings_bounds);
    for (const auto& open : platform->core()->open_windows()) {
      if (open->id() != window) settings_window = open->id();
    }
    ASSERT_NE(settings_window, XCB_NONE);
    ASSERT_TRUE(wait_for([&] { return settings_bounds->of("theme_variant").has_value(); })) << "the General tab";
  }
  // Without a window manager the settings window stands over the main one: the one a step works
  // in comes to the top, so all of it is drawn and takes the clicks.
  void raise(xcb_window_t target) {
    ASSERT_EQ(x_client({"xdotool", "windowraise", std::to_string(target)}).exit_code, 0);
    wait_for([] { return false; }, std::chrono::milliseconds(200));
  }
  // Chooses the other set in the General tab's "Theme" select, as a user does.
  void switch_set() {
    raise(settings_window);
    const ThemeVariant to = other(current_set());
    ASSERT_TRUE(click_in(settings_window, settings_bounds->of("theme_variant")));
    const dore::ElementId item = dore::ElementId::integer(to == ThemeVariant::VelmorUI ? 1 : 0);
    ASSERT_TRUE(wait_for([&] { return settings_bounds->of_id(item).has_value(); })) << "the select's list";
    ASSERT_TRUE(click_in(settings_window, settings_bounds->of_id(item)));
    ASSERT_TRUE(wait_for([&] { return current_set() == to; })) << "the set switched";
  }

  // The window's pixels once it has settled (animations run out, images read) and the bounds of
  // the controls named.
  Shot shoot(xcb_window_t target, const std::vector<std::pair<std::string, std::optional<Bounds>>>& named,
             const std::string& view) {
    raise(target);
    wait_for([] { return false; }, std::chrono::milliseconds(700));
    Shot shot;
    shot.image = pixels_of(target);
    for (const auto& [name, bounds] : named) {
      EXPECT_TRUE(bounds) << view << ": " << name << " is drawn";
      if (!bounds) continue;
      // Compared only where it is on the screen: most of it inside the window.
      EXPECT_GE(float(area_of(shot.image, bounds).pixels()),
                0.5f * bounds->size.width.value * bounds->size.height.value)
          << view << ": " << name << " is in the window";
      shot.controls.emplace(name, *bounds);
    }
    const ThemeVariant set = current_set();
    write_png(shots_dir / (view + "-" + set_name(set) + ".png"), shot.image);
    shots[view][set] = shot;
    return shot;
  }
  Shot shoot_main(const std::string& view, const std::vector<std::string>& ids,
                  const std::vector<std::pair<std::string, dore::ElementId>>& named_ids = {}) {
    std::vector<std::pair<std::string, std::optional<Bounds>>> named;
    for (const std::string& id : ids) named.emplace_back(id, element(id.c_str()));
    for (const auto& [name, id] : named_ids) named.emplace_back(name, element(id));
    return shoot(window, named, view);
  }
  Shot shoot_settings(const std::vector<std::string>& ids) {
    std::vector<std::pair<std::string, std::optional<Bounds>>> named;
    for (const std::string& id : ids) named.emplace_back(id, settings_bounds->of(id));
    return shoot(settings_window, named, "settings-general");
  }

  // Every view in both sets: drawn, in its set's background, and its controls in two looks.
  void compare_sets() {
    const theme::Theme brennet = theme_of(ThemeVariant::Brennet), velmor = theme_of(ThemeVariant::VelmorUI);
    for (const auto& [view, by_set] : shots) {
      SCOPED_TRACE(view);
      ASSERT_EQ(by_set.size(), 2u) << "shot in both sets";
      const Shot& a = by_set.at(ThemeVariant::Brennet);
      const Shot& b = by_set.at(ThemeVariant::VelmorUI);
      write_png(shots_dir / (view + "-side-by-side.png"), side_by_side(a.image, b.image));
      for (const auto& [set, shot] : by_set) {
        SCOPED_TRACE(set_name(set));
        ASSERT_GT(shot.image.width, 0);
        const Histogram whole(shot.image);
        // A page can be mostly its background (the welcome page), but its text and lines show.
        EXPECT_GE(whole.colours(), 3) << "a drawn window, not a blank one";
        EXPECT_LT(whole.largest_share(), 0.995) << "a drawn window, not a blank one";
        // The page's own background, where no drawer's backdrop dims it.
        if (view == "drawer") continue;
        const std::uint32_t own = rgb_of((set == ThemeVariant::VelmorUI ? velmor : brennet).background_color());
        const std::uint32_t others = rgb_of((set == ThemeVariant::VelmorUI ? brennet : velmor).background_color());
        const std::uint32_t shown = dominant(shot.image);
        EXPECT_LE(distance(shown, own), 3) << fmt::format("background {:06x}, the set's {:06x}", shown, own);
        if (distance(own, others) > 6) {
          EXPECT_GT(distance(shown, others), 3) << "the other set's background";
        }
      }
      const std::uint32_t page_a = dominant(a.image), page_b = dominant(b.image);
      for (const auto& [name, in_a] : a.controls) {
        auto in_b = b.controls.find(name);
        if (in_b == b.controls.end()) continue;
        const double overlap = Histogram(a.image, in_a).overlap(Histogram(b.image, in_b->second));
        EXPECT_LT(overlap, 0.9) << name << " looks the same in both sets";
        // Its own fill too, not only what it holds (a drawer of one look around the other's fields),
        // unless it lets the page show through in both sets.
        const std::uint32_t fill_a = dominant(a.image, in_a), fill_b = dominant(b.image, in_b->second);
        if (distance(fill_a, page_a) > 3 || distance(fill_b, page_b) > 3) {
          // A flat fill: the dark sets' drawers differ by 2 in a channel, and no rounding moves it.
          EXPECT_NE(fill_a, fill_b) << fmt::format("{} is filled {:06x} in both sets", name, fill_a);
        }
      }
    }
    std::printf("shots of both sets: %s\n", shots_dir.c_str());
  }

  std::int64_t conversation = 0, thread = 0, reply = 0;
  fs::path shots_dir;
  std::shared_ptr<dore::test::ElementBounds> settings_bounds;
  xcb_window_t settings_window = XCB_NONE;
  std::map<std::string, std::map<ThemeVariant, Shot>> shots;
};

TEST_P(StyledSetsWindowTest, EveryViewIsDrawnInEachSetsOwnLook) {
  start();
  const ThemeVariant first = GetParam().first;
  ASSERT_EQ(current_set(), first);
  ASSERT_TRUE(wait_for_element("StartConversation")) << "the welcome page";
  // Room for the whole reply: the window fills the screen.
  ASSERT_TRUE(click("Maximize"));
  ASSERT_TRUE(wait_for([&] {
    auto root = element("AIChatWindow");
    return root && root->size.width.value == 1280;
  })) << "maximised";
  // (The page itself is its background and a few words: the background is checked on its own.)
  const std::vector<std::string> welcome = {"AIChatSidebarContent"};
  shoot_main("welcome", welcome);
  open_settings();
  // (The code themes' selects stand below the window's bottom once Velmor UI adds its rows.)
  const std::vector<std::string> general = {"SettingsSidebar", "app_theme_mode", "theme_variant"};
  shoot_settings(general);

  switch_set();
  shoot_settings(general);
  shoot_main("welcome", welcome);

  // The conversation, its reply regenerated: a code block and a table stream in.
  const dore::ElementId preview = dore::ElementId::named_integer(
      vara::SharedString::from_static("ConversationPreviewButton"), static_cast<std::uint64_t>(conversation));
  const dore::ElementId row = dore::ElementId::integer(static_cast<std::uint64_t>(reply));
  raise(window);
  ASSERT_TRUE(click(preview));
  ASSERT_TRUE(wait_for_element(row)) << "the conversation is open";
  ASSERT_TRUE(wait_for([&] {
    for (const auto& request : ollama.requests())
      if (request.target == "/api/tags") return true;
    return false;
  }));
  wait_for([] { return false; }, std::chrono::milliseconds(500));
  ollama.reply(
      "/api/chat",
      Reply::stream({{ollama_line(json_text(kCode))}, {ollama_line(json_text(kTable))}, {ollama_line("", true)}})
          .with_header("Content-Type", "application/x-ndjson"));
  ASSERT_TRUE(click("RegenerateMessage"));
  ASSERT_TRUE(wait_for_count("SELECT count(*) FROM messages WHERE content LIKE '%hexagon%Done.%'", 1));
  ASSERT_TRUE(wait_for_element("Copy")) << "the code block";
  const std::vector<std::string> conversation_ids = {"AIChatSidebarContent", "Copy", "ThreadSettingsButton"};
  const dore::ElementId model_select =
      dore::ElementId::named_child(dore::ElementId::name(vara::SharedString::from_static("ThreadModelPicker")),
                                   vara::SharedString::from_static("trigger"));
  const std::vector<std::pair<std::string, dore::ElementId>> conversation_named = {{"reply", row},
                                                                                   {"model select", model_select}};
  shoot_main("conversation", conversation_ids, conversation_named);

  raise(window);
  ASSERT_TRUE(click("ThreadSettingsButton"));
  ASSERT_TRUE(wait_for_element("DrawerBody")) << "the thread's drawer";
  const std::vector<std::string> drawer = {"DrawerBody"};
  shoot_main("drawer", drawer);
  switch_set();
  ASSERT_EQ(current_set(), first);
  shoot_main("drawer", drawer);

  raise(window);
  ASSERT_EQ(x_client({"xdotool", "windowfocus", "--sync", std::to_string(window)}).exit_code, 0);
  ASSERT_TRUE(wait_until_focused());
  ASSERT_TRUE(key("Escape"));
  ASSERT_TRUE(wait_for([&] { return !element("DrawerBody"); })) << "the drawer closed";
  shoot_main("conversation", conversation_ids, conversation_named);

  compare_sets();
}

INSTANTIATE_TEST_SUITE_P(BothSets, StyledSetsWindowTest,
                         ::testing::Values(Look{ThemeVariant::Brennet, AppThemeMode::Light},
                                           Look{ThemeVariant::Brennet, AppThemeMode::Dark},
                                           Look{ThemeVariant::VelmorUI, AppThemeMode::Light},
                                           Look{ThemeVariant::VelmorUI, AppThemeMode::Dark}),
                         [](const auto& info) { return look_name(info.param); });

}  // namespace
}  // namespace vantrel_ai_chat::test
