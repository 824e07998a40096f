/*
 * Checks the key under which an input's renderer is kept: every case pairs an element-id path with
 * the scope shared_input_scope should cut it to, and one loop compares the two.
 */
#include "headless/text_input/xcomponents/input_component.h"

#include <gtest/gtest.h>

#include <vector>

namespace headless::text_input {
namespace {

dore::ElementId named(const char* text) { return dore::ElementId::name(dore::SharedString::from_static(text)); }

// The layers of one component (application wrapper, styled set, unstyled input) form one scope of
// the renderer's key; anything else in the path stays.
TEST(SharedInputScope, LayersOfOneComponentCountOnce) {
  // These four names differ only in the part before the first "::", which is what marks them as
  // layers of one component.
  dore::ElementId app_field = named("vantrel_ui::components::text_field::text_field::TextField");
  dore::ElementId brennet_field = named("brennet::components::text_field::text_field::TextField");
  dore::ElementId velmor_field = named("velmor_ui::components::text_field::text_field::TextField");
  dore::ElementId plain_field = named("headless::components::text_field::text_field::TextField");
  dore::ElementId plain_area = named("headless::components::text_area::text_area::TextArea");
  dore::ElementId row = dore::ElementId::integer(3);
  // Only neighbouring layers merge: with a row between app_field and brennet_field both stay, and
  // just the plain_field after brennet_field goes. Neither equal names ("root" twice) nor a shared
  // tail ("other::x") is enough.
  struct Case {
    std::vector<dore::ElementId> stack;
    std::vector<dore::ElementId> key;
  } cases[] = {
      {{row, app_field, brennet_field, plain_field}, {row, app_field}},
      {{row, app_field, velmor_field, plain_field}, {row, app_field}},
      {{brennet_field, plain_field}, {brennet_field}},
      {{plain_field}, {plain_field}},
      {{app_field, row, brennet_field, plain_field}, {app_field, row, brennet_field}},
      {{brennet_field, plain_area}, {brennet_field, plain_area}},
      {{named("root"), named("root")}, {named("root"), named("root")}},
      {{named("a::other::x"), named("b::other::x")}, {named("a::other::x"), named("b::other::x")}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shared_input_scope(c.stack), c.key);
  }
}

}  // namespace
}  // namespace headless::text_input
