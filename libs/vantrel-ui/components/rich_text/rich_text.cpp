#include "vantrel-ui/components/rich_text/rich_text.h"

#include "brennet/components/rich_text/rich_text.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/rich_text/rich_text.h"

namespace vantrel_ui::rich_text {

namespace {

template <typename Inner>
void hand_over(RichText& from, dore::WeakEntity<headless::rich_text::RichTextRenderer> renderer, Inner& to) {
  to.element_id = std::move(from.element_id);
  to.renderer = std::move(renderer);
  to.content = std::move(from.content);
  to.selectable = from.selectable;
  to.root_style = std::move(from.root_style);
  to.link_handler = std::move(from.link_handler);
}

}  // namespace

dore::AnyElement RichText::render(dore::Window& window, dore::App& app) {
  dore::WeakEntity<headless::rich_text::RichTextRenderer> kept =
      renderer ? *renderer
               : headless::rich_text::element_renderer(
                     element_id ? *element_id : dore::ElementId::name(dore::SharedString::from_static(kTypeName)),
                     window, app)
                     .downgrade();
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    velmor_ui::rich_text::RichText text;
    hand_over(*this, std::move(kept), text.inner);
    return dore::into_any_element(std::move(text));
  }
  brennet::rich_text::RichText text;
  hand_over(*this, std::move(kept), text.inner);
  return dore::into_any_element(std::move(text));
}

}  // namespace vantrel_ui::rich_text
