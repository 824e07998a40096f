/*
 * Draws one composite element in a test window and checks which element id is in force while its
 * children run. The composite passes its first child through the named operations and the others
 * through the plain ones, and spies append what they see to a shared log. The order of the log
 * over prepaint and paint is the result under test.
 */
#include "dore/div/composite.h"

#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using Seen = std::vector<std::string>;

// Records the innermost element id in force when it prepaints and paints.
struct StackSpy {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;
  // Shared with the test, which reads the log after the elements have recorded into it.
  std::shared_ptr<Seen> seen;

  // Having no id of its own, the spy reports the id of its surroundings.
  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App&) {
    return {window.request_layout(Style{}, {}), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window& window,
                         App&) {
    seen->push_back("prepaint " + innermost(window));
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window& window,
             App&) {
    seen->push_back("paint " + innermost(window));
  }
  static std::string innermost(Window& window) {
    return window.element_id_stack().empty() ? "none" : window.element_id_stack().back().debug();
  }
};

// Runs its children through the composite operations: the first under a name, all prepainted.
struct Composite {
  using RequestLayoutState = std::vector<LayoutNodeId>;
  using PrepaintState = std::monostate;
  std::vector<AnyElement> children;
  std::shared_ptr<Seen> seen;

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app) {
    RequestLayoutState ids;
    for (AnyElement& child : children) ids.push_back(child.request_layout(window, app));
    // The ids go to the layout engine as children and are also kept as this element's layout
    // state.
    return {window.request_layout(Style{}, ids), ids};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window& window,
                         App& app) {
    // Needs at least one child; the index is not checked.
    prepaint_element_with_id(children[0], SharedString::from_static("slot"), window, app);
    // Logged between the two operations to show that the name was popped again.
    seen->push_back("after " + StackSpy::innermost(window));
    // Skips the first child, which has already been prepainted above.
    prepaint_children(std::span(children).subspan(1), window, app);
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window& window,
             App& app) {
    paint_element_with_id(children[0], SharedString::from_static("slot"), window, app);
    for (std::size_t i = 1; i < children.size(); ++i) children[i].paint(window, app);
  }
};

TEST(CompositeElements, ANamedChildRunsUnderItsNameAndTheRestInOrder) {
  auto seen = std::make_shared<Seen>();
  test::DivWindow w([&](Window&, App&) {
    std::vector<AnyElement> children;
    for (int i = 0; i < 3; ++i) children.push_back(into_any_element(StackSpy{seen}));
    return into_any_element(Composite{std::move(children), seen});
  });
  std::string slot = ElementId::name(SharedString::from_static("slot")).debug();
  // Entry 1 is the "after ..." line. Cutting off its prefix gives the id around the composite,
  // whatever the window puts there, so the test need not assume it.
  std::string outside = seen->at(1).substr(std::string("after ").size());
  EXPECT_NE(outside, slot);
  EXPECT_EQ(*seen, (Seen{"prepaint " + slot, "after " + outside, "prepaint " + outside, "prepaint " + outside,
                         "paint " + slot, "paint " + outside, "paint " + outside}));
}

}  // namespace
}  // namespace dore
