/*
 * Checks how a dispatch tree turns typed keystrokes into bindings, and how it carries actions, key
 * events and modifier changes along a path of nodes. A fixture builds a three-node tree over an
 * empty keymap; the tests then add bindings or listeners and compare action names or a log of
 * calls, where order matters. Building is stateful: push_node opens a node, the setters and
 * listener registrations apply to the node open at that moment, and pop_node closes it. To change
 * a node after the build, a test must first reopen it with set_active_node.
 */
#include "dore/dispatch/dispatch_tree.h"

#include <gtest/gtest.h>

#include <string>

#include "dore/focus/focus_handle.h"

namespace dore {
namespace dispatch_test {
// The first argument becomes the prefix of the action's name, as in "text_input::Backspace", which
// the tests compare as text. The C++ types themselves all live in dispatch_test.
DORE_ACTION(text_input, Backspace);
DORE_ACTION(text_input, DeleteStartWord);
DORE_ACTION(dispatch_test, Plain);
DORE_ACTION(dispatch_test, Chord);
DORE_ACTION(dispatch_test, Other);
}  // namespace dispatch_test

namespace {

using namespace dispatch_test;

// The parse result is dereferenced unchecked, so the texts given here must be valid keystrokes.
std::vector<Keystroke> typed(std::initializer_list<std::string_view> texts) {
  std::vector<Keystroke> out;
  for (std::string_view t : texts) out.push_back(*Keystroke::parse(t));
  return out;
}

// Keeps the order of match.bindings, which is what the precedence tests check: the winning binding
// comes first.
std::vector<std::string_view> names(const BindingsMatch& match) {
  std::vector<std::string_view> out;
  for (const KeyBinding& b : match.bindings) out.push_back(b.action().name());
  return out;
}

// A tree of a root, a "Pane" node, and a "TextInput" node below it, the last focusable.
struct Fixture {
  // Shared with the tree, so bindings a test adds after construction still take part in matching.
  // It must be declared before `tree`, whose initializer uses it.
  std::shared_ptr<Keymap> keymap = std::make_shared<Keymap>();
  DispatchTree tree{keymap};
  DispatchNodeId root, pane, input;
  // Made by hand instead of coming from a FocusMap, so the tree can be tested without focus
  // handles.
  FocusId input_focus{5, 1};

  // The three pushes have no pop between them, so the nodes nest and get the ids 0, 1 and 2. The
  // three pops then leave nothing open.
  explicit Fixture(std::string_view root_context = "Workspace") {
    root = tree.push_node();
    tree.set_key_context(KeyContext::parse(root_context));
    pane = tree.push_node();
    tree.set_key_context(KeyContext::parse("Pane"));
    input = tree.push_node();
    tree.set_key_context(KeyContext::parse("TextInput mode=insert"));
    tree.set_focus_id(input_focus);
    tree.pop_node();
    tree.pop_node();
    tree.pop_node();
  }
  // Matches as if the input node had the focus: the contexts are those of root, pane and input.
  BindingsMatch match(std::initializer_list<std::string_view> keys) {
    return tree.bindings_for_input(typed(keys), tree.dispatch_path(input));
  }
};

TEST(BindingsForInput, LaterBindingWinsAtTheSameDepth) {
  Fixture f;
  f.keymap->add_bindings({KeyBinding::make("ctrl-backspace", Backspace{}, "TextInput")});
  f.keymap->add_bindings({KeyBinding::make("ctrl-backspace", DeleteStartWord{}, "TextInput")});
  BindingsMatch m = f.match({"ctrl-backspace"});
  // The earlier binding is not replaced by the later one for the same keys; it stays in the
  // result, in second place.
  EXPECT_EQ(names(m), (std::vector<std::string_view>{"text_input::DeleteStartWord", "text_input::Backspace"}));
  EXPECT_FALSE(m.pending);
  // One context per node on the path, outermost first, so index 2 is the input's.
  ASSERT_EQ(m.context_stack.size(), 3u);
  EXPECT_TRUE(m.context_stack[2].contains("TextInput"));
}

TEST(BindingsForInput, DeeperContextWinsOverLaterBinding) {
  Fixture f;
  // "TextInput" holds at depth 3 and "Pane" at depth 2. Depth is compared before the order of
  // adding, so Plain comes first although Other was added after it.
  f.keymap->add_bindings({KeyBinding::make("enter", Plain{}, "TextInput"), KeyBinding::make("enter", Other{}, "Pane")});
  EXPECT_EQ(names(f.match({"enter"})), (std::vector<std::string_view>{"dispatch_test::Plain", "dispatch_test::Other"}));
}

TEST(BindingsForInput, BindingWithoutPredicateHasTheFullDepth) {
  // TextInput at depth 2 of 3: the unconditioned binding (depth 3) wins although added first.
  Fixture f;
  DispatchTree& t = f.tree;
  // Drops the fixture's nodes; from here on f.pane and f.input do not describe this tree, which is
  // why the path below is taken from `leaf`.
  t.clear();
  DispatchNodeId root = t.push_node();
  t.set_key_context(KeyContext::parse("Workspace"));
  t.push_node();
  t.set_key_context(KeyContext::parse("TextInput"));
  DispatchNodeId leaf = t.push_node();
  t.set_key_context(KeyContext::parse("Leaf"));
  (void)root;
  // Plain counts as depth 3, the length of the path, and Other as depth 2, where TextInput sits.
  // With equal depths Other would win as the later one.
  f.keymap->add_bindings({KeyBinding::make("ctrl-a", Plain{}), KeyBinding::make("ctrl-a", Other{}, "TextInput")});
  BindingsMatch m = t.bindings_for_input(typed({"ctrl-a"}), t.dispatch_path(leaf));
  EXPECT_EQ(names(m), (std::vector<std::string_view>{"dispatch_test::Plain", "dispatch_test::Other"}));
}

TEST(BindingsForInput, PredicatesThatHoldNowhereSkipTheBinding) {
  Fixture f;
  // No node has a "Menu" context, and the input's mode is "insert", so neither predicate is true
  // at any depth.
  f.keymap->add_bindings({KeyBinding::make("a", Plain{}, "Menu"), KeyBinding::make("a", Other{}, "mode == normal")});
  BindingsMatch m = f.match({"a"});
  EXPECT_TRUE(m.bindings.empty());
  EXPECT_FALSE(m.pending);
}

// `pending` means that the input so far is the beginning of a longer sequence that can still be
// completed. It is independent of `matched`: a keystroke may have a complete match and be pending
// at once.
TEST(BindingsForInput, PendingSequences) {
  struct Case {
    std::string_view name;
    // Added in this order, which decides precedence between bindings of equal depth.
    std::vector<KeyBinding> bindings;
    std::vector<std::string_view> input;
    std::vector<std::string_view> matched;
    bool pending;
  };
  // For the input ctrl-k, the order of adding settles the outcome. With the chord first and Plain
  // second, Plain outranks the chord and pending is false; with Plain first, the chord outranks it
  // and pending stays true while Plain is still reported. In "shift-/->?" the part after the arrow
  // is the character typed, so the keystroke matches both "shift-/" and a bare "?", but not
  // "ctrl-?".
  const Case cases[] = {
      {"first keystroke of a chord", {KeyBinding::make("ctrl-k ctrl-c", Chord{})}, {"ctrl-k"}, {}, true},
      {"whole chord",
       {KeyBinding::make("ctrl-k ctrl-c", Chord{})},
       {"ctrl-k", "ctrl-c"},
       {"dispatch_test::Chord"},
       false},
      {"wrong second keystroke", {KeyBinding::make("ctrl-k ctrl-c", Chord{})}, {"ctrl-k", "x"}, {}, false},
      {"complete match added after the chord suppresses pending",
       {KeyBinding::make("ctrl-k ctrl-c", Chord{}), KeyBinding::make("ctrl-k", Plain{})},
       {"ctrl-k"},
       {"dispatch_test::Plain"},
       false},
      {"chord added after the complete match keeps pending",
       {KeyBinding::make("ctrl-k", Plain{}), KeyBinding::make("ctrl-k ctrl-c", Chord{})},
       {"ctrl-k"},
       {"dispatch_test::Plain"},
       true},
      {"a later no-action chord cancels the pending chord",
       {KeyBinding::make("ctrl-k ctrl-c", Chord{}), KeyBinding::make("ctrl-k ctrl-c", no_action::NoAction{})},
       {"ctrl-k"},
       {},
       false},
      {"no-action stops the bindings further out",
       {KeyBinding::make("ctrl-z", Plain{}, "Workspace"),
        KeyBinding::make("ctrl-z", no_action::NoAction{}, "TextInput")},
       {"ctrl-z"},
       {},
       false},
      {"typed character matches a binding of that character",
       {KeyBinding::make("?", Plain{}), KeyBinding::make("shift-/", Other{})},
       {"shift-/->?"},
       {"dispatch_test::Other", "dispatch_test::Plain"},
       false},
      {"character binding with modifiers does not take the typed character",
       {KeyBinding::make("ctrl-?", Plain{})},
       {"shift-/->?"},
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture per case, so that bindings do not carry over to the next one.
    Fixture f;
    f.keymap->add_bindings(c.bindings);
    // Parsed by hand because Fixture::match takes an initializer list, which cannot be made from
    // the case's vector.
    std::vector<Keystroke> input;
    for (std::string_view k : c.input) input.push_back(*Keystroke::parse(k));
    BindingsMatch m = f.tree.bindings_for_input(input, f.tree.dispatch_path(f.input));
    EXPECT_EQ(names(m), c.matched);
    EXPECT_EQ(m.pending, c.pending);
  }
}

TEST(BindingsForInput, NoActionWithMetaSkipsOnlyItself) {
  Fixture f;
  KeyBinding off = KeyBinding::make("ctrl-z", no_action::NoAction{}, "TextInput");
  // The meta value is what sets this apart from the table's no-action case, where the same two
  // bindings give an empty result. With it set, the outer Plain binding survives.
  off.set_meta(1);
  f.keymap->add_bindings({KeyBinding::make("ctrl-z", Plain{}, "Workspace"), off});
  EXPECT_EQ(names(f.match({"ctrl-z"})), (std::vector<std::string_view>{"dispatch_test::Plain"}));
}

TEST(DispatchTreeBuild, PathsFocusAndViews) {
  Fixture f;
  // A dispatch path runs from the root down to the node asked for.
  EXPECT_EQ(f.tree.dispatch_path(f.input), (DispatchPath{f.root, f.pane, f.input}));
  EXPECT_EQ(f.tree.focus_node_id(f.input_focus), f.input);
  EXPECT_EQ(f.tree.focus_node_id(FocusId{9, 1}), 0u);  // removed element: the root
  EXPECT_EQ(f.tree.focus_node_id(std::nullopt), 0u);
  EXPECT_EQ(f.tree.node(f.pane).parent, f.root);
}

TEST(DispatchTreeBuild, FocusContains) {
  Fixture f;
  DispatchTree& t = f.tree;
  FocusId pane_focus{6, 1}, other{7, 1};
  // The fixture closed its nodes, so the pane is reopened to receive a focus id.
  t.set_active_node(f.pane);
  t.set_focus_id(pane_focus);
  EXPECT_TRUE(t.focus_contains(pane_focus, f.input_focus));
  EXPECT_FALSE(t.focus_contains(f.input_focus, pane_focus));
  // An id contains itself even when no node carries it, as with `other` here; it contains nothing
  // else.
  EXPECT_TRUE(t.focus_contains(other, other));
  EXPECT_FALSE(t.focus_contains(other, f.input_focus));
}

TEST(DispatchTreeBuild, SetActiveNodeRebuildsStacksFromAncestors) {
  Fixture f;
  DispatchTree& t = f.tree;
  // Nothing is open: reusing the input node brings back its ancestors' contexts.
  t.set_active_node(f.input);
  // The pane and the root were reopened along with the input, as the pops below show by ending at
  // the pane.
  EXPECT_EQ(t.current_node_id(), f.input);
  DispatchNodeId child = t.push_node();
  EXPECT_EQ(t.dispatch_path(child), (DispatchPath{f.root, f.pane, f.input, child}));
  // The first pop closes the child, the second the input.
  t.pop_node();
  t.pop_node();
  EXPECT_EQ(t.current_node_id(), f.pane);
  // Under the open pane, a sibling of the input is made current by popping back to the pane.
  DispatchNodeId sibling = t.push_node();
  t.pop_node();
  t.set_active_node(f.input);
  // The input is open when the sibling is requested. Their common parent is the pane, so the input
  // has to be closed first.
  t.set_active_node(sibling);
  EXPECT_EQ(t.current_node_id(), sibling);
  // A single pop reaches the pane, which proves that the sibling was not stacked on top of the
  // input.
  t.pop_node();
  EXPECT_EQ(t.current_node_id(), f.pane);
}

TEST(DispatchTreeBuild, OpenContextsFollowPushAndPop) {
  DispatchTree t(std::make_shared<Keymap>());
  t.push_node();
  t.set_key_context(KeyContext::parse("Root"));
  t.push_node();
  t.set_key_context(KeyContext::parse("Menu"));
  t.set_key_context(KeyContext::parse("MenuContent"));  // replaces the node's first context
  // Still two entries: setting a context twice on one node does not add a level.
  ASSERT_EQ(t.open_context_stack().size(), 2u);
  EXPECT_TRUE(t.open_context_stack()[1].contains("MenuContent"));
  t.pop_node();
  ASSERT_EQ(t.open_context_stack().size(), 1u);
  EXPECT_TRUE(t.open_context_stack()[0].contains("Root"));
}

TEST(DispatchTreeBuild, ViewIdsAreRecordedOncePerNesting) {
  auto keymap = std::make_shared<Keymap>();
  DispatchTree t(keymap);
  EntityId view{3, 1};
  DispatchNodeId outer = t.push_node();
  t.set_view_id(view);
  t.push_node();
  t.set_view_id(view);  // the same view further down: still the outer node's
  EXPECT_EQ(t.view_node_id(view), outer);
  // The inner node is left without a view id because an enclosing node already carries the same
  // one.
  EXPECT_FALSE(t.node(t.current_node_id()).view_id);
  t.pop_node();
  t.pop_node();
  // An unknown view yields nullopt, unlike an unknown focus id, which yields the root.
  EXPECT_EQ(t.view_node_id(EntityId{4, 1}), std::nullopt);
}

TEST(DispatchTreeBuild, TruncateDropsLaterNodesAndClosesThemWithTheirContexts) {
  Fixture f;
  DispatchTree& t = f.tree;
  FocusId pane_focus{6, 1};
  EntityId view{3, 1};
  t.set_active_node(f.pane);
  t.set_focus_id(pane_focus);
  // The mark is 3 here, so truncating to it keeps the nodes 0 to 2 and drops those with higher
  // ids.
  std::size_t mark = t.node_count();
  // A second build of the pane's children: a node left open, carrying a view and the pane's focus.
  DispatchNodeId open = t.push_node();
  t.set_key_context(KeyContext::parse("Editor"));
  t.set_view_id(view);
  // Two nodes now carry this focus id; the lookup answers with the one set last.
  t.set_focus_id(pane_focus);
  ASSERT_EQ(t.focus_node_id(pane_focus), open);
  ASSERT_EQ(t.open_context_stack().size(), 3u);

  // The new node was never popped. Truncating has to close it and remove its context, its view and
  // its hold on the focus id.
  t.truncate(mark);
  EXPECT_EQ(t.node_count(), mark);
  EXPECT_EQ(t.current_node_id(), f.pane);
  ASSERT_EQ(t.open_context_stack().size(), 2u);
  EXPECT_TRUE(t.open_context_stack()[1].contains("Pane"));
  EXPECT_EQ(t.focus_node_id(pane_focus), f.pane) << "back to the remaining node that carries it";
  EXPECT_EQ(t.focus_node_id(f.input_focus), f.input);
  EXPECT_EQ(t.view_node_id(view), std::nullopt);
  // Built again, the new node gets the dropped one's id and the view is recorded anew.
  EXPECT_EQ(t.push_node(), open);
  t.set_view_id(view);
  EXPECT_EQ(t.view_node_id(view), open);
  t.pop_node();
  // The root and the pane are still open at this point, so this also covers closing nodes that are
  // part of the first build.
  t.truncate(0);
  EXPECT_EQ(t.node_count(), 0u);
  // Zero is returned although the empty tree has no node 0, so a result of 0 alone does not prove
  // that a node exists.
  EXPECT_EQ(t.focus_node_id(f.input_focus), 0u);
  EXPECT_TRUE(t.open_context_stack().empty());
}

// EXPECT_DEATH runs its statement in a child process, so `t` stays empty from one check to the
// next, and matches the text as a regular expression against stderr.
TEST(DispatchTreeDeathTest, BrokenInvariants) {
  DispatchTree t(std::make_shared<Keymap>());
  EXPECT_DEATH(t.pop_node(), "popped a dispatch node with no node open");
  EXPECT_DEATH(t.current_node_id(), "no node open");
  EXPECT_DEATH(t.node(3), "dispatch node 3 is outside the tree of 0 nodes");
  EXPECT_DEATH(t.truncate(1), "cannot truncate a dispatch tree of 0 nodes to 1");
}

// Records listener calls as "node:phase".
struct ActionFixture : Fixture {
  std::vector<std::string> calls;
  // Must stay ahead of `cx`, which is initialized from it.
  std::uint8_t flag = 1;
  // The two pointers may be null because the listeners in these tests use the context just to stop
  // or resume propagation.
  DispatchContext cx{nullptr, nullptr, flag};

  // Registers a recording listener for Plain on `node`. The closing pop leaves the node's
  // ancestors open, which does no harm since the next call begins with set_active_node. The
  // listener captures `this`, so the fixture must stay where it is once this has been called.
  void listen(DispatchNodeId node, std::string name, bool stop_in_capture = false, bool let_bubble_on = false) {
    tree.set_active_node(node);
    tree.on_action(type_id_of<Plain>(),
                   [this, name, stop_in_capture, let_bubble_on](const Action& a, DispatchPhase p, DispatchContext& c) {
                     EXPECT_NE(action_cast<Plain>(a), nullptr);
                     calls.push_back(name + (p == DispatchPhase::Capture ? ":capture" : ":bubble"));
                     if (p == DispatchPhase::Capture && stop_in_capture) c.stop_propagation();
                     // An action counts as handled once a bubble listener has run, so a listener
                     // that wants the outer nodes to see it must call propagate().
                     if (p == DispatchPhase::Bubble && let_bubble_on) c.propagate();
                   });
    tree.pop_node();
  }
};

TEST(DispatchAction, CaptureDownThenInnermostBubbleHandlesIt) {
  ActionFixture f;
  f.listen(f.root, "root");
  f.listen(f.input, "input");
  f.tree.set_active_node(f.pane);
  // Sits on the path but is registered for another action type, so "other" must not show up in the
  // log.
  f.tree.on_action(type_id_of<Other>(),
                   [&](const Action&, DispatchPhase, DispatchContext&) { f.calls.push_back("other"); });
  f.tree.pop_node();
  f.tree.dispatch_action_on_node(f.input, Plain{}, f.cx);
  // Capture goes root, then input. Bubble starts at the input, which handles the action, so there
  // is no "root:bubble".
  EXPECT_EQ(f.calls, (std::vector<std::string>{"root:capture", "input:capture", "input:bubble"}));
  EXPECT_FALSE(f.cx.propagating());
}

TEST(DispatchAction, BubbleListenerMayLetItPropagate) {
  ActionFixture f;
  f.listen(f.root, "root");
  f.listen(f.input, "input", false, true);
  f.tree.dispatch_action_on_node(f.input, Plain{}, f.cx);
  // With propagate() called by the input, the walk goes on outwards and reaches the root's bubble
  // call.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"root:capture", "input:capture", "input:bubble", "root:bubble"}));
}

TEST(DispatchAction, CaptureStopPreventsEveryBubble) {
  ActionFixture f;
  f.listen(f.root, "root", true);
  f.listen(f.input, "input");
  f.tree.dispatch_action_on_node(f.input, Plain{}, f.cx);
  // The root is first in the capture walk, so stopping there also keeps the input from its capture
  // call.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"root:capture"}));
}

TEST(DispatchAction, NoListenerOfTheTypeDoesNothing) {
  ActionFixture f;
  f.listen(f.input, "input");
  f.tree.dispatch_action_on_node(f.input, Other{}, f.cx);
  EXPECT_TRUE(f.calls.empty());
  // Propagation still on after the dispatch is how an unhandled action can be told from a handled
  // one.
  EXPECT_TRUE(f.cx.propagating());
  // Dispatched on the pane, the input's listener is not on the path.
  f.tree.dispatch_action_on_node(f.pane, Plain{}, f.cx);
  EXPECT_TRUE(f.calls.empty());
}

// A local event type: listeners get it back from the KeyEventRef by naming the type.
struct KeyDown {
  std::string key;
};

TEST(DispatchKeyEvent, CaptureThenBubbleUntilStopped) {
  ActionFixture f;
  for (DispatchNodeId node : {f.root, f.pane, f.input}) {
    f.tree.set_active_node(node);
    // `node` is captured by value because the loop variable is gone by the time the event is
    // dispatched.
    f.tree.on_key_event([&f, node](const KeyEventRef& e, DispatchPhase p, DispatchContext& c) {
      ASSERT_NE(e.get<KeyDown>(), nullptr);
      f.calls.push_back(std::to_string(node) + (p == DispatchPhase::Capture ? "c" : "b"));
      if (node == f.pane && p == DispatchPhase::Bubble) c.stop_propagation();
    });
    f.tree.pop_node();
  }
  KeyDown down{"a"};
  DispatchPath path = f.tree.dispatch_path(f.input);
  f.tree.dispatch_key_event(path, KeyEventRef(down), f.cx);
  // Key events go on bubbling unless stopped, in contrast to actions: 2b is followed by 1b without
  // any propagate() call. The pane stops there, so 0b is absent.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"0c", "1c", "2c", "2b", "1b"}));
}

TEST(DispatchKeyEvent, ListenersAddedDuringTheWalkWaitForTheNextEvent) {
  ActionFixture f;
  int added_calls = 0;
  f.tree.set_active_node(f.input);
  f.tree.on_key_event([&](const KeyEventRef&, DispatchPhase p, DispatchContext&) {
    // Without this return the bubble call would add a second listener.
    if (p != DispatchPhase::Capture) return;
    f.tree.set_active_node(f.input);
    f.tree.on_key_event([&](const KeyEventRef&, DispatchPhase, DispatchContext&) { ++added_calls; });
    f.tree.pop_node();
  });
  f.tree.pop_node();
  KeyDown down{"a"};
  f.tree.dispatch_key_event(f.tree.dispatch_path(f.input), KeyEventRef(down), f.cx);
  EXPECT_EQ(added_calls, 1);  // only its bubble call: it was not there for the capture walk
}

TEST(DispatchModifiersChanged, DeepestFirstUntilStopped) {
  ActionFixture f;
  for (DispatchNodeId node : {f.root, f.pane, f.input}) {
    f.tree.set_active_node(node);
    // These listeners take no phase: there is a single walk, from the deepest node outwards.
    f.tree.on_modifiers_changed([&f, node](const KeyEventRef&, DispatchContext& c) {
      f.calls.push_back(std::to_string(node));
      if (node == f.pane) c.stop_propagation();
    });
    f.tree.pop_node();
  }
  Modifiers m;
  f.tree.dispatch_modifiers_changed(f.tree.dispatch_path(f.input), KeyEventRef(m), f.cx);
  // The pane's stop at node 1 keeps the event from the root, node 0.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"2", "1"}));
}

TEST(FocusHandle, ContainsFocusedAsksTheRenderedTree) {
  auto map = std::make_shared<FocusMap>();
  FocusHandle outer = FocusHandle::create(map);
  FocusHandle inner = FocusHandle::create(map);
  FocusHandle elsewhere = FocusHandle::create(map);
  DispatchTree tree(std::make_shared<Keymap>());
  tree.push_node();
  tree.push_node();
  // `outer` goes on the second node and `inner` on the one nested in it; `elsewhere` is given no
  // node at all.
  tree.set_focus_id(outer.id());
  tree.push_node();
  tree.set_focus_id(inner.id());
  EXPECT_TRUE(outer.contains_focused(inner.id(), tree));
  EXPECT_TRUE(inner.contains_focused(inner.id(), tree));
  EXPECT_FALSE(inner.contains_focused(outer.id(), tree));
  EXPECT_FALSE(elsewhere.contains_focused(inner.id(), tree));
  EXPECT_FALSE(outer.contains_focused(std::nullopt, tree));
  // The id is copied out first, since the handle is then moved into `gone` and dropped at the end
  // of that scope. An id whose handle no longer exists must simply count as not contained.
  FocusId stale = elsewhere.id();
  { FocusHandle gone = std::move(elsewhere); }
  map->release_dropped();
  EXPECT_FALSE(outer.contains_focused(stale, tree));
}

}  // namespace
}  // namespace dore
