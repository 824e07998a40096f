/*
 * Hands the recorded settings to one of two styled areas, picked from the global Theme at each
 * render; the record is moved out, so one TextArea object serves a single render.
 */
#include "vantrel-ui/components/text_area/text_area.h"

#include "brennet/components/text_area/text_area.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/text_area/text_area.h"

namespace vantrel_ui::text_area {

dore::AnyElement TextArea::render(dore::Window&, dore::App& app) {
  headless::text_area::TextArea taken = take_record();
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return dore::into_any_element(velmor_ui::text_area::TextArea(std::move(taken)));
  }
  return dore::into_any_element(brennet::text_area::TextArea(std::move(taken)));
}

}  // namespace vantrel_ui::text_area
