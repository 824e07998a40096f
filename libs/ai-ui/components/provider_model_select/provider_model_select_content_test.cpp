/*
 * Drives the model picker's popup in a headless window and checks its rows, search, kind toggles,
 * selection callback and closed trigger. PickerWindow keeps the list, the content of the latest
 * opening and the chosen pairs, and its render closure fills them through `this`. A click on the
 * trigger makes the content callback run, so open() has to come before state(), rows() or
 * toggles(). The tests then click or type through the window and read the outcome back with
 * rows(), which runs the rows' own selection handlers. Expected rows are written out by hand and
 * depend on the order and modalities in sample_models().
 */
#include "ai-ui/components/provider_model_select/provider_model_select_content.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai-icons/asset_manager/asset_manager.h"
#include "ai-ui/components/provider_model_select/test_models.h"
#include "dore/image/asset_source.h"
#include "dore/vec_entity/vec_entity.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/test_support/typing.h"

namespace ai_ui {
namespace {

using ai::provider::ImageModel;
using ai::provider::LanguageModel;
using ai::provider::Modality;
using ai::provider::ProviderKind;
using ai::provider::ProviderModel;
using ai::provider::VideoModel;
using headless::test::OverlayWindow;
using vantrel_ui::select::SelectItem;

using Ids = std::vector<std::string>;

// The order matters to the tests: index 0 is the picker's current model and index 2 (llama3) is
// the one shown in the trigger test. The outputs cover the cases of the kind filter: text, image,
// video, audio, text plus image (gemini) and none at all (llama3).
std::vector<ProviderModel> sample_models() {
  LanguageModel gpt = test::model<LanguageModel>("gpt-4o", {Modality::Text}, {Modality::Text});
  // The one description in the list, so the first row is the one expected to have a tooltip.
  gpt.description = vara::SharedString("Fast and broad");
  LanguageModel tts = test::model<LanguageModel>("tts-1", {Modality::Text}, {Modality::Audio});
  VideoModel kling = test::model<VideoModel>("kling", {Modality::Text}, {Modality::Video});
  // The one disabled model; it stands at index 3 of the returned list, where the first test
  // expects the disabled row.
  kling.is_enabled = false;
  ImageModel dalle = test::model<ImageModel>("dall-e-3", {}, {Modality::Image});
  LanguageModel llama = test::model<LanguageModel>("llama3", {}, {});
  LanguageModel gemini = test::model<LanguageModel>("gemini", {Modality::Text}, {Modality::Text, Modality::Image});
  gpt.is_enabled = tts.is_enabled = dalle.is_enabled = llama.is_enabled = gemini.is_enabled = true;
  return {
      test::provider_model(ProviderKind::OpenAI, "OpenAI", gpt),
      test::provider_model(ProviderKind::OpenAI, "OpenAI", dalle),
      test::provider_model(ProviderKind::Ollama, "Ollama", llama),
      test::provider_model(ProviderKind::KlingAI, "Kling", kling),
      test::provider_model(ProviderKind::GoogleAI, "Google", gemini),
      test::provider_model(ProviderKind::OpenAI, "OpenAI", tts),
  };
}

// A window with the picker of one thread, its popup opened by a click on the trigger; the
// current model is the first of the list.
struct PickerWindow {
  // Created at the first render and kept, so that redraws and later openings work on the same
  // entities.
  std::optional<ai::ProviderModelList> list;
  // Empty until the first opening, then replaced by each new one.
  std::optional<dore::Entity<SearchSelectContent>> content;
  std::vector<std::pair<std::string, std::string>> chosen;
  // Declared last and so destroyed first, while the members that its render closure reaches
  // through `this` still exist. That captured `this` is also why a PickerWindow must stay where it
  // was built.
  std::unique_ptr<OverlayWindow> w;

  PickerWindow() {
    // The closure uses the `app` it is handed and never `w`, which is still null while the
    // OverlayWindow is being constructed.
    w = std::make_unique<OverlayWindow>(
        [this](dore::Window&, dore::App& app) {
          if (!list) {
            list = dore::new_vec_entity<ProviderModel>(app);
            for (ProviderModel& m : sample_models()) dore::vec_push(app, *list, std::move(m));
          }
          // A copy, which the content callback below captures by value: the popup opens after this
          // render has returned, when a pointer to this local would dangle.
          ProviderModel current = list->read(app).items.front().read(app);
          return dore::into_any_element(
              vantrel_ui::search_select::search_select_popover_root()
                  .trigger(provider_model_select_trigger(vantrel_ui::select::SelectTrigger::create(), 8, &current))
                  .content(
                      [this, current](dore::Window&, dore::App& app) {
                        // Stored on the fixture before it is returned, so state() and rows() look
                        // at the popup that was opened last.
                        content = ProviderModelSelectContent::create(
                            ProviderModelPicker::of(&current, *list,
                                                    [this](const vara::SharedString& provider,
                                                           const vara::SharedString& model, dore::Window&, dore::App&) {
                                                      chosen.emplace_back(provider.view(), model.view());
                                                    }),
                            app);
                        return std::optional(*content);
                      },
                      &vantrel_ui::search_select::search_select_view));
        },
        dore::Size<dore::Pixels>{dore::px(600), dore::px(500)});
    w->app->set_asset_source(std::make_shared<dore::EmbeddedAssets>(ai_icons::ai_icon_assets()));
    // Draws again now that the icons can be loaded; icons() and toggles() find their targets by
    // the icon sprites in the scene.
    w->redraw();
  }

  void open() { w->click(20, 12); }
  // Dereferences `content`, so it needs an earlier open().
  vantrel_ui::select::SelectContentState& state() { return *content->read(*w->app).select_state(); }
  // The model ids of the rows, in order, read through their selection handlers.
  Ids rows() {
    Ids ids;
    // The handlers report into `chosen` like a real choice. Entries from this index on belong to
    // this call and are cut off again below, which leaves `chosen` with the clicks of the test
    // alone.
    std::size_t before = chosen.size();
    std::vector<SelectItem> items;
    // The items are copied out first, so no handler runs while the content's state is being
    // iterated. Entries of another type are skipped, which is why a list holding just the
    // empty-list entry gives {}.
    for (const auto& entry : state().items) {
      if (const auto* item = std::get_if<SelectItem>(&entry)) items.push_back(*item);
    }
    w->in_window([&](dore::Window& window, dore::App& app) {
      // Calls the handler directly instead of clicking, so a disabled row such as kling is
      // reported too.
      for (const SelectItem& item : items) (*item.item.on_click)(window, app);
    });
    for (std::size_t n = before; n < chosen.size(); ++n) ids.push_back(chosen[n].second);
    chosen.resize(before);
    return ids;
  }
  // The 16 px icons drawn, top to bottom and left to right.
  std::vector<dore::DeviceBounds> icons() {
    std::vector<dore::DeviceBounds> found;
    for (const dore::MonochromeSprite& s : w->scene().monochrome_sprites()) {
      if (s.bounds.size.width.value == 16 && s.bounds.size.height.value == 16) found.push_back(s.bounds);
    }
    // Sorted by y, then x, so the result doesn't depend on the order in which the scene holds its
    // sprites.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return std::pair(a.origin.y.value, a.origin.x.value) < std::pair(b.origin.y.value, b.origin.x.value);
    });
    return found;
  }
  // Clicks the centre of `b`.
  void click(const dore::DeviceBounds& b) {
    w->click(b.origin.x.value + b.size.width.value / 2, b.origin.y.value + b.size.height.value / 2);
  }
  // The Text, Image and Video toggles: the three icons of the search row, right of the field.
  std::vector<dore::DeviceBounds> toggles() {
    std::vector<dore::DeviceBounds> all = icons();
    std::erase_if(all, [](const auto& b) { return b.origin.y.value < 30; });  // the trigger's logo
    // The search row lies above the list, so its icons come first in the sorted order. The min
    // keeps resize from padding a shorter list with default bounds; the test's size check then
    // sees the real count.
    all.resize(std::min<std::size_t>(all.size(), 3));
    return all;
  }
};

TEST(ProviderModelPicker, TheFirstOpeningListsEveryModelWithTheCurrentOneSelected) {
  PickerWindow p;
  p.open();
  ASSERT_TRUE(p.content);
  EXPECT_EQ(p.rows(), (Ids{"gpt-4o", "dall-e-3", "llama3", "kling", "gemini", "tts-1"}));
  EXPECT_EQ(p.state().selected_ix, 0u);
  EXPECT_EQ(p.content->read(*p.w->app).search_state()->placeholder, dore::SharedString("Search models…"));
  std::vector<bool> disabled, with_tooltip;
  for (const auto& entry : p.state().items) {
    const SelectItem& item = std::get<SelectItem>(entry);
    disabled.push_back(item.item.disabled);
    // The element is tested first, as a row without one has nothing to build and counts as having
    // no tooltip.
    with_tooltip.push_back(item.item.element && item.item.build_element().interactivity.tooltip_builder.has_value());
  }
  EXPECT_EQ(disabled, (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(with_tooltip, (std::vector<bool>{true, false, false, false, false, false}));
}

TEST(ProviderModelPicker, SearchNarrowsRanksAndEmptiesTheList) {
  PickerWindow p;
  p.open();
  struct Case {
    const char* text;
    Ids rows;
  } cases[] = {
      {"gpt", {"gpt-4o"}},
      {"GPT", {}},  // upper case matches only upper case
      {"xyz", {}},
      {"ol ll", {"llama3"}},  // across the provider's and the model's name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t length = p.content->read(*p.w->app).search_state()->reported_text.size();
    // The range covers the text of the previous case, so each case replaces it instead of
    // appending: after "gpt" the length is 3 and "GPT" goes over 0 to 3. The texts are ASCII, so
    // their size equals their UTF-16 length.
    vantrel_ui::test::type_text(*p.w, c.text, dore::Utf16Range{0, length});
    EXPECT_EQ(p.rows(), c.rows);
    if (c.rows.empty()) {
      ASSERT_EQ(p.state().items.size(), 1u) << "the one empty-list entry";
      EXPECT_FALSE(p.state().selected_ix);
    }
  }
  // Five is the length of the last case, "ol ll".
  vantrel_ui::test::type_text(*p.w, "", dore::Utf16Range{0, 5});
  EXPECT_EQ(p.rows().size(), 6u) << "clearing the text brings every model back";
  EXPECT_EQ(p.state().selected_ix, 0u);
}

// A click on a toggle narrows the list and redraws it in the same frame; several toggles add up,
// a model without outputs counts as text, audio passes none, and switching all off restores all.
TEST(ProviderModelPicker, KindTogglesNarrowAndRedrawAtOnce) {
  PickerWindow p;
  p.open();
  std::vector<dore::DeviceBounds> toggles = p.toggles();
  ASSERT_EQ(toggles.size(), 3u);
  std::size_t icons_before = p.icons().size();
  p.click(toggles[1]);  // Image models
  EXPECT_EQ(p.rows(), (Ids{"dall-e-3", "gemini"}));
  EXPECT_LT(p.icons().size(), icons_before) << "the narrowed list is drawn at once";
  // Text joins Image, which stays on: gpt-4o and llama3 come back, and gemini, which passes both,
  // is listed once and in its list position.
  p.click(toggles[0]);  // Text models
  EXPECT_EQ(p.rows(), (Ids{"gpt-4o", "dall-e-3", "llama3", "gemini"}));
  p.click(toggles[2]);  // Video models
  // All three on is not the same as all off: tts-1 has audio output alone and stays out, leaving
  // five of the six.
  EXPECT_EQ(p.rows(), (Ids{"gpt-4o", "dall-e-3", "llama3", "kling", "gemini"}));
  for (std::size_t n : {0, 1, 2}) p.click(p.toggles()[n]);  // the panel narrows with its rows
  EXPECT_EQ(p.rows().size(), 6u);
  EXPECT_EQ(p.icons().size(), icons_before);
}

TEST(ProviderModelPicker, ChoosingAnEntryCallsBackOnceAndReopeningStartsAfresh) {
  PickerWindow p;
  p.open();
  vantrel_ui::test::type_text(*p.w, "llama");
  std::vector<dore::DeviceBounds> icons = p.icons();
  ASSERT_FALSE(icons.empty());
  p.click(icons.back());  // an icon of the one row left
  // The first value is the provider's id, taken from its kind, not the display name "Ollama".
  EXPECT_EQ(p.chosen, (std::vector<std::pair<std::string, std::string>>{{"ollama", "llama3"}}));
  // A further frame has to run before the layer count shows that the popup is gone.
  p.w->frame();
  EXPECT_EQ(p.w->layer_count(), 0u) << "the popup closed";

  p.open();
  EXPECT_EQ(p.rows().size(), 6u);
  EXPECT_EQ(p.content->read(*p.w->app).search_state()->reported_text, "");
}

TEST(ProviderModelSelectTrigger, APillWithTheCurrentModelOrNothingOfItsOwn) {
  ProviderModel current = sample_models()[2];
  // The vector's type is spelled out because &current and nullptr have no common type to deduce
  // from.
  for (const ProviderModel* model : std::vector<const ProviderModel*>{&current, nullptr}) {
    vantrel_ui::select::SelectTrigger trigger =
        provider_model_select_trigger(vantrel_ui::select::SelectTrigger::create(), 8, model);
    headless::button::Button& record = trigger.record();
    EXPECT_EQ(record.settings.radius, theme::Radius::of(theme::RadiusKind::Full));
    EXPECT_EQ(record.settings.color_variant, theme::ColorVariant::Primary);
    EXPECT_EQ(record.settings.variant, headless::button::ButtonVariant::Soft);
    EXPECT_TRUE(record.inner().interactivity.tooltip_builder.has_value()) << "\"Select model\" either way";
    EXPECT_EQ(record.inner().style().min_size.width, dore::Length::rems(12));
    ASSERT_EQ(record.children.size(), model ? 1u : 0u);
    if (model) {
      auto* content = record.children[0].downcast<dore::Div>();
      ASSERT_NE(content, nullptr);
      EXPECT_EQ(content->children.size(), 2u) << "the logo and the name";
      // The 8 passed as `gap` above must arrive as the space between logo and name.
      EXPECT_EQ(content->style().gap.width, dore::RelativeLength::pixels(8));
    }
  }
}

}  // namespace
}  // namespace ai_ui
