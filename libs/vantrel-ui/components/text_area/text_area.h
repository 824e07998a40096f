// TextArea: the application's multi-line input. It carries the unstyled area's settings and,
// each time it is laid out, gives them to the Velmor UI area while the Theme's variant is Velmor
// UI and to the Brennet area otherwise; the text stays in the input's renderer across a switch.
#pragma once

#include <string_view>
#include <utility>

#include "dore/app/context.h"
#include "headless/components/xhelper/record_component.h"
#include "headless/text_area/text_area.h"

namespace vantrel_ui::text_area {

class TextArea : public headless::RecordComponent<TextArea, headless::text_area::TextArea> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::text_area::text_area::TextArea";
  using RecordComponent::RecordComponent;

  // The unstyled area and its settings, for the caller to fill.
  headless::text_area::TextArea& area() { return record(); }
  headless::text_input::TextInput& input() { return record().input(); }

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace vantrel_ui::text_area
