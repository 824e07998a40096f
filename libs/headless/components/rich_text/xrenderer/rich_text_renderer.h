// RichTextRenderer: the entity behind every rich text (a chat message, a styled set's rich text).
// It keeps, between frames, the Markdown source with its markup, the selection, the focus handle,
// the selectable flag, the link pressed last, a pending autoscroll request and the long span texts
// of its last build (KeptSpanTexts). The rich-text element (rich_text.h) fills the focus handle,
// the selection and the flag on its first layout and hands the renderer, every frame, the builder
// of that frame's element.
//
// The owner of the text replaces source and markup together, whenever the Markdown changes:
//
//   app.update(renderer, [&](RichTextRenderer& r, auto& cx) { r.set_markdown(markdown); cx.notify(); });
//
// Reading a value the element has not set yet (the text, the markup, the focus handle, the
// selection) stops the program with "Defaultable option value must be present". Main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "dore/focus/focus_handle.h"
#include "dore/subscription/unique_function.h"
#include "headless/components/rich_text/rich_text_component/kept_span_texts.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"
#include "text/text_selection/text_selection.h"

namespace dore {
class Window;
}

namespace headless::rich_text {

class RichTextRenderer {
 public:
  using PendingBuilder = dore::UniqueFunction<dore::AnyElement(dore::Window&, dore::App&)>;

  // A renderer with nothing set.
  static dore::Entity<RichTextRenderer> create(dore::App& app);

  // ---- Content (the owner's) ----
  // The Markdown source and the markup that describes it, replacing both.
  void set_content(SharedString text, RichTextMarkups markups);
  // The same with markup that other renderers may share (it is never changed in place).
  void set_content(SharedString text, std::shared_ptr<const RichTextMarkups> markups);
  // The same from Markdown alone (markdown_to_rich_text).
  void set_markdown(SharedString markdown);
  bool has_text() const { return text_.has_value(); }
  bool has_markups() const { return markups_ != nullptr; }
  const SharedString& text() const;
  const std::shared_ptr<const RichTextMarkups>& markups() const;

  // ---- State the element sets once ----
  bool has_focus_handle() const { return focus_handle_.has_value(); }
  void set_focus_handle(dore::FocusHandle handle) { focus_handle_ = std::move(handle); }
  const dore::FocusHandle& focus_handle() const;
  bool has_text_selection() const { return text_selection_.has_value(); }
  void set_text_selection(text::TextSelection selection) { text_selection_ = std::move(selection); }
  text::TextSelection& text_selection();
  const text::TextSelection& text_selection() const;
  bool has_selectable() const { return selectable_.has_value(); }
  void set_selectable(bool selectable) { selectable_ = selectable; }
  // Selection by mouse is on only when the flag is present and true.
  bool is_selectable() const { return selectable_.value_or(false); }

  // ---- Mouse state ----
  // The link under the pointer at the last press of the primary button on the text.
  std::optional<SpanLink> pressed_link;
  // A rich-text offset to scroll into view at the next prepaint (set while a selection is dragged).
  std::optional<std::size_t> autoscroll_utf8_ix;

  // The long span texts of the element's last build, for its next one.
  const std::shared_ptr<KeptSpanTexts>& kept_span_texts();

  // ---- Rendering as a view ----
  void set_pending_builder(PendingBuilder builder) { pending_builder_ = std::move(builder); }
  // Takes the pending builder and builds this frame's element; an empty element without one.
  dore::AnyElement render(dore::Window& window, dore::Context<RichTextRenderer>& cx);

 private:
  std::optional<SharedString> text_;
  std::shared_ptr<const RichTextMarkups> markups_;
  std::optional<dore::FocusHandle> focus_handle_;
  std::optional<text::TextSelection> text_selection_;
  std::optional<bool> selectable_;
  PendingBuilder pending_builder_;
  std::shared_ptr<KeptSpanTexts> kept_span_texts_;
};

}  // namespace headless::rich_text
