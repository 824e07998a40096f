/*
 * Checks the drawer, dialog and popover helpers at two levels. The section tests build a theme by
 * hand and compare the returned styles with pixel values or with the theme's own colours. The
 * wrapper tests open a real overlay by clicking its trigger, switch the variant while it is open,
 * and close it through the backdrop. Their content callbacks store the shared state in a local of
 * the test, which lets the test compare the same state before and after the switch.
 */
#include <gtest/gtest.h>

#include "brennet/components/section/section_styles.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/dialog/dialog_content.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/components/popover/popover_sections.h"
#include "vantrel-ui/test_support/typing.h"

namespace vantrel_ui {
namespace {

using headless::test::OverlayWindow;

// A theme of its own for each call, apart from any window, so a test can hold several variants and
// modes side by side.
theme::Theme theme_of(theme::ThemeVariant variant, theme::ThemeMode mode = theme::ThemeMode::Light) {
  theme::Theme t = theme::Theme::build(theme::ThemeSettings{});
  t.set_mode(mode);
  t.set_variant(variant);
  return t;
}

dore::Hsla gray12(const theme::Theme& t) { return t.palette.gray_scale().steps.step(12); }
dore::Hsla muted12(const theme::Theme& t) { return t.color_theme().muted_scale.solid.step(12); }
dore::RelativeLength px(float v) { return dore::RelativeLength::pixels(v); }

// Both variants run through one table, so a padding that differed between the sets would fail for
// one of them.
TEST(DrawerSections, PaddingFollowsTheSizeInBothSets) {
  for (theme::ThemeVariant variant : {theme::ThemeVariant::Brennet, theme::ThemeVariant::VelmorUI}) {
    theme::Theme t = theme_of(variant);
    struct Case {
      // Sizes 0, 2 and 4 stand for the range. The columns do not grow alike: from size 2 to 4 the
      // title padding and the field's sides go from 24 to 32, while the field's bottom and the
      // actions stay at 24.
      std::uint8_t size;
      float top, entry_side, entry_bottom, actions, content;
    } cases[] = {{0, 16, 16, 16, 16, 4}, {2, 24, 24, 24, 24, 8}, {4, 32, 32, 24, 24, 8}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "size " << int(c.size) << " variant " << int(variant));
      dore::StyleRefinement top = drawer::drawer_top_section_style({}, c.size, t);
      EXPECT_EQ(top.padding.top, px(c.top));
      EXPECT_EQ(top.padding.left, px(c.top));
      EXPECT_EQ(top.justify_content, dore::AlignContent::SpaceBetween);
      EXPECT_EQ(top.align_items, dore::AlignItems::Center);
      dore::StyleRefinement entry = drawer::drawer_form_entry_style({}, c.size, t);
      EXPECT_EQ(entry.padding.left, px(c.entry_side));
      EXPECT_EQ(entry.padding.bottom, px(c.entry_bottom));
      // The top padding must be unset, which is not the same as 0: an unset value leaves the
      // style's field open.
      EXPECT_FALSE(entry.padding.top);
      EXPECT_EQ(entry.flex_direction, dore::FlexDirection::Column);
      dore::StyleRefinement actions = drawer::drawer_actions_section_style({}, c.size, t);
      EXPECT_EQ(actions.padding.bottom, px(c.actions));
      EXPECT_FALSE(actions.padding.top);
      EXPECT_EQ(actions.justify_content, dore::AlignContent::End);
      dore::StyleRefinement content = drawer::drawer_content_section_style({}, c.size, t);
      EXPECT_EQ(content.padding.top, px(c.content));
      EXPECT_EQ(content.padding.bottom, px(c.content));
      EXPECT_FALSE(content.padding.left) << "never side padding";
      EXPECT_FALSE(content.padding.right);
    }
  }
}

TEST(DrawerSections, TheTitleTakesTheColourOfTheSet) {
  theme::Theme brennet = theme_of(theme::ThemeVariant::Brennet);
  // Comparing the whole style shows that the Brennet title row is passed through with nothing
  // added.
  EXPECT_EQ(drawer::drawer_top_section_style({}, 2, brennet),
            brennet::section::drawer_top_section_style({}, 2, brennet));
  // The muted colour depends on the mode, so both modes are tried; the sizes and the weight must
  // be the same in each.
  for (theme::ThemeMode mode : {theme::ThemeMode::Light, theme::ThemeMode::Dark}) {
    theme::Theme velmor = theme_of(theme::ThemeVariant::VelmorUI, mode);
    dore::StyleRefinement top = drawer::drawer_top_section_style({}, 2, velmor);
    EXPECT_EQ(top.text.color, muted12(velmor));
    EXPECT_EQ(top.text.font_size, dore::FixedLength::pixels(20));
    EXPECT_EQ(top.text.line_height, dore::RelativeLength::pixels(28));
    EXPECT_EQ(top.text.font_weight, dore::FontWeight::bold());
  }
}

TEST(DialogSections, RowsTakeTheSetsLookWhenTheyAreBuilt) {
  struct Case {
    theme::ThemeVariant variant;
    theme::ThemeMode mode;
  } cases[] = {{theme::ThemeVariant::Brennet, theme::ThemeMode::Light},
               {theme::ThemeVariant::VelmorUI, theme::ThemeMode::Light},
               {theme::ThemeVariant::VelmorUI, theme::ThemeMode::Dark}};
  for (const Case& c : cases) {
    theme::Theme t = theme_of(c.variant, c.mode);
    // The expected colour is taken from the same theme the rows are built with, from the scale
    // that belongs to the variant.
    dore::Hsla text = c.variant == theme::ThemeVariant::VelmorUI ? muted12(t) : gray12(t);
    dore::Div before = dore::div();
    before.style().margin.bottom = dore::Length::pixels(99);
    // The top margin is set to an odd 3 to show that `dialog_section` leaves it alone while it
    // turns the bottom 99 into 16.
    before.style().margin.top = dore::Length::pixels(3);
    dore::Div row = dialog::dialog_section(std::move(before), t);
    EXPECT_EQ(row.style().margin.bottom, dore::Length::pixels(16)) << "a margin set before is replaced";
    EXPECT_EQ(row.style().margin.top, dore::Length::pixels(3));
    EXPECT_EQ(row.style().text.font_size, dore::FixedLength::pixels(14));
    EXPECT_EQ(row.style().text.line_height, dore::RelativeLength::pixels(20));
    EXPECT_EQ(row.style().text.color, text);
    dore::Div title = dialog::dialog_top_section(dore::div(), t);
    EXPECT_EQ(title.style().margin.bottom, dore::Length::pixels(12));
    EXPECT_EQ(title.style().text.font_size, dore::FixedLength::pixels(20));
    EXPECT_EQ(title.style().text.font_weight, dore::FontWeight::bold());
    EXPECT_EQ(title.style().text.color, text);
  }
  // Guards the cases above: if both modes had the same muted colour, the dark case would prove
  // nothing beyond the light one.
  EXPECT_NE(muted12(theme_of(theme::ThemeVariant::VelmorUI, theme::ThemeMode::Dark)),
            muted12(theme_of(theme::ThemeVariant::VelmorUI, theme::ThemeMode::Light)));
}

// Builds the header row by calling the state's builder directly and reads the colour from its
// style, so no drawn text has to be searched. `state.header` must be set, since it is dereferenced
// unchecked.
dore::Hsla title_colour(OverlayWindow& w, const headless::drawer::DrawerContentState& state) {
  std::optional<dore::Hsla> colour;
  w.in_window([&](dore::Window& window, dore::App& app) {
    dore::AnyElement row = (*state.header)(state, window, app);
    const auto* div = row.downcast<dore::Div>();
    // A failed ASSERT leaves just this lambda. `colour` then stays empty and the function returns
    // a default colour, with the failure already recorded.
    ASSERT_NE(div, nullptr);
    EXPECT_EQ(div->children.size(), 2u) << "the title and the x button";
    // The downcast gives a pointer to const, while `style()` is called on a mutable Div; the style
    // is read here and not changed.
    colour = const_cast<dore::Div*>(div)->style().text.color;
  });
  return colour.value_or(dore::Hsla{});
}

// A drawer open while the set changes stays open with its header and size; only the title
// colour of a by-set title row changes, and the thread row keeps the Brennet colour.
TEST(DrawerWrapper, AnOpenDrawerKeepsItsStateAcrossASwitch) {
  // Filled by the content callback, which captures them by reference, so both are empty until the
  // drawer is opened.
  std::shared_ptr<drawer::DrawerContentState> state;
  std::shared_ptr<headless::drawer::DrawerContentState::Builder const> thread_row;
  OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(
        drawer::drawer_popover_root()
            .trigger(button::Button::create().label(dore::SharedString("Edit")))
            .content(
                [&](dore::Window&, dore::App& app) {
                  state = drawer::drawer_content_state();
                  state->size = 2;
                  // The content comes before the header because the title row needs the popover
                  // state that belongs to this content.
                  dore::Entity<drawer::DrawerContent> content = drawer::create_drawer_content(state, app);
                  auto popover = content.read(app).popover_content_state();
                  state->header = popover::titled_top_section(dore::SharedString("Message"), popover);
                  // This row is kept aside and not shown in the drawer; it is built here because
                  // it takes the same popover state.
                  thread_row = popover::titled_top_section(dore::SharedString("Thread"), popover,
                                                           popover::TitleStyle::AlwaysBrennet);
                  return std::optional(content);
                },
                &drawer::drawer_view));
  });
  // The trigger is the window's root element, so a click near the top left corner lands on it and
  // opens the drawer.
  w.click(10, 10);
  ASSERT_TRUE(state);
  ASSERT_EQ(w.layer_count(), 1u);
  const theme::Theme& t = theme::Theme::global(*w.app);
  // The window starts in the Brennet set, which makes the switch below a real change.
  EXPECT_EQ(title_colour(w, *state), gray12(t));
  test::set_variant(w, 1);
  EXPECT_EQ(w.layer_count(), 1u);
  EXPECT_EQ(state->size, 2);
  // The header was built once, before the switch. A new colour from the same builder shows that it
  // reads the theme on each call.
  EXPECT_EQ(title_colour(w, *state), muted12(theme::Theme::global(*w.app)));
  // A copy takes the other header, so the open drawer's own state is not altered.
  headless::drawer::DrawerContentState thread = *state;
  thread.header = thread_row;
  EXPECT_EQ(title_colour(w, thread), gray12(theme::Theme::global(*w.app)));
  w.click(5, 295);  // the backdrop
  // The layers are counted after the test clock has moved 400 ms in two steps, which gives a
  // closing that runs over several frames time to end.
  w.advance(std::chrono::milliseconds(200));
  w.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(w.layer_count(), 0u);
}

TEST(DialogWrapper, AnOpenDialogKeepsItsBodyAcrossASwitch) {
  std::shared_ptr<dialog::DialogContentState> state;
  // Counts how often the body is built, which is how the test sees that a switch draws it again.
  int bodies = 0;
  OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(dialog::dialog_popover_root()
                                      .trigger(button::Button::create().label(dore::SharedString("Delete")))
                                      .content(
                                          [&](dore::Window&, dore::App& app) {
                                            state = dialog::dialog_content_state();
                                            state->width = dore::RelativeLength::pixels(400);
                                            // The body is a callable and not a finished element,
                                            // so `dialog_section` runs again with the current
                                            // theme at each draw.
                                            state->body = std::make_shared<const dialog::DialogContentState::Body>(
                                                [&bodies](dore::Window&, dore::App& app) {
                                                  ++bodies;
                                                  return dore::into_any_element(
                                                      dialog::dialog_section(dore::div(), theme::Theme::global(app))
                                                          .child(dore::SharedString("Sure?")));
                                                });
                                            return std::optional(dialog::create_dialog_content(state, app));
                                          },
                                          &dialog::dialog_view));
  });
  w.click(10, 10);
  ASSERT_EQ(w.layer_count(), 1u);
  // The count so far is remembered because opening may take more than one draw; after the switch
  // it just has to be higher.
  int shown = bodies;
  EXPECT_GT(shown, 0);
  test::set_variant(w, 1);
  EXPECT_EQ(w.layer_count(), 1u);
  EXPECT_GT(bodies, shown) << "the same body, drawn again by the other set";
  EXPECT_EQ(state->width, dore::RelativeLength::pixels(400));
  w.click(5, 295);  // the backdrop
  w.advance(std::chrono::milliseconds(200));
  w.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(w.layer_count(), 0u);
}

TEST(PopoverSections, TheSmallHelpers) {
  theme::Theme t = theme_of(theme::ThemeVariant::Brennet);
  dore::StyleRefinement given;
  // Bottom padding is set beforehand because the helper must leave it at 7 while it fills in the
  // left side with 12.
  given.padding.bottom = px(7);
  dore::StyleRefinement top = popover::popover_top_section_style(given, t);
  EXPECT_EQ(top.padding.bottom, px(7)) << "keeps its own bottom padding";
  EXPECT_EQ(top.padding.left, px(12));
  EXPECT_EQ(top.border_widths.bottom, dore::FixedLength::pixels(1));
  EXPECT_EQ(top.border_color, t.border_color());
  theme::Theme dark = theme_of(theme::ThemeVariant::VelmorUI, theme::ThemeMode::Dark);
  EXPECT_EQ(popover::popover_top_section_style(given, dark).border_color, dark.border_color());
  // The two border colours have to differ, or the checks above would also pass for a helper that
  // ignored its theme.
  EXPECT_NE(dark.border_color(), t.border_color());

  EXPECT_EQ(popover::fully_rounded({}).corner_radii.bottom_left, dore::FixedLength::pixels(9999));
  EXPECT_EQ(popover::justify_start({}).justify_content, dore::AlignContent::Start);
  // Zero has a wording of its own without a number, one takes the singular, and 12 stands for the
  // plural.
  EXPECT_EQ(popover::bookmarks_tooltip_text(0), "No bookmarked messages");
  EXPECT_EQ(popover::bookmarks_tooltip_text(1), "1 bookmarked message");
  EXPECT_EQ(popover::bookmarks_tooltip_text(12), "12 bookmarked messages");
}

}  // namespace
}  // namespace vantrel_ui
