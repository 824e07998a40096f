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
  gate.left_released();
  gate.left_pressed();
  EXPECT_TRUE(gate.take()) << "a new press may move again";
  gate.left_released();
  EXPECT_FALSE(gate.take()) << "released before it was asked";
}

}  // namespace
}  // namespace dore_linux
