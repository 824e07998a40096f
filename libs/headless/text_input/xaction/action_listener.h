// The shape of every text-component action listener: registered on the input's container for
// the bubble phase, it logs its word under its module's target and runs its body on the leased
// renderer; a renderer already released makes it do nothing.
#pragma once

#include <string_view>
#include <utility>

#include "dore/div/div.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"
#include "xlog/log/log.h"

namespace headless::text_input {

// `body(TextInputRenderer&, dore::Window&, dore::App&)`.
template <typename A, typename F>
dore::Div on_renderer_action(dore::Div div, dore::WeakEntity<TextInputRenderer> renderer, std::string_view target,
                             std::string_view word, F body) {
  return std::move(div).on_action<A>([renderer = std::move(renderer), target, word, body = std::move(body)](
                                         const A&, dore::Window& window, dore::App& app) {
    XLOG_DEBUG(target, "{}", word);
    std::optional<dore::Entity<TextInputRenderer>> entity = renderer.upgrade();
    if (!entity) return;
    app.update(*entity, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) { body(r, window, app); });
  });
}

// The 27 listeners of the text input itself: movement, selection, editing, clipboard, history and
// the character palette.
dore::Div install_text_input_actions(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer);
dore::Div install_movement_actions(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer);
dore::Div install_selection_actions(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer);
dore::Div install_edit_actions(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer);

}  // namespace headless::text_input
