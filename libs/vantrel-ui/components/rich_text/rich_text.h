// RichText: the application's rich text. It holds what both styled sets' rich texts take (id,
// renderer, content, selectability, root style, link handler) and, each time it is laid out, hands
// them to the Velmor UI rich text when the Theme's variant is Velmor UI and to the Brennet one
// otherwise, whose builders complete it.
//
// Document, selection and focus live in one renderer kept under the text's id in this element's
// scope (or the caller's own), so that a switch of the styled set keeps the text and its selection.
//
//   vantrel_ui::rich_text::RichText text;
//   text.element_id = dore::ElementId::integer(message_id);
//   text.content = headless::rich_text::markdown_content(markdown);
//   row = std::move(row).child(std::move(text));
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "dore/element/drawable.h"
#include "headless/components/rich_text/rich_text.h"
#include "headless/components/xhelper/component.h"

namespace vantrel_ui::rich_text {

class RichText : public headless::Component<RichText> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::rich_text::rich_text::rich_text::RichText";

  std::optional<dore::ElementId> element_id;
  std::optional<dore::WeakEntity<headless::rich_text::RichTextRenderer>> renderer;
  headless::rich_text::ContentSource content;
  std::optional<bool> selectable;
  std::function<dore::StyleRefinement(dore::StyleRefinement)> root_style;
  headless::rich_text::LinkHandler link_handler;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace vantrel_ui::rich_text
