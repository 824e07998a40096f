// A provider form drawn in a window: the fields of its kind, a key typed into it shown only as
// mask glyphs, never copied or cut to the clipboard, and Tab walking the form as it is drawn.
#include <gtest/gtest.h>

#include "dore/focus/focus_tab.h"
#include "dore/keymap/key_binding.h"

#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/test_support/typing.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/provider_form.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form {
namespace {

using ai::provider::Provider;
using ai::provider::ProviderKind;
using headless::text_input::TextInputRenderer;

// One form at index 0 in a window of its own. The window draws as it is constructed, when there is
// no provider yet; the constructor body then makes the provider and redraws, and that second
// drawing creates the form's renderer.
struct FormWindow {
  explicit FormWindow(ProviderKind kind)
      : w(
            [this](dore::Window&, dore::App&) {
              // Taken by the first drawing, which happens inside the construction of w.
              if (!provider) return dore::into_any_element(dore::div());
              return dore::into_any_element(ProviderForm(0, *provider, true));
            },
            {dore::Pixels{800}, dore::Pixels{300}}) {
    // Must be registered before the redraw below: the renderer is made during that drawing, and
    // this observer is how the test gets hold of it.
    made = w.app->observe_new<ProviderFormRenderer>([this](dore::Entity<ProviderFormRenderer> r,
                                                           std::optional<dore::AnyWindowHandle>,
                                                           dore::App&) { renderer = r; });
    provider = w.app->new_entity<Provider>(Provider::with_defaults(kind, nullptr));
    w.redraw();
  }
  // Members go in reverse order of declaration, so the window and its app would be gone before the
  // handles declared above it. Dropping these here releases them while the app is still alive.
  ~FormWindow() {
    made = dore::Subscription();
    renderer.reset();
    provider.reset();
  }
  // None for a kind without a key, whose weak handle was never set. The renderer must exist, so
  // tests check it first where that is in question.
  std::optional<dore::Entity<TextInputRenderer>> key_field() {
    return renderer->read(*w.app).api_key_text_input.upgrade();
  }

  // Declared before the window, which draws at once.
  std::optional<dore::Entity<Provider>> provider;
  std::optional<dore::Entity<ProviderFormRenderer>> renderer;
  dore::Subscription made;
  headless::test::OverlayWindow w;
};

TEST(ProviderFormView, OnlyTheKindsWithAKeyDrawAKeyField) {
  struct Case {
    ProviderKind kind;
    bool key;
  } cases[] = {{ProviderKind::OpenAI, true},
               {ProviderKind::LMStudio, false},
               {ProviderKind::Ollama, false},
               {ProviderKind::AmazonBedrock, true}};
  for (const Case& c : cases) {
    FormWindow f(c.kind);
    ASSERT_TRUE(f.renderer);
    EXPECT_EQ(f.key_field().has_value(), c.key);
    EXPECT_TRUE(f.renderer->read(*f.w.app).is_last);
  }
}

TEST(ProviderFormView, ATypedKeyIsMaskedAndNeverReachesTheClipboard) {
  FormWindow f(ProviderKind::OpenAI);
  auto key = f.key_field();
  ASSERT_TRUE(key);
  // The keys sent below go to the focused element, so the field gets the focus before the typing
  // starts.
  f.w.in_window([&](dore::Window& window, dore::App& app) { window.focus(key->read(app).focus_handle()->id()); });
  f.w.redraw();
  test::type_text(f.w, "sk-secret");
  EXPECT_EQ(f.renderer->read(*f.w.app).draft_api_key, vara::SharedString("sk-secret"));
  EXPECT_EQ(key->read(*f.w.app).display_mode(), headless::text_input::DisplayMode::DisplayText);
  EXPECT_EQ(f.provider->read(*f.w.app).api_key(), std::nullopt) << "typing changes only the draft";

  // A known text makes a leak visible: a copy or cut that got through would replace it.
  f.w.app->write_to_clipboard(dore::ClipboardItem::new_string("held before"));
  // Without a selection, copy and cut would have nothing to take, and an unchanged clipboard would
  // prove nothing.
  f.w.key("ctrl-a");
  f.w.key("ctrl-c");
  f.w.key("ctrl-x");
  EXPECT_EQ(f.w.app->read_from_clipboard()->text(), "held before");
  // The cut is stopped as a whole: it neither fills the clipboard nor deletes the selected text.
  EXPECT_EQ(key->read(*f.w.app).text(), vara::SharedString("sk-secret"));
}

// A base URL is no secret: its field copies and cuts like any text, in every form that has one.
TEST(ProviderFormView, AUrlFieldCopiesAndCuts) {
  for (ProviderKind kind : {ProviderKind::Ollama, ProviderKind::LMStudio, ProviderKind::AmazonBedrock}) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
    FormWindow f(kind);
    const std::string url = f.provider->read(*f.w.app).api_url().str();
    f.w.in_window(
        [&](dore::Window& window, dore::App& app) { window.focus(f.renderer->read(app).focus_handles->api_url.id()); });
    f.w.redraw();
    f.w.app->write_to_clipboard(dore::ClipboardItem::new_string("held before"));
    f.w.key("ctrl-a");
    f.w.key("ctrl-c");
    EXPECT_EQ(f.w.app->read_from_clipboard()->text(), url);
    // The copy has just put the URL there, so without this reset the check after the cut would
    // pass even if the cut did nothing.
    f.w.app->write_to_clipboard(dore::ClipboardItem::new_string("held before"));
    f.w.key("ctrl-x");
    EXPECT_EQ(f.w.app->read_from_clipboard()->text(), url);
    EXPECT_EQ(f.renderer->read(*f.w.app).draft_api_url, vara::SharedString("")) << "the cut emptied the field";
  }
}

// Tab goes from the URL to the key, Reset and Save, left to right as they are drawn, and back
// round; Shift+Tab the other way. A form without a URL starts at its key.
TEST(ProviderFormView, TabWalksTheFieldsAndButtonsInTheirDrawnOrder) {
  struct Case {
    ProviderKind kind;
    std::vector<std::string_view> order;
  } cases[] = {{ProviderKind::AmazonBedrock, {"api_url", "api_key", "Reset", "Save"}},
               {ProviderKind::OpenAI, {"api_key", "Reset", "Save"}},
               {ProviderKind::Ollama, {"api_url", "Reset", "Save"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind));
    FormWindow f(c.kind);
    f.w.app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{}),
                        dore::KeyBinding::make("shift-tab", dore::focus_tab::ShiftTab{})});
    // The reference stays good through the key presses below because the handles are made once and
    // later drawings keep them.
    const auto& handles = f.renderer->read(*f.w.app).focus_handles;
    ASSERT_TRUE(handles);
    auto id_of = [&](std::string_view name) {
      if (name == "api_url") return handles->api_url.id();
      if (name == "api_key") return handles->api_key.id();
      return name == "Reset" ? handles->reset.id() : handles->save.id();
    };
    // Both walks start from the first stop; the forward one ends there again, so the backward one
    // needs no new focus.
    f.w.in_window([&](dore::Window& window, dore::App&) { window.focus(id_of(c.order.front())); });
    f.w.redraw();
    for (std::size_t step = 1; step <= c.order.size(); ++step) {
      f.w.key("tab");
      // The remainder closes the circle: with three stops, steps 1, 2 and 3 expect places 1, 2 and
      // 0.
      EXPECT_EQ(f.w.focused(), id_of(c.order[step % c.order.size()])) << "tab " << step;
    }
    for (std::size_t step = 1; step <= c.order.size(); ++step) {
      f.w.key("shift-tab");
      // Counts down from the end: with four stops, step 1 expects place 3, which is Save, and step
      // 4 expects (4 - 4) % 4 = 0, the start.
      EXPECT_EQ(f.w.focused(), id_of(c.order[(c.order.size() - step) % c.order.size()])) << "shift-tab " << step;
    }
  }
}

}  // namespace
}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form
