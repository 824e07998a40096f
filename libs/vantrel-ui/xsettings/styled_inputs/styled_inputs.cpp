/*
 * Puts a headless input or markdown text into the wrapper of one of two styled sets, picked by a
 * single test of the global Theme. The headless part is moved in as the caller set it up, and the
 * result is an AnyElement either way, so callers do not depend on the set in use.
 */
#include "vantrel-ui/xsettings/styled_inputs/styled_inputs.h"

#include <utility>

#include "brennet/components/rich_text/rich_text.h"
#include "brennet/components/text_area/text_area.h"
#include "brennet/components/text_field/text_field.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/rich_text/rich_text.h"
#include "velmor-ui/components/text_area/text_area.h"
#include "velmor-ui/components/text_field/text_field.h"

namespace vantrel_ui::xsettings {

namespace {
// The choice is made here alone and asked for on every call, so the three functions cannot
// disagree under the same Theme.
bool velmor(dore::App& app) { return button::draws_velmor_ui(theme::Theme::global(app)); }
}  // namespace

dore::AnyElement styled_text_field(headless::text_field::TextField field, dore::App& app) {
  if (velmor(app)) return dore::into_any_element(velmor_ui::text_field::TextField(std::move(field)));
  return dore::into_any_element(brennet::text_field::TextField(std::move(field)));
}

dore::AnyElement styled_text_area(headless::text_area::TextArea area, dore::App& app) {
  if (velmor(app)) return dore::into_any_element(velmor_ui::text_area::TextArea(std::move(area)));
  return dore::into_any_element(brennet::text_area::TextArea(std::move(area)));
}

// Takes no headless element from the caller, unlike the two above: it fills in the id and content
// of the wrapper's inner element itself.
dore::AnyElement styled_markdown(dore::ElementId id, dore::SharedString markdown, dore::App& app) {
  if (velmor(app)) {
    // The two RichText types are distinct types with like-named fields, hence the same steps once
    // for each.
    velmor_ui::rich_text::RichText text;
    text.inner.element_id = std::move(id);
    text.inner.content = headless::rich_text::markdown_content(std::move(markdown));
    return dore::into_any_element(std::move(text));
  }
  brennet::rich_text::RichText text;
  text.inner.element_id = std::move(id);
  text.inner.content = headless::rich_text::markdown_content(std::move(markdown));
  return dore::into_any_element(std::move(text));
}

}  // namespace vantrel_ui::xsettings
