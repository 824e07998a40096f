/*
 * Drives the move gate and the pending pointer input directly, without a window or an X
 * connection. The small helpers build positions and wheel events, and the tests then check both
 * what add returns and what take leaves behind. An empty result from add means that the event was
 * held or merged; a filled one is the earlier event, due for delivery first.
 */
#include "dore-linux/window/pointer_input.h"

#include <gtest/gtest.h>

namespace dore_linux {
namespace {

TEST(WindowMoveGate, OneMovePerHeldPress) {
  WindowMoveGate gate;
  EXPECT_FALSE(gate.take()) << "no button held";
  gate.left_pressed();
  EXPECT_TRUE(gate.take());
  EXPECT_FALSE(gate.take()) << "the press already moves the window";
  // The new press is what makes the move available again; the release by itself just ends the
  // hold.
  gate.left_released();
  gate.left_pressed();
  EXPECT_TRUE(gate.take()) << "a new press may move again";
  gate.left_released();
  EXPECT_FALSE(gate.take()) << "released before it was asked";
}

dore::Point<dore::Pixels> at(float x, float y) { return {dore::Pixels{x}, dore::Pixels{y}}; }

dore::ScrollWheelEvent wheel(float x, float y, dore::WheelDelta delta, dore::Modifiers modifiers = {}) {
  return dore::ScrollWheelEvent{at(x, y), delta, modifiers, 1};
}

TEST(PendingPointerInput, WheelStepsAddUpAtTheLastPosition) {
  PendingPointerInput pending;
  for (int step = 0; step < 5000; ++step) {
    EXPECT_FALSE(pending.add(wheel(10, static_cast<float>(step % 7), dore::WheelDelta::lines(0, -3))));
  }
  auto held = pending.take();
  ASSERT_TRUE(held);
  const auto& scroll = std::get<dore::ScrollWheelEvent>(*held);
  // 5000 steps of -3 lines; the sum and its parts are whole numbers that a float holds exactly, so
  // exact equality is fair.
  EXPECT_EQ(scroll.delta.value.y, -15000.0f);
  // 4999 % 7 is 1, the y of the last step.
  EXPECT_EQ(scroll.position, at(10, 4999 % 7));
  EXPECT_TRUE(pending.empty());
}

TEST(PendingPointerInput, MotionKeepsTheLatestPosition) {
  PendingPointerInput pending;
  EXPECT_FALSE(pending.add(dore::MouseMoveEvent{at(1, 1), std::nullopt, {}}));
  EXPECT_FALSE(pending.add(dore::MouseMoveEvent{at(2, 3), std::nullopt, {}}));
  EXPECT_EQ(std::get<dore::MouseMoveEvent>(*pending.take()).position, at(2, 3));
}

// Events that do not merge keep their order: the held one comes back to be delivered first.
TEST(PendingPointerInput, WhatDoesNotMergeIsHandedBackInOrder) {
  dore::Modifiers shift;
  shift.shift = true;
  struct Case {
    const char* name;
    dore::WindowInput first;
    dore::WindowInput second;
  };
  // The pairs differ in event type (the first two), pressed button, modifiers and kind of delta,
  // in that order.
  const Case cases[] = {
      {"motion then wheel", dore::MouseMoveEvent{at(1, 1), std::nullopt, {}},
       wheel(1, 1, dore::WheelDelta::lines(0, 3))},
      {"wheel then motion", wheel(1, 1, dore::WheelDelta::lines(0, 3)),
       dore::MouseMoveEvent{at(1, 1), std::nullopt, {}}},
      {"another held button", dore::MouseMoveEvent{at(1, 1), std::nullopt, {}},
       dore::MouseMoveEvent{at(2, 2), dore::MouseButton::left(), {}}},
      {"other modifiers", wheel(1, 1, dore::WheelDelta::lines(0, 3)),
       wheel(1, 1, dore::WheelDelta::lines(3, 0), shift)},
      {"lines then pixels", wheel(1, 1, dore::WheelDelta::lines(0, 3)), wheel(1, 1, dore::WheelDelta::pixels(0, 3))},
  };
  for (const Case& c : cases) {
    PendingPointerInput pending;
    EXPECT_FALSE(pending.add(c.first)) << c.name;
    auto handed_back = pending.add(c.second);
    ASSERT_TRUE(handed_back) << c.name;
    // In the last three cases both events have the same index, so there the filled result of add
    // is what shows that they stayed apart.
    EXPECT_EQ(handed_back->index(), c.first.index()) << c.name;
    auto held = pending.take();
    ASSERT_TRUE(held) << c.name;
    EXPECT_EQ(held->index(), c.second.index()) << c.name;
  }
}

}  // namespace
}  // namespace dore_linux
