/*
 * Runs the caret against a test platform whose clock moves only when a test advances it, so blink
 * times are checked to the millisecond. Blink tests go through a fixture that supplies an app, an
 * owner to notify and a focused caret. Paint tests put the caret in a test window and read the
 * quads of the scene it presents. Handles copied into the window share state with the test's own,
 * so flags changed in the test show up in what is painted.
 */
#include "text/text_cursor/text_cursor.h"

#include <gtest/gtest.h>

#include <chrono>

#include "dore/div/div.h"
#include "dore/scene/scene_damage.h"
#include "dore/span/span.h"
#include "dore/test_support/probe_element.h"

namespace text {
namespace {

using namespace std::chrono_literals;
using dore::px;

// Carries no data; it exists to give the caret an entity to notify.
struct Owner {};

// A focused, enabled caret over an app on the test platform, with the owner whose notifications
// it counts.
struct BlinkFixture {
  // Members are initialised in this order and destroyed in reverse: the app needs the platform,
  // the owner needs the app, and the subscription needs both app and owner.
  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  std::shared_ptr<dore::App> app = dore::App::create(platform);
  dore::Entity<Owner> owner = app->new_entity<Owner>(Owner{});
  int notifications = 0;
  // The callback captures this, so the fixture must stay where it was constructed.
  dore::Subscription observed = app->observe(owner, [this](dore::Entity<Owner>, dore::App&) { ++notifications; });
  TextCursor cursor;

  BlinkFixture() { cursor.state().is_parent_focused = true; }
  // The destructor body runs before any member is destroyed, so queued steps are dropped while the
  // app and the caret still exist.
  ~BlinkFixture() { platform->dispatcher().drop_queued_work(); }
  void pause() {
    app->enter([&](dore::App& app) { cursor.pause_blinking(owner.entity_id(), app); });
  }
  void wait(std::chrono::milliseconds d) { platform->dispatcher().advance_clock(d); }
  bool visible() const { return cursor.state().is_visible; }
};

TEST(TextCursorBlink, SolidForThePauseThenTogglesEveryHalfSecond) {
  BlinkFixture f;
  f.pause();
  EXPECT_TRUE(f.visible());
  EXPECT_TRUE(f.cursor.state().is_solid);
  // One millisecond before the pause ends nothing may have changed. The step at 300 both clears
  // is_solid and does the first toggle, so the caret disappears at that moment rather than 500 ms
  // later.
  f.wait(299ms);
  EXPECT_TRUE(f.visible());
  f.wait(1ms);  // 300
  EXPECT_FALSE(f.visible());
  EXPECT_FALSE(f.cursor.state().is_solid);
  f.wait(499ms);  // 799
  EXPECT_FALSE(f.visible());
  f.wait(1ms);  // 800
  EXPECT_TRUE(f.visible());
  f.wait(500ms);  // 1300
  EXPECT_FALSE(f.visible());
  // The pause itself notifies once, and the toggles at 300, 800 and 1300 once each.
  EXPECT_GE(f.notifications, 4);
}

TEST(TextCursorBlink, ALaterChangeRestartsThePause) {
  BlinkFixture f;
  f.pause();
  f.wait(100ms);
  f.pause();
  // The first pause would have ended at 300 on the clock, so a caret still visible at 350 shows
  // that its step was dropped.
  f.wait(250ms);  // 350 after the first change, 250 after the second
  EXPECT_TRUE(f.visible());
  f.wait(50ms);
  EXPECT_FALSE(f.visible());
  // The one pending timer is the next toggle; the replaced pause left none behind.
  EXPECT_EQ(f.platform->dispatcher().pending_timers(), 1u);
}

TEST(TextCursorBlink, StopsWhenUnfocusedOrDisabled) {
  for (bool disable : {false, true}) {
    BlinkFixture f;
    f.pause();
    f.wait(800ms);
    // The caret was hidden at 300 and shown again at 800, so the check after the next wait sees a
    // real change.
    ASSERT_TRUE(f.visible());
    if (disable) {
      f.cursor.state().is_parent_disabled = true;
    } else {
      f.cursor.state().is_parent_focused = false;
    }
    // The step already waiting for 1300 still runs; it finds the owner unfocused or disabled,
    // hides the caret and schedules nothing.
    f.wait(500ms);
    EXPECT_FALSE(f.visible()) << disable;
    EXPECT_EQ(f.platform->dispatcher().pending_timers(), 0u) << disable;
  }
}

TEST(TextCursorBlink, AFreshUnfocusedCaretStaysHiddenAndIdle) {
  BlinkFixture f;
  f.cursor.state().is_parent_focused = false;
  // The current epoch is passed, so the step gets past the epoch check and it is the missing focus
  // that stops it.
  f.app->enter([&](dore::App& app) { f.cursor.blink(f.owner.entity_id(), f.cursor.state().state_epoch, app); });
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(f.platform->dispatcher().pending_timers(), 0u);
}

TEST(TextCursorBlink, DroppingTheLastHandleCancelsThePendingStep) {
  BlinkFixture f;
  std::weak_ptr<TextCursorState> weak = f.cursor.shared();
  f.pause();
  // Assigning a new cursor releases the last shared pointer to the old state. The expired weak
  // pointer then proves that the pending step didn't own it.
  f.cursor = TextCursor();
  EXPECT_TRUE(weak.expired());
  f.wait(2s);
  EXPECT_EQ(f.platform->dispatcher().pending_timers(), 0u);
}

TEST(TextCursorOffsets, SetAndResetClearTheLayoutFlags) {
  TextCursor cursor;
  cursor.state().keeps_preferred_position_x = true;
  cursor.state().is_parent_scroll_offset_updated = true;
  cursor.set_utf8_ix(7);
  EXPECT_EQ(cursor.utf8_ix(), 7u);
  EXPECT_FALSE(cursor.state().keeps_preferred_position_x);
  EXPECT_FALSE(cursor.state().is_parent_scroll_offset_updated);
  cursor.state().preferred_position_x = px(40);
  cursor.set_bias(1);
  // The flag is set again because set_utf8_ix() cleared it, which gives reset() something to
  // clear.
  cursor.keep_preferred_position_x();
  cursor.reset();
  EXPECT_EQ(cursor.utf8_ix(), 0u);
  EXPECT_EQ(cursor.preferred_position_x(), px(0));
  EXPECT_EQ(cursor.bias(), 0);
  EXPECT_FALSE(cursor.state().keeps_preferred_position_x);
}

// The caret as painted into a window's scene.
std::vector<dore::Quad> painted_caret(TextCursor cursor) {
  // The window's builder captures a copy of the handle, which paints from the same state as the
  // caller's.
  dore::test::WindowFixture fixture(
      [cursor](dore::Window&, dore::App&) { return dore::into_any_element(dore::div().child(cursor)); });
  fixture.frame();  // presents the frame drawn at opening
  return fixture.platform_window->last_scene()->quads();
}

// A visible caret of a focused owner at (10, 20) + (30, 4), 18 pixels high.
TextCursor shown_caret() {
  TextCursor cursor;
  TextCursorState& s = cursor.state();
  s.parent_position = {px(10), px(20)};
  s.position = {px(30), px(4)};
  s.height = px(18);
  s.is_visible = s.is_parent_focused = true;
  return cursor;
}

TEST(TextCursorPaint, PaintsATwoPixelBarOnlyWhenVisibleFocusedAndEnabled) {
  TextCursor cursor = shown_caret();
  TextCursorState& s = cursor.state();
  auto quads = painted_caret(cursor);
  ASSERT_EQ(quads.size(), 1u);
  // The parent's position plus the caret's own offset: 10 + 30 across and 20 + 4 down.
  EXPECT_EQ(quads[0].bounds.origin.x.value, 40);
  EXPECT_EQ(quads[0].bounds.origin.y.value, 24);
  EXPECT_EQ(quads[0].bounds.size.width.value, 2);
  EXPECT_EQ(quads[0].bounds.size.height.value, 18);

  s.text_align = dore::TextAlign::Right;
  // Right alignment moves the 2-pixel bar left by its width, from 40 to 38.
  EXPECT_EQ(painted_caret(cursor).at(0).bounds.origin.x.value, 38);
  // Each condition is switched off alone and then restored, so every empty result has a single
  // cause.
  s.is_parent_focused = false;
  EXPECT_TRUE(painted_caret(cursor).empty());
  s.is_parent_focused = true;
  s.is_parent_disabled = true;
  EXPECT_TRUE(painted_caret(cursor).empty());
  s.is_parent_disabled = false;
  s.is_visible = false;
  EXPECT_TRUE(painted_caret(cursor).empty());
}

// A blink step in a window that shows text around the caret: the frame after it differs from
// the one before only in the caret's bar.
TEST(TextCursorPaint, ABlinkDamagesOnlyTheCaret) {
  TextCursor cursor = shown_caret();
  TextCursorState& s = cursor.state();
  dore::test::WindowFixture fixture([cursor](dore::Window&, dore::App&) {
    return dore::into_any_element(dore::div()
                                      .flex_col()
                                      .bg(dore::Hsla::white())
                                      .child(dore::Span(dore::SharedString::from_static("Some text before the caret")))
                                      .child(cursor)
                                      .child(dore::div().size(80, 30).bg(dore::Hsla::black())));
  });
  fixture.frame();
  // The first step hides the caret and the second shows it again; both must damage the same bar.
  for (int step = 0; step < 2; ++step) {
    // The scene is copied so that it can still be compared after the next frame has been
    // presented.
    dore::Scene before = *fixture.platform_window->last_scene();
    // The epoch is read anew on each pass because a toggling blink raises it; a stale value would
    // do nothing.
    fixture.app->enter([&](dore::App& app) { cursor.blink(fixture.root->entity_id(), s.state_epoch, app); });
    fixture.frame();
    dore::Scene after = *fixture.platform_window->last_scene();
    dore::SceneDamage damage = dore::SceneFingerprint::of(after).damage_since(dore::SceneFingerprint::of(before));
    EXPECT_FALSE(damage.whole);
    ASSERT_TRUE(damage.bounds) << "step " << step;
    EXPECT_EQ(damage.bounds->origin.x.value, 40);
    EXPECT_EQ(damage.bounds->origin.y.value, 24);
    EXPECT_EQ(damage.bounds->size.width.value, 2);
    EXPECT_EQ(damage.bounds->size.height.value, 18);
  }
  // The last blink left a timer pending, which is dropped before the fixture goes away.
  fixture.platform->dispatcher().drop_queued_work();
}

}  // namespace
}  // namespace text
