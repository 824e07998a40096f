// The Velmor UI rich text: the unstyled rich text of Velmor UI blocks, completed with the Velmor UI
// builders when it lays out. The root is always the Velmor UI root; every other builder the caller
// left empty gets the Velmor UI one where there is one. Document, selection and copying are the
// unstyled rich text's.
//
//   velmor_ui::rich_text::RichText text;
//   text.inner.element_id = dore::ElementId::integer(message_id);
//   text.inner.content = headless::rich_text::markdown_content(markdown);
//   row.child(std::move(text));
#pragma once

#include <string_view>

#include "headless/components/rich_text/rich_text.h"
#include "headless/components/xhelper/component.h"
#include "velmor-ui/components/rich_text/rich_text_builders.h"

namespace velmor_ui::rich_text {

class RichText : public headless::Component<RichText> {
 public:
  static constexpr std::string_view kTypeName = "velmor_ui::components::rich_text::rich_text::rich_text::RichText";

  headless::rich_text::RichText<RichTextComponent> inner;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace velmor_ui::rich_text
