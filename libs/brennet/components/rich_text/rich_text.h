// The Brennet rich text: the unstyled rich text of Brennet blocks, completed with the Brennet
// builders when it lays out. The root is always the Brennet root; every other builder the caller
// left empty gets the Brennet one where there is one. Document, selection and copying are the
// unstyled rich text's.
//
//   brennet::rich_text::RichText text;
//   text.inner.element_id = dore::ElementId::integer(message_id);
//   text.inner.content = headless::rich_text::markdown_content(markdown);
//   row.child(std::move(text));
#pragma once

#include <string_view>

#include "brennet/components/rich_text/rich_text_builders.h"
#include "headless/components/rich_text/rich_text.h"
#include "headless/components/xhelper/component.h"

namespace brennet::rich_text {

class RichText : public headless::Component<RichText> {
 public:
  static constexpr std::string_view kTypeName = "brennet::components::rich_text::rich_text::rich_text::RichText";

  headless::rich_text::RichText<RichTextComponent> inner;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace brennet::rich_text
