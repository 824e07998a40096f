/*
 * Keeps what one rich text must remember between frames and hands out its element when a frame is
 * rendered. Source and markup are replaced as a pair, and set_markdown joins the same path after
 * parsing. The reading accessors return references into the stored values and panic when a value
 * is absent, so the matching has_ method has to be asked first. Rendering uses up the builder it
 * was given, so each frame needs a new one.
 */
#include "headless/components/rich_text/xrenderer/rich_text_renderer.h"

#include "dore/element/empty.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "vara/panic/panic.h"

namespace headless::rich_text {
namespace {

template <typename T>
const T& present(const std::optional<T>& value) {
  if (!value) vara::panic("Defaultable option value must be present");
  return *value;
}

}  // namespace

dore::Entity<RichTextRenderer> RichTextRenderer::create(dore::App& app) {
  return app.new_entity<RichTextRenderer>(RichTextRenderer{});
}

void RichTextRenderer::set_content(SharedString text, RichTextMarkups markups) {
  text_ = std::move(text);
  markups_ = std::make_shared<const RichTextMarkups>(std::move(markups));
}

void RichTextRenderer::set_content(SharedString text, std::shared_ptr<const RichTextMarkups> markups) {
  text_ = std::move(text);
  markups_ = std::move(markups);
}

void RichTextRenderer::set_markdown(SharedString markdown) {
  // Parsing must come before the move below, because the view reads the string that set_content
  // then takes over.
  RichTextMarkups markups = markdown_to_rich_text(markdown.view());
  set_content(std::move(markdown), std::move(markups));
}

const SharedString& RichTextRenderer::text() const { return present(text_); }

const std::shared_ptr<const RichTextMarkups>& RichTextRenderer::markups() const {
  // Absence is a null pointer here, not an empty optional, so present() does not fit. Passing a
  // null shared pointer to set_content therefore brings this panic back.
  if (!markups_) vara::panic("Defaultable option value must be present");
  return markups_;
}

const dore::FocusHandle& RichTextRenderer::focus_handle() const { return present(focus_handle_); }

text::TextSelection& RichTextRenderer::text_selection() {
  if (!text_selection_) vara::panic("Defaultable option value must be present");
  return *text_selection_;
}

const text::TextSelection& RichTextRenderer::text_selection() const { return present(text_selection_); }

const std::shared_ptr<KeptSpanTexts>& RichTextRenderer::kept_span_texts() {
  // Created on first use, so callers never see null and later calls return the same object.
  if (!kept_span_texts_) kept_span_texts_ = std::make_shared<KeptSpanTexts>();
  return kept_span_texts_;
}

dore::AnyElement RichTextRenderer::render(dore::Window& window, dore::Context<RichTextRenderer>& cx) {
  PendingBuilder builder = std::move(pending_builder_);
  // Cleared explicitly, so that a second render without a new builder gives the empty element
  // instead of running a used one.
  pending_builder_ = nullptr;
  if (!builder) return dore::into_any_element(dore::Empty{});
  return builder(window, cx.app());
}

}  // namespace headless::rich_text
