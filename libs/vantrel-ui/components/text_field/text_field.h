// TextField and the helpers the application's forms hand to text inputs. The field carries the
// unstyled field's settings and, each time it is laid out, gives them to the Velmor UI field
// while the Theme's variant is Velmor UI and to the Brennet field otherwise. The text lives in
// the input's renderer, which both sets find under one key, so a switch loses no text.
//
//   TextField::create().placeholder(SharedString("Name")).on_change(store_text(state, &Form::name))
#pragma once

#include <string_view>
#include <utility>

#include "dore/app/context.h"
#include "headless/components/xhelper/record_component.h"
#include "headless/text_field/text_field.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::text_field {

using headless::text_input::InputCallback;
using headless::text_input::TextInputRenderer;

class TextField : public headless::RecordComponent<TextField, headless::text_field::TextField> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::text_field::text_field::TextField";
  using RecordComponent::RecordComponent;

  // A field whose element id is the caller's source location, with the unstyled defaults.
  static TextField create(vara::SourceLocation at = vara::SourceLocation::current()) {
    return TextField(headless::text_field::TextField::make(at));
  }

  // The unstyled settings, for everything the builders below do not cover.
  headless::text_input::TextInput& input() { return record().input(); }

  TextField placeholder(dore::SharedString text) && {
    input().placeholder = std::move(text);
    return std::move(*this);
  }
  TextField default_value(dore::SharedString text) && {
    input().default_value = std::move(text);
    return std::move(*this);
  }
  TextField focus_handle(dore::FocusHandle handle) && {
    input().focus_handle = std::move(handle);
    return std::move(*this);
  }
  TextField size(std::uint8_t size) && {
    input().look.size = size;
    return std::move(*this);
  }
  TextField disabled(bool on) && {
    input().is_disabled = on;
    return std::move(*this);
  }
  // Runs after every edit, in the order added.
  TextField on_change(InputCallback callback) &&;
  // The width limit of form fields: at most 32 rem.
  TextField form_width() &&;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

// A change handler that copies the input's whole text into `field` of the view's state entity.
template <typename T>
InputCallback store_text(dore::WeakEntity<T> state, dore::SharedString T::*field) {
  return [state = std::move(state), field](TextInputRenderer& renderer, dore::App& app) {
    auto strong = state.upgrade();
    if (!strong) return;
    dore::SharedString text = renderer.text();
    app.update(*strong, [&](T& value, dore::Context<T>&) { value.*field = std::move(text); });
  };
}

// The small-text style of inputs: the refinement with its font size at 0.875 rem.
dore::StyleRefinement small_text(dore::StyleRefinement refinement);

}  // namespace vantrel_ui::text_field
