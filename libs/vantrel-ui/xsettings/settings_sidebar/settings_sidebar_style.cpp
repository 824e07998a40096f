/*
 * Builds the sidebar's elements from plain data, which keeps this code free of the tab type. An
 * outer box holds a full-height column with the tab list and the version in it, and tab_button
 * turns each TabButton into a button whose click passes the App to the stored callback. Nothing is
 * kept between calls: the Theme is read on each one.
 */
#include "vantrel-ui/xsettings/settings_sidebar/settings_sidebar_style.h"

#include "dore/div/div.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/typography/truncate/truncate.h"

namespace vantrel_ui::xsettings::settings_sidebar {

namespace {

// Gaps take a RelativeLength while the Theme's spacing is in Pixels; the number stays the same and
// still means pixels.
dore::RelativeLength px(dore::Pixels p) { return dore::RelativeLength::pixels(p.value); }

dore::AnyElement tab_button(TabButton tab) {
  // The label has a div of its own, so that truncation applies to the text and not to the button
  // around it.
  dore::Div text = dore::div();
  text.style() = truncate(std::move(text.style()));
  // The label is only a view, so the element gets an owned copy, as does the id below. Two tabs
  // with equal labels would share an element id.
  text = std::move(text).child(dore::SharedString(std::string(tab.label)));
  button::Button b = button::Button::create()
                         .element_id(dore::ElementId::name(dore::SharedString(std::string(tab.label))))
                         .variant(button::ButtonVariant::from_byte(8))
                         .selected(tab.selected)
                         .child(std::move(text))
                         .on_click([on_click = std::move(tab.on_click)](const dore::ClickEvent&, dore::Window&,
                                                                        dore::App& app) { on_click(app); });
  // The button fills the row, and FlexStart then keeps its label at the start instead of the
  // middle.
  b.style().size.width = dore::Length::fraction_of(1.0f);
  b.style().justify_content = dore::AlignContent::FlexStart;
  return dore::into_any_element(std::move(b));
}

}  // namespace

dore::AnyElement sidebar_element(const vara::SharedString& version, std::vector<TabButton> tabs, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  dore::Div outer = dore::div().flex_col();
  // This refers into outer, so it may be used only until outer is moved from in the return.
  dore::StyleRefinement& style = outer.style();
  // With all three widths equal, flex layout can neither shrink nor stretch the column.
  style.size.width = style.min_size.width = style.max_size.width = dore::Length::pixels(kSidebarWidth);
  style.size.height = dore::Length::fraction_of(1.0f);
  style.padding.top = style.padding.bottom = style.padding.left = style.padding.right = dore::RelativeLength::rems(1);
  style.border_widths.right = dore::FixedLength::pixels(1);
  style.gap.width = style.gap.height = px(theme.spacing[1]);
  // The sizes, padding and border set so far are handed to the Theme, and what it returns replaces
  // the whole style.
  style = theme.sidebar_style(std::move(style));

  dore::Div list = dore::div().flex_col();
  list.style().gap.width = list.style().gap.height = dore::RelativeLength::rems(0.5f);
  // The list takes all the free height of the column below, which is what holds the version at the
  // foot when there are few tabs.
  list.style().flex_grow = 1.0f;
  for (TabButton& tab : tabs) list = std::move(list).child(tab_button(std::move(tab)));

  dore::Div footer = dore::div().flex();
  footer.style().justify_content = dore::AlignContent::Center;
  footer.style().text.color = theme.muted_scale().solid.step(6);
  footer = std::move(footer).child(version);

  dore::Div column = dore::div().flex_col();
  column.style().size.height = dore::Length::fraction_of(1.0f);
  column = std::move(column).child(std::move(list)).child(std::move(footer));
  return dore::into_any_element(std::move(outer).id("SettingsSidebar").child(std::move(column)));
}

}  // namespace vantrel_ui::xsettings::settings_sidebar
