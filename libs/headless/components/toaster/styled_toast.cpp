/*
 * Replaces the toast's container layer and its close icon on each call. The styler runs once per
 * call, and the new close icon is a function that puts the resulting styles on a fresh button
 * whenever it is called.
 */
#include "headless/components/toaster/styled_toast.h"

#include "headless/components/xhelper/style_list.h"

namespace headless::toaster {

namespace {

// The kind of the container layer, which each frame replaces.
struct ContainerLayer {};

}  // namespace

button::Button close_button_record(const std::shared_ptr<const ToastState::Icon>& close_icon) {
  button::Button record(dore::ElementId::code_location());
  record.settings.size = 1;
  record.settings.variant = button::ButtonVariant::Ghost;
  if (close_icon) record.children.push_back((*close_icon)());
  return record;
}

void style_toast(ToastState& state, dore::StyleRefinement container,
                 const std::shared_ptr<const ToastState::Icon>& close_icon, ButtonStyler styler,
                 const theme::Theme& theme) {
  put_layer<ContainerLayer>(state.refinements, std::move(container));
  // The styles are this frame's; the button itself is made wherever the toast shows it.
  button::Button styled = styler(close_button_record(close_icon), theme);
  // The function keeps copies of the five styles and a share of the icon, so it needs neither the
  // theme nor `styled` later. Nothing else the styler changes in its record reaches the button.
  state.close_icon = std::make_shared<const ToastState::Icon>(
      [close_icon, base = styled.style, hover = styled.hover_style, active = styled.active_style,
       focus = styled.focus_style, selected = styled.selected_style]() {
        // Made anew because the return below moves the record away.
        button::Button record = close_button_record(close_icon);
        record.style = base;
        record.hover_style = hover;
        record.active_style = active;
        record.focus_style = focus;
        record.selected_style = selected;
        return dore::into_any_element(std::move(record));
      });
}

}  // namespace headless::toaster
