/*
 * Builds a toast whose two styled versions stand over one shared ToastState and one shared icon
 * slot, so a switch of the set needs no copying. Toast::create wires up the state, its renderer
 * and both versions; the setters then write to the shared parts, and render only picks which
 * version's view to return. notice_toast is create followed by one update that fills in text,
 * time-out and icon.
 */
#include "vantrel-ui/components/toaster/toast.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "dore/element/empty.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "vantrel-ui/components/button/button.h"
#include "vara/uuid/uuid.h"

namespace vantrel_ui::toaster {

namespace {

dore::ElementId random_uuid_id() {
  std::string text = vara::new_uuid_v4();
  std::array<std::uint8_t, 16> bytes{};
  std::size_t n = 0;
  // `high` keeps the first hex digit of a pair and is -1 between pairs: for "4f" it becomes 4,
  // then 4 << 4 | 15 gives 0x4f. Hyphens are skipped, and the 32 digits of a UUID fill the 16
  // bytes exactly. Letters are read as lower case.
  int high = -1;
  for (char c : text) {
    if (c == '-') continue;
    int digit = c <= '9' ? c - '0' : c - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      bytes[n++] = static_cast<std::uint8_t>(high << 4 | digit);
      high = -1;
    }
  }
  return dore::ElementId::Uuid{bytes};
}

}  // namespace

dore::Entity<Toast> Toast::create(dore::App& app) {
  auto state = std::make_shared<ToastState>();
  state->toast_id = random_uuid_id();
  state->timeout.reset();
  state->renderer = app.new_entity<headless::toaster::ToastElementRenderer>(headless::toaster::ToastElementRenderer{});
  dore::Entity<headless::toaster::Toast> plain = headless::toaster::Toast::create(state, app);
  auto icon = std::make_shared<ToastState::Icon>();
  // The slot is looked up at each call and not copied here, so an icon set after create still
  // reaches both styled toasts. While the slot is empty the button gets an Empty element.
  auto close_icon = std::make_shared<const ToastState::Icon>(
      [icon]() { return *icon ? (*icon)() : dore::into_any_element(dore::Empty{}); });
  auto brennet = brennet::toaster::Toast::create(plain, close_icon, app);
  auto velmor = velmor_ui::toaster::Toast::create(plain, close_icon, app);
  return app.new_entity<Toast>(Toast(std::move(state), std::move(icon), std::move(brennet), std::move(velmor)));
}

void Toast::set_text(dore::SharedString text) {
  // The stored function can be called again and again, so it returns a copy of the text and keeps
  // its own.
  state_->content = std::make_shared<const ToastState::Content>(
      [text = std::move(text)](dore::App&) { return dore::into_any_element(text); });
}

void Toast::add_element_refiner(ToastState::DivStep refiner) {
  // The toast applies its steps from the last to the first: a later refiner goes in front.
  auto& steps = state_->element_steps;
  if (!steps) steps.emplace();
  // Adding A and then B gives the list B, A; read from the back, A runs first and B sees its
  // result.
  steps->insert(steps->begin(), std::move(refiner));
}

dore::AnyElement Toast::render(dore::Window&, dore::Context<Toast>& cx) {
  if (button::draws_velmor_ui(theme::Theme::global(cx.app()))) return dore::AnyView::from(velmor_).into_any_element();
  return dore::AnyView::from(brennet_).into_any_element();
}

dore::Entity<Toast> notice_toast(dore::SharedString text, dore::App& app) {
  dore::Entity<Toast> toast = Toast::create(app);
  toast.update(app, [&](Toast& t, dore::Context<Toast>&) {
    t.set_text(std::move(text));
    t.clear_timeout();
    t.set_icon([] {
      // An svg has no size of its own: unsized, the close button would show nothing.
      dore::Svg icon = tabler_icons::tabler_icon_svg(tabler_icons::TablerIcon::X);
      icon.style().size.width = icon.style().size.height = dore::Length::rems(1);
      // Without this a tight flex row could squeeze the icon below its 1 rem.
      icon.style().flex_shrink = 0.0f;
      return dore::into_any_element(std::move(icon));
    });
  });
  return toast;
}

}  // namespace vantrel_ui::toaster
