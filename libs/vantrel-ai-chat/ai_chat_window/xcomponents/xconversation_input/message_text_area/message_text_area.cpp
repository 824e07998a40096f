/*
 * Describes the text area afresh at each draw and installs that description in a renderer that
 * outlives the frame. The text, focus handle and layout stay with the renderer, while placeholder,
 * row limit, style and callback are supplied anew. The focus helpers depend on this, as the handle
 * they use is first supplied by a draw.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_text_area/message_text_area.h"

#include <memory>
#include <utility>
#include <vector>

#include "dore/element/view.h"
#include "headless/text_area/text_area.h"
#include "headless/text_input/xhelper/compute_text_style.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"

namespace vantrel_ai_chat::ai_chat_window {

using headless::text_input::TextInput;
using headless::text_input::TextInputRenderer;

dore::AnyElement message_text_area(const MessageTextArea& renderer,
                                   const dore::Entity<vid_irid::AIChatWindowState>& state,
                                   std::optional<std::size_t> max_rows, bool fill_height, dore::Window& window,
                                   dore::App& app) {
  TextInput input = TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static("MessageTextArea")));
  input.is_multiline = true;
  input.rows = headless::text_input::RowMode::automatic(max_rows);
  input.placeholder = dore::SharedString::from_static("Your message");
  const auto& draft = state.read(app).transient_conversation.read(app);
  input.default_value = draft.message_content.value_or(dore::SharedString());
  input.input_callback =
      std::vector<headless::text_input::InputCallback>{[state](TextInputRenderer& r, dore::App& app) {
        message_text_changed(app, state, r.text(), r.layout().row_count());
      }};
  dore::StyleRefinement& s = input.div->style();
  s.size.width = dore::Length::fraction_of(1.0f);
  if (fill_height) s.size.height = dore::Length::fraction_of(1.0f);
  s.padding.left = dore::RelativeLength::rems(0.5f);
  s.padding.right = dore::RelativeLength::rems(0.5f);
  // A handle is made only while the renderer has none. A new one at each draw would have a new
  // identity, and the keyboard focus would stay with the old one.
  if (!renderer.read(app).focus_handle()) {
    input.focus_handle = app.focus_handle().tab_stop(true).tab_index(kMessageTextAreaTabIndex);
  }

  headless::text_area::TextArea area(std::move(input));
  area.enter_inserts_newline = false;
  headless::text_input::compute_text_style(area.input(), window);
  // The renderer will own this refiner, so it gets a weak handle; a strong one would make the
  // renderer keep itself alive. It is also taken before the input is moved out of area below.
  auto refiner = area.refiner(renderer.downgrade());
  app.update(renderer, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) {
    r.set_text_input(std::move(area.input()), app);
    r.div_refiner = std::move(refiner);
  });
  return dore::AnyView::from(renderer).into_any_element();
}

void focus_message_text_area(const MessageTextArea& renderer, dore::Window& window, dore::App& app) {
  const auto& handle = renderer.read(app).focus_handle();
  // Before the first draw there is no handle and the call does nothing.
  if (handle) window.focus(handle->id());
}

void focus_on_first_frame(const MessageTextArea& renderer, dore::ElementId owner, dore::Window& window,
                          dore::App& app) {
  // The flag starts as false and is kept under a key made from owner, so two pages sharing the
  // renderer each have their own first frame.
  auto focused =
      element_state<std::shared_ptr<bool>>(window, state_key(std::move(owner), "focused_on_show"),
                                           [](const dore::UniqueElementId&) { return std::make_shared<bool>(); });
  if (*focused) return;
  *focused = true;
  // The flag is already set, even if the renderer has no handle yet, so call this after
  // message_text_area in the same frame or the one attempt is spent.
  focus_message_text_area(renderer, window, app);
}

}  // namespace vantrel_ai_chat::ai_chat_window
