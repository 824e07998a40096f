/*
 * Declares two actions and checks their names, type ids, cloning and equality, then builds them by
 * name through a registry. One test uses ActionRegistry::build(), which finds the declared actions
 * without being handed them. The others pass build_from an explicit list, so that they can add an
 * alias or a clash.
 */
#include "dore/action/action.h"

#include <gtest/gtest.h>

namespace dore {
namespace action_test {
// The registered name joins both arguments, giving action_test::Open, without the outer dore
// namespace that type_name_of reports.
DORE_ACTION(action_test, Open);
DORE_ACTION(action_test, Close);
}  // namespace action_test

namespace {

TEST(Action, NameTypeCloneAndEquality) {
  action_test::Open open;
  const Action& a = open;
  EXPECT_EQ(a.name(), "action_test::Open");
  EXPECT_EQ(a.type_id(), type_id_of<action_test::Open>());
  EXPECT_NE(a.type_id(), type_id_of<action_test::Close>());
  std::unique_ptr<Action> copy = a.boxed_clone();
  EXPECT_TRUE(copy->equals(a));
  EXPECT_FALSE(copy->equals(action_test::Close{}));
  EXPECT_NE(action_cast<action_test::Open>(*copy), nullptr);
  EXPECT_EQ(action_cast<action_test::Close>(*copy), nullptr);
  EXPECT_EQ(type_name_of<action_test::Open>(), "dore::action_test::Open");
}

TEST(ActionRegistry, DeclaredActionsAreBuiltByName) {
  ActionRegistry registry = ActionRegistry::build();
  auto built = registry.build_action("action_test::Close");
  ASSERT_TRUE(built);
  EXPECT_EQ((*built)->type_id(), type_id_of<action_test::Close>());
  // NoAction is not declared here, so finding it shows that build() collects actions from
  // elsewhere too.
  EXPECT_NE(registry.find(type_id_of<no_action::NoAction>()), nullptr);
  auto missing = registry.build_action("action_test::Missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "no action named action_test::Missing");
}

TEST(ActionRegistry, DeprecatedAliasesBuildTheAction) {
  ActionRegistration open = action_test::Open::registration();
  open.deprecated_aliases = {"action_test::OpenOld"};
  ActionRegistry registry = ActionRegistry::build_from({open});
  auto built = registry.build_action("action_test::OpenOld");
  ASSERT_TRUE(built);
  // An alias only leads to the builder; the built action reports its current name.
  EXPECT_EQ((*built)->name(), "action_test::Open");
}

TEST(ActionRegistryDeathTest, DuplicateNamesStopTheProgram) {
  ActionRegistration open = action_test::Open::registration();
  ActionRegistration close = action_test::Close::registration();
  close.deprecated_aliases = {"action_test::Open"};
  // First a name clashes with itself, then an alias clashes with another action's name.
  EXPECT_DEATH(ActionRegistry::build_from({open, open}), "action with name `action_test::Open` is registered more");
  EXPECT_DEATH(ActionRegistry::build_from({open, close}),
               "action with name `action_test::Close` has deprecated alias `action_test::Open`");
}

}  // namespace
}  // namespace dore
