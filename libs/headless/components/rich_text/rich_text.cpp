/*
 * Supplies the parts of a rich text that outlast a frame, out of the window's element state.
 * RichText::request_layout takes its renderer from element_renderer unless the caller named one,
 * then has prepare_renderer fill in what it lacks.
 */
#include "headless/components/rich_text/rich_text.h"

namespace headless::rich_text {
namespace {

// `make()` the first time, then the value kept in the window's element state under `id` + `name`.
template <typename S, typename Make>
S element_state(const dore::ElementId& id, std::string_view name, dore::Window& window, Make make) {
  dore::ElementId key = dore::ElementId::named_child(id, dore::SharedString(std::string(name)));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<S>(*unique, [&](std::optional<S> state, dore::Window&) {
      S value = state ? std::move(*state) : make();
      // One copy goes back into the element state and the other to the caller, so S must be
      // copyable.
      return std::pair{value, value};
    });
  });
}

}  // namespace

dore::Entity<RichTextRenderer> element_renderer(const dore::ElementId& id, dore::Window& window, dore::App& app) {
  return element_state<dore::Entity<RichTextRenderer>>(id, "renderer", window,
                                                       [&] { return RichTextRenderer::create(app); });
}

void prepare_renderer(RichTextRenderer& renderer, const dore::ElementId& id, std::optional<bool> selectable,
                      dore::Window& window, dore::App& app) {
  // Each part is set only while absent: running this every frame keeps focus and selection, and a
  // flag already on the renderer wins over `selectable`.
  if (!renderer.has_focus_handle()) renderer.set_focus_handle(app.focus_handle());
  if (!renderer.has_text_selection()) {
    renderer.set_text_selection(
        element_state<text::TextSelection>(id, "text_selection", window, [] { return text::TextSelection(); }));
  }
  if (!renderer.has_selectable() && selectable) renderer.set_selectable(*selectable);
}

}  // namespace headless::rich_text
