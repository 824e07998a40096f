// The shape of every text-component action listener: registered on the input's container for
// the bubble phase, it logs its word under its module's target and runs its body on the leased
// renderer; a renderer already released makes it do nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "dore/div/div.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"
#include "xlog/log/log.h"

namespace headless::text_input {

// `body(TextInputRenderer&, dore::Window&, dore::App&)`. Added to the div where it stands: a div
// is large to move.
template <typename A, typename F>
void add_renderer_action(dore::Div& div, dore::WeakEntity<TextInputRenderer> renderer, std::string_view target,
                         std::string_view word, F body) {
  div.interactivity.action_listeners.emplace_back(
      dore::type_id_of<A>(),
      std::make_shared<const std::function<void(const dore::Action&, dore::ListenerPhase, dore::Window&, dore::App&)>>(
          [renderer = std::move(renderer), target, word, body = std::move(body)](
              const dore::Action&, dore::ListenerPhase phase, dore::Window& window, dore::App& app) {
            if (phase != dore::ListenerPhase::Bubble) return;
            XLOG_DEBUG(target, "{}", word);
            std::optional<dore::Entity<TextInputRenderer>> entity = renderer.upgrade();
            if (!entity) return;
            app.update(*entity, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) { body(r, window, app); });
          }));
}

// The same, on a div handed over and back.
template <typename A, typename F>
dore::Div on_renderer_action(dore::Div div, dore::WeakEntity<TextInputRenderer> renderer, std::string_view target,
                             std::string_view word, F body) {
  add_renderer_action<A>(div, std::move(renderer), target, word, std::move(body));
  return div;
}

// The 27 listeners of the text input itself: movement, selection, editing, clipboard, history and
// the character palette.
dore::Div install_text_input_actions(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer);
void install_movement_actions(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer);
void install_selection_actions(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer);
void install_edit_actions(dore::Div& div, const dore::WeakEntity<TextInputRenderer>& renderer);

}  // namespace headless::text_input
