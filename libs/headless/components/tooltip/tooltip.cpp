/*
 * Builds tooltips that show one text and draws the box around a tooltip's content. Both text
 * factories go through text_tooltip, which stores a closure in the new entity; render calls that
 * closure each time it draws, so the elements are built afresh and none is kept for a later frame.
 */
#include "headless/components/tooltip/tooltip.h"

#include "dore/div/div.h"
#include "dore/element/view.h"
#include "theme/theme/theme.h"

namespace headless::tooltip {

namespace {

dore::Entity<Tooltip> text_tooltip(dore::SharedString text, dore::App& app) {
  dore::Entity<Tooltip> tooltip = app.new_entity<Tooltip>(Tooltip{});
  tooltip.update(app, [&](Tooltip& t, dore::Context<Tooltip>&) {
    t.content = std::make_shared<const Tooltip::Content>([text = std::move(text)](dore::Window&, dore::App&) {
      std::vector<dore::AnyElement> elements;
      // The captured text is const inside this closure, so it is not moved out and the next render
      // still finds it.
      elements.push_back(dore::into_any_element(text));
      return elements;
    });
  });
  return tooltip;
}

}  // namespace

dore::Entity<Tooltip> Tooltip::with_static_text(std::string_view text, dore::App& app) {
  return text_tooltip(dore::SharedString::from_static(text), app);
}

dore::Entity<Tooltip> Tooltip::with_text(std::string text, dore::App& app) {
  return text_tooltip(dore::SharedString(text), app);
}

dore::AnyView Tooltip::view(const dore::Entity<Tooltip>& tooltip) { return dore::AnyView::from(tooltip); }

dore::AnyElement Tooltip::render(dore::Window& window, dore::Context<Tooltip>& cx) {
  dore::Div box = theme::Theme::global(cx.app()).style_tooltip(dore::div());
  if (content) box = std::move(box).extend_children((*content)(window, cx.app()));
  return dore::into_any_element(dore::div().child(std::move(box)));
}

}  // namespace headless::tooltip
