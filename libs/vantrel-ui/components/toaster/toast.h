// Toast: the application's notice in a window's toaster. It holds the unstyled toast and one
// styled toast of each set over its shared state, and its view is the Velmor UI toast while the
// Theme's variant is Velmor UI, the Brennet toast otherwise, so a switch redraws every shown
// toast with the other set and keeps its text and place.
//
//   auto toaster = AppToaster::create(headless::toaster::ToasterPosition::TopRight, app);
//   AppToaster::add_toast(toaster, notice_toast(SharedString("Please select a model"), app), app);
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "brennet/components/toaster/toast.h"
#include "dore/app/context.h"
#include "headless/components/toaster/toast.h"
#include "headless/components/toaster/toaster.h"
#include "velmor-ui/components/toaster/toast.h"

namespace vantrel_ui::toaster {

using headless::toaster::SharedToastState;
using headless::toaster::ToastState;

class Toast {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::toaster::toast::toast::Toast";

  // A toast with a random version 4 UUID as its id, no time-out, no body, no icon.
  static dore::Entity<Toast> create(dore::App& app);

  const SharedToastState& toast_state() const { return state_; }

  // Replaces the body with a text element showing `text`.
  void set_text(dore::SharedString text);
  // What the close button holds (nothing until set).
  void set_icon(ToastState::Icon icon) { *icon_ = std::move(icon); }
  // The toast stays until it is closed.
  void clear_timeout() { state_->timeout.reset(); }
  // Changes the toast's element at every render, after the ones added before.
  void add_element_refiner(ToastState::DivStep refiner);

  dore::AnyElement render(dore::Window& window, dore::Context<Toast>& cx);

 private:
  using IconSlot = std::shared_ptr<ToastState::Icon>;
  Toast(SharedToastState state, IconSlot icon, dore::Entity<brennet::toaster::Toast> brennet,
        dore::Entity<velmor_ui::toaster::Toast> velmor)
      : state_(std::move(state)), icon_(std::move(icon)), brennet_(std::move(brennet)), velmor_(std::move(velmor)) {}

  SharedToastState state_;
  // Read by both styled toasts each time they draw the close button.
  IconSlot icon_;
  dore::Entity<brennet::toaster::Toast> brennet_;
  dore::Entity<velmor_ui::toaster::Toast> velmor_;
};

using AppToaster = headless::toaster::Toaster<Toast>;

// The application's notice: the text, no time-out, the X icon on its close button.
dore::Entity<Toast> notice_toast(dore::SharedString text, dore::App& app);

}  // namespace vantrel_ui::toaster
