/*
 * Checks the text field, text area and slider wrappers in a test window: which set's element a
 * render yields, what becomes of typed text when the variant changes, the form width limit, and
 * the values the builders record. Tests that look at an input from within register Renderers on
 * the window's app before the field under test is drawn, then read text or laid-out size from the
 * entities it collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brennet/components/slider/slider.h"
#include "brennet/components/text_area/text_area.h"
#include "brennet/components/text_field/text_field.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/components/slider/slider.h"
#include "vantrel-ui/components/text_area/text_area.h"
#include "vantrel-ui/components/text_field/text_field.h"
#include "vantrel-ui/test_support/typing.h"
#include "velmor-ui/components/slider/slider.h"
#include "velmor-ui/components/text_area/text_area.h"
#include "velmor-ui/components/text_field/text_field.h"

namespace vantrel_ui {
namespace {

using headless::test::OverlayWindow;
using headless::text_input::TextInputRenderer;

dore::Div column(float width) {
  dore::Div d = dore::div();
  d.style().size.width = dore::Length::pixels(width);
  return d;
}

struct Form {
  dore::SharedString name;
};

// Every text input renderer the window makes.
struct Renderers {
  std::vector<dore::Entity<TextInputRenderer>> made;
  dore::Subscription created;
  // The observer holds `this`, so the object must stay where it was built, and it hears only of
  // renderers made after this point.
  explicit Renderers(dore::App& app)
      : created(app.observe_new<TextInputRenderer>([this](dore::Entity<TextInputRenderer> e,
                                                          std::optional<dore::AnyWindowHandle>,
                                                          dore::App&) { made.push_back(e); })) {}
};

TEST(TextInputWrappers, EachSetDrawsItsOwnInput) {
  // Of the values tried, 1 alone selects Velmor UI; 0, 2 and 255 must all fall to the Brennet set,
  // so an unusual stored value still draws something.
  struct Case {
    std::uint8_t variant;
    bool velmor;
  } cases[] = {{0, false}, {1, true}, {2, false}, {255, false}};
  OverlayWindow w([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << int(c.variant));
    text_field::TextField f = text_field::TextField::create();
    text_area::TextArea a(headless::text_area::TextArea::make());
    slider::Slider s = slider::Slider::create();
    // The wrappers already exist when the variant changes, which shows that the set is chosen at
    // render and not at construction.
    w.app->global_mut<theme::Theme>().variant = static_cast<theme::ThemeVariant>(c.variant);
    w.in_window([&](dore::Window& window, dore::App& app) {
      dore::AnyElement drawn = f.render(window, app);
      // downcast gives null when the element is of another type, so each pair of checks proves
      // that one set was drawn and the other was not.
      EXPECT_EQ(drawn.downcast<velmor_ui::text_field::TextField>() != nullptr, c.velmor);
      EXPECT_EQ(drawn.downcast<brennet::text_field::TextField>() != nullptr, !c.velmor);
      drawn = a.render(window, app);
      EXPECT_EQ(drawn.downcast<velmor_ui::text_area::TextArea>() != nullptr, c.velmor);
      EXPECT_EQ(drawn.downcast<brennet::text_area::TextArea>() != nullptr, !c.velmor);
      drawn = s.render(window, app);
      EXPECT_EQ(drawn.downcast<velmor_ui::slider::Slider>() != nullptr, c.velmor);
      EXPECT_EQ(drawn.downcast<brennet::slider::Slider>() != nullptr, !c.velmor);
    });
  }
  // A render moves the record out of the wrapper, so asking for its input afterwards ends the
  // program instead of returning empty settings.
  text_field::TextField gone = text_field::TextField::create();
  w.in_window([&](dore::Window& window, dore::App& app) { (void)gone.render(window, app); });
  EXPECT_DEATH(gone.input(), "default option value must be present");
}

// The user types, the set changes under the field, the user types on: one renderer holds all of
// it, the form's state gets the whole text, and the field keeps the focus.
TEST(TextInputWrappers, TypedTextSurvivesASwitchOfTheSet) {
  for (std::uint8_t first : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "first set " << int(first));
    std::optional<dore::Entity<Form>> form;
    bool ready = false;  // drawn once the test hears of new renderers
    OverlayWindow w([&](dore::Window&, dore::App& app) {
      if (!ready) return dore::into_any_element(dore::div());
      // This function runs at every draw, so the form is made once and kept; a new entity per draw
      // would drop the text stored so far.
      if (!form) form = app.new_entity<Form>(Form{});
      return dore::into_any_element(column(300).child(
          text_field::TextField::create().on_change(text_field::store_text(form->downgrade(), &Form::name))));
    });
    // The observer needs the window's app and so comes after the window. Until `ready` is set the
    // window draws an empty div, so no renderer can be made unheard.
    Renderers renderers(*w.app);
    ready = true;
    test::set_variant(w, first);
    // The click lands inside the 300 pixel column and focuses the field. There is no second click
    // after the switch below, so " world" arrives only if the focus was kept.
    w.click(20, 10);
    test::type_text(w, "hello");
    EXPECT_EQ(form->read(*w.app).name.view(), "hello");
    test::set_variant(w, first == 0 ? 1 : 0);
    test::type_text(w, " world");
    EXPECT_EQ(form->read(*w.app).name.view(), "hello world");
    ASSERT_EQ(renderers.made.size(), 1u) << "the other set found the same renderer";
    EXPECT_EQ(renderers.made[0].read(*w.app).text().view(), "hello world");
  }
}

TEST(TextInputWrappers, AFormFieldIsNeverWiderThan32Rem) {
  OverlayWindow w(
      [](dore::Window&, dore::App&) {
        text_field::TextField field = text_field::TextField::create().form_width();
        // The field asks for the whole 900 pixel column, so only the limit can make it narrower:
        // with a rem of 16 pixels it would end at 512.
        field.input().div->style().size.width = dore::Length::fraction_of(1.0f);
        return dore::into_any_element(column(900).child(std::move(field)));
      },
      {dore::px(1000), dore::px(300)});
  Renderers renderers(*w.app);
  w.rebuild([](dore::Window&, dore::App&) {
    // The element id is the source location of create(), so this call makes a different field from
    // the one above, with a new renderer that the observer can hear of.
    text_field::TextField field = text_field::TextField::create().form_width();
    field.input().div->style().size.width = dore::Length::fraction_of(1.0f);
    return dore::into_any_element(column(900).child(std::move(field)));
  });
  w.redraw();
  ASSERT_EQ(renderers.made.size(), 1u);
  float rem = w.window->rem_size().value;
  EXPECT_FLOAT_EQ(renderers.made[0].read(*w.app).frame.reported_size.width.value, 32 * rem);
}

// Sets the font size and one unrelated value, so the test can see the first replaced and the
// second left alone.
dore::StyleRefinement big() {
  dore::StyleRefinement s;
  s.text.font_size = dore::FixedLength::pixels(30);
  s.margin.top = dore::Length::pixels(3);
  return s;
}

TEST(TextInputWrappers, SmallTextSetsOnlyTheFontSize) {
  dore::StyleRefinement s = text_field::small_text(big());
  EXPECT_EQ(s.text.font_size, dore::FixedLength::rems(0.875f));
  EXPECT_EQ(s.margin.top, dore::Length::pixels(3));
}

TEST(TextInputWrappers, ANewSliderShowsTheDefaults) {
  slider::Slider s = slider::Slider::create();
  const headless::slider::Slider& r = s.record();
  EXPECT_EQ(r.default_value, std::optional<float>(0.5f));
  EXPECT_EQ(r.min, 0.0f);
  EXPECT_EQ(r.max, 1.0f);
  EXPECT_FLOAT_EQ(r.step, 0.1f);
  EXPECT_FALSE(r.on_change);
  EXPECT_FALSE(r.renderer);
  // The default of 0.7 is kept as given although it is no multiple of the 0.5 step: the builders
  // record values and do not round them.
  slider::Slider set = slider::Slider::create().default_value(0.7f).range(0, 2).step(0.5f);
  EXPECT_EQ(set.record().default_value, std::optional<float>(0.7f));
  EXPECT_EQ(set.record().max, 2.0f);
  EXPECT_EQ(set.record().step, 0.5f);
}

}  // namespace
}  // namespace vantrel_ui
