// The search field of a search popup: the unstyled single-line field of size 1 with the popup's
// focus handle (so it takes the keyboard as the popup opens), reporting every change of its text.
#pragma once

#include <functional>
#include <optional>

#include "dore/app/context.h"
#include "dore/focus/focus_handle.h"
#include "headless/text_field/text_field.h"

namespace vantrel_ui::search_select {

using TextChanged = std::function<void(const dore::SharedString& text, dore::App& app)>;

// `on_change` runs after each edit and once at the field's first paint, with its whole text.
headless::text_field::TextField search_text_field(std::optional<dore::SharedString> placeholder,
                                                  dore::FocusHandle focus, TextChanged on_change);

}  // namespace vantrel_ui::search_select
