/*
 * Runs two toasts against a test clock, one without a time-out and one of four seconds, and checks
 * which remain after three and after five seconds.
 */
#include "vantrel-ui/toast/toast.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"

namespace vantrel_ui {
namespace {

TEST(Toaster, ToastsStayUntilTheirTimeOutOrForever) {
  auto platform = std::make_shared<dore::test::TestPlatform>();
  auto app = dore::App::create(platform);
  auto toaster = app->new_entity<Toaster>(Toaster{});
  int notified = 0;
  auto subscription = app->observe(toaster, [&](auto, dore::App&) { ++notified; });
  app->enter([&](dore::App& a) {
    auto lasting = new_toast(a);
    a.update(lasting, [](Toast& t, auto&) { t.content = vara::SharedString("stays"); });
    auto brief = new_toast(a);
    a.update(brief, [](Toast& t, auto&) { t.timeout = std::chrono::seconds(4); });
    EXPECT_NE(lasting.read(a).id, brief.read(a).id);
    add_toast(a, toaster, lasting);
    add_toast(a, toaster, brief);
  });
  EXPECT_EQ(toaster.read(*app).toasts.size(), 2u);
  // At least one rather than exactly two: the test leaves open whether two adds inside one enter
  // reach the observer as one notification.
  EXPECT_GE(notified, 1);
  platform->dispatcher().advance_clock(std::chrono::seconds(3));
  // Gives a dismissal that came too early the chance to run, so the unchanged count below means
  // something.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(toaster.read(*app).toasts.size(), 2u);
  // Five seconds in total, past the brief toast's four.
  platform->dispatcher().advance_clock(std::chrono::seconds(2));
  platform->dispatcher().run_until_parked();
  ASSERT_EQ(toaster.read(*app).toasts.size(), 1u);
  EXPECT_EQ(toaster.read(*app).toasts[0].read(*app).content, vara::SharedString("stays"));
}

}  // namespace
}  // namespace vantrel_ui
