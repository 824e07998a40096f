// The settings forms' text inputs and rich text, drawn by the styled set the Theme names at
// layout (Velmor UI for its variant, Brennet for any other), so a switch of the set shows at the
// next frame.
#pragma once

#include "dore/element/any_element.h"
#include "headless/components/rich_text/rich_text.h"
#include "headless/text_area/text_area.h"
#include "headless/text_field/text_field.h"

namespace vantrel_ui::xsettings {

dore::AnyElement styled_text_field(headless::text_field::TextField field, dore::App& app);
dore::AnyElement styled_text_area(headless::text_area::TextArea area, dore::App& app);
// Markdown as rich text under `id`.
dore::AnyElement styled_markdown(dore::ElementId id, dore::SharedString markdown, dore::App& app);

}  // namespace vantrel_ui::xsettings
