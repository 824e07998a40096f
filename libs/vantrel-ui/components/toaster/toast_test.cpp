/*
 * Drives toasts through a toaster in a 600 by 400 test window and checks their ids, a switch of
 * the set, closing, and the update notice. ToasterWindow makes the toaster during a draw, and
 * shown() reads its current list. The tests change state, advance the window's time, and then
 * count toasts, filled boxes or the restarts and quits asked of the platform. The update tests
 * keep the Subscription from toast_app_update alive while they change the status.
 */
#include "vantrel-ui/components/toaster/toast.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/components/toaster/update_toast.h"
#include "vantrel-ui/test_support/typing.h"
#include "vara/test_support/temp_dir.h"
#include "xupdate/update_manager/update_manager.h"

namespace vantrel_ui::toaster {
namespace {

using headless::test::OverlayWindow;
using namespace std::chrono_literals;

struct ToasterWindow {
  // Declared before the window because the window's draw function writes to it: members are built
  // in this order and destroyed in reverse. That function holds `this`, so a ToasterWindow must
  // not be moved.
  std::optional<dore::Entity<AppToaster>> toaster;
  OverlayWindow w{[this](dore::Window&, dore::App& app) {
                    // Made at the first draw, where an App is at hand, and kept for later ones; a
                    // new toaster per draw would lose its toasts.
                    if (!toaster) toaster = AppToaster::create(headless::toaster::ToasterPosition::TopRight, app);
                    dore::Div root = dore::div();
                    root.style().size = {dore::Length::pixels(600), dore::Length::pixels(400)};
                    return dore::into_any_element(std::move(root).child(dore::AnyView::from(*toaster)));
                  },
                  {dore::px(600), dore::px(400)}};

  // Needs one draw to have happened, since the toaster is empty before it. The list is a copy, so
  // it does not follow later changes.
  std::vector<dore::Entity<Toast>> shown() { return toaster->read(*w.app).toast_entities.read(*w.app).items; }
};

bool same_colour(const dore::Hsla& a, const dore::Hsla& b) {
  // Compared as RGBA because different HSLA values can mean one colour, such as two greys with
  // different hues. The tolerance takes up rounding in the conversion.
  dore::Rgba x = dore::hsla_to_rgba(a), y = dore::hsla_to_rgba(b);
  return std::abs(x.r - y.r) < 1e-3f && std::abs(x.g - y.g) < 1e-3f && std::abs(x.b - y.b) < 1e-3f &&
         std::abs(x.a - y.a) < 1e-3f;
}

// The toast boxes drawn with the fill of this set's container.
std::size_t boxes_filled_as(const dore::Scene& scene, const dore::StyleRefinement& container) {
  std::size_t n = 0;
  for (const dore::Quad& quad : scene.quads()) {
    // A container with no background, or one that is not a plain colour, leaves `fill` null and
    // the count at 0.
    const auto* fill = container.background ? std::get_if<dore::Hsla>(&*container.background) : nullptr;
    // The width test leaves out small quads that happen to share the container's colour.
    if (fill && same_colour(quad.fill.color, *fill) && quad.bounds.size.width.value > 100) {
      ++n;
    }
  }
  return n;
}

TEST(AppToast, EveryToastHasItsOwnRandomVersion4Id) {
  OverlayWindow w([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); });
  std::set<std::string> ids;
  // All the toasts carry the same text, so 20 different ids show that the id does not depend on
  // it.
  for (int n = 0; n < 20; ++n) {
    dore::Entity<Toast> toast = notice_toast(dore::SharedString("Same"), *w.app);
    const ToastState& state = *toast.read(*w.app).toast_state();
    const auto* uuid = std::get_if<dore::ElementId::Uuid>(&state.toast_id.value());
    ASSERT_NE(uuid, nullptr);
    // The version is the high half of byte 6 and the variant the top two bits of byte 8: 0x4b >> 4
    // is 4, and 0xa3 >> 6 is 2.
    EXPECT_EQ(uuid->bytes[6] >> 4, 4) << "version 4";
    EXPECT_EQ(uuid->bytes[8] >> 6, 2) << "the RFC variant";
    EXPECT_FALSE(state.timeout);
    ids.insert(state.toast_id.debug());
  }
  EXPECT_EQ(ids.size(), 20u);
}

// Two toasts of one text: closing one leaves the other; switching the set keeps both in order.
TEST(AppToast, ClosingOneToastLeavesTheOtherAndASwitchKeepsThem) {
  ToasterWindow tw;
  OverlayWindow& w = tw.w;
  dore::Entity<Toast> first = notice_toast(dore::SharedString("Please select a model"), *w.app);
  dore::Entity<Toast> second = notice_toast(dore::SharedString("Please select a model"), *w.app);
  AppToaster::add_toast(*tw.toaster, first, *w.app);
  AppToaster::add_toast(*tw.toaster, second, *w.app);
  w.advance(200ms);
  ASSERT_EQ(tw.shown().size(), 2u);
  w.advance(200ms);
  const theme::Theme& t = theme::Theme::global(*w.app);
  // If both sets filled their containers alike, the box counts below could not tell which set was
  // drawn.
  ASSERT_NE(brennet::toaster::toast_container_style(t).background,
            velmor_ui::toaster::toast_container_style(t).background);
  EXPECT_EQ(boxes_filled_as(w.scene(), brennet::toaster::toast_container_style(t)), 2u);
  test::set_variant(w, 1);
  w.advance(200ms);
  w.advance(200ms);
  EXPECT_EQ(boxes_filled_as(w.scene(), velmor_ui::toaster::toast_container_style(t)), 2u);
  ASSERT_EQ(tw.shown().size(), 2u);
  // The first toast added is still at the front after the switch, as the same entity and not a
  // rebuilt one.
  EXPECT_EQ(tw.shown()[0].entity_id(), first.entity_id());

  // Its close button, as a click on it does.
  w.app->emit(first.read(*w.app).toast_state()->element_renderer().entity_id(),
              headless::toaster::ToastEvent{headless::toaster::ToastEvent::Dismiss{}});
  w.advance(200ms);
  w.advance(200ms);
  ASSERT_EQ(tw.shown().size(), 1u);
  // Both toasts read the same, so the entity id is what tells which one is left.
  EXPECT_EQ(tw.shown()[0].entity_id(), second.entity_id());
}

TEST(UpdateToast, OneToastPerVersionAndAClickRestarts) {
  ToasterWindow tw;
  OverlayWindow& w = tw.w;
  dore::Entity<xupdate::UpdateState> update = w.app->new_entity<xupdate::UpdateState>(xupdate::UpdateState{});
  dore::Subscription observing = toast_app_update(update, tw.toaster->downgrade(), *w.app);
  // Writes a status and notifies, as the observer hears of the change through notify, then
  // advances time so that the toaster can settle before the next check.
  auto set_status = [&](xupdate::UpdateStatus status) {
    update.update(*w.app, [&](xupdate::UpdateState& s, dore::Context<xupdate::UpdateState>& cx) {
      s.status = std::move(status);
      cx.notify();
    });
    w.advance(200ms);
  };
  set_status({xupdate::UpdateStatus::Downloading{}});
  set_status({xupdate::UpdateStatus::Failed{vara::SharedString("no")}});
  EXPECT_TRUE(tw.shown().empty()) << "only an installed update is announced";
  // The version carries a pre-release and a build part, so these must not keep the update from
  // being announced.
  xupdate::SemanticVersion v = *xupdate::SemanticVersion::parse("0.14.0-rc.1+abc");
  set_status({xupdate::UpdateStatus::Updated{v}});
  set_status({xupdate::UpdateStatus::Updated{v}});
  ASSERT_EQ(tw.shown().size(), 1u) << "the same version once";
  // Another version adds a second toast and leaves the first one in place.
  set_status({xupdate::UpdateStatus::Updated{*xupdate::SemanticVersion::parse("0.15.0")}});
  ASSERT_EQ(tw.shown().size(), 2u);

  dore::Entity<Toast> toast = tw.shown()[0];
  const ToastState& state = *toast.read(*w.app).toast_state();
  ASSERT_TRUE(state.content);
  w.advance(200ms);
  // The newest toast is the lowest one; the first sits at the top right.
  EXPECT_TRUE(w.platform->restarts().empty());
  // The toaster sits at the top right of a 600 pixel wide window, so x 450 and y 30 fall on the
  // first toast, away from the second one below it.
  w.click(450, 30);
  ASSERT_EQ(w.platform->restarts().size(), 1u) << "without an updater the platform restarts the program";
}

// With an update of this run unpacked and ready, a click on its toast leaves the restart to the
// updater's helper: the program quits, and the helper starts it again once it has swapped the new
// version in. The platform does not start the old program beside the helper's work.
TEST(UpdateToast, AClickWithAnUpdateReadyQuitsAndLeavesTheStartToTheHelper) {
  namespace fs = std::filesystem;
  ToasterWindow tw;
  OverlayWindow& w = tw.w;
  vara::test::TempDir dir;
  // Lays out an installed program and an unpacked update side by side in a temporary directory, so
  // the test touches no real installation.
  const fs::path installed = dir.path() / "opt" / "vantrel-ai-chat";
  const fs::path staged = dir.path() / "update" / "0.14.0";
  fs::create_directories(installed / "helpers");
  fs::create_directories(staged);
  std::ofstream(installed / "install.marker") << "";
  // The helper is a script that exits at once, so nothing is swapped or started by it. A file
  // written through a stream is not executable, hence the permissions set next.
  std::ofstream(installed / "helpers" / "update-helper") << "#!/bin/sh\nexit 0\n";
  fs::permissions(installed / "helpers" / "update-helper", fs::perms::owner_all);
  std::ofstream(dir.path() / "update" / "version.txt") << "0.14.0";
  xupdate::UpdateConfig config;
  config.executable = installed / "vantrel-ai-chat";
  config.update_dir = dir.path() / "update";
  dore::Entity<xupdate::UpdateState> update = w.app->new_entity<xupdate::UpdateState>(xupdate::UpdateState{});
  xupdate::init(*w.app, update, nullptr, std::move(config));
  const auto& session = w.app->global<xupdate::UpdateManager>().context().session;
  const xupdate::SemanticVersion version = *xupdate::SemanticVersion::parse("0.14.0");
  // Placing the ready update in the session by hand stands in for downloading and unpacking one.
  // It carries the same version as the status announced below.
  session->ready = xupdate::ReadyUpdate{version, staged};

  // Observing starts before the status is set, so the notify that follows is heard.
  dore::Subscription observing = toast_app_update(update, tw.toaster->downgrade(), *w.app);
  update.update(*w.app, [&](xupdate::UpdateState& s, dore::Context<xupdate::UpdateState>& cx) {
    s.status = {xupdate::UpdateStatus::Updated{version}};
    cx.notify();
  });
  w.advance(200ms);
  w.advance(200ms);
  ASSERT_EQ(tw.shown().size(), 1u);
  w.click(450, 30);
  // The same click as in the test before now leads to one quit and no platform restart; the ready
  // update in the session makes the difference.
  EXPECT_EQ(w.platform->quit_requests(), 1);
  EXPECT_TRUE(w.platform->restarts().empty()) << "the helper alone starts the program again";
  EXPECT_TRUE(session->open_after_quit);
}

}  // namespace
}  // namespace vantrel_ui::toaster
