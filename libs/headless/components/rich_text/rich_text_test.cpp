/*
 * Tests which renderer a RichText element draws with from frame to frame: one kept under its
 * element id, or one handed in as a weak handle. The fixture's window builds the element from the
 * fixture's fields, so a test changes a field, calls show, and then looks at what the renderer
 * holds. Renderers created along the way are collected by an observer, and runs of the content
 * callback are counted.
 */
#include "headless/components/rich_text/rich_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/components/rich_text/test_support/rich_text_window.h"

namespace headless::rich_text {
namespace {

using test::DivBlock;

// A rich text whose settings the test changes between frames; the renderer is the element's own.
class RichTextElement : public testing::Test {
 protected:
  RichTextElement()
      : window_([this](dore::Window&, dore::App&) {
          // Until show sets an id the window draws an empty element, so frames before that create
          // no renderer and leave content_runs_ at 0.
          if (!id_) return dore::into_any_element(dore::Empty{});
          RichText<DivBlock> text;
          text.element_id = dore::ElementId::name(SharedString(*id_));
          text.selectable = true;
          text.builders = test::div_builders();
          text.builders.root = nullptr;  // the default root
          text.root_style = root_style_;
          if (supplied_) text.renderer = *supplied_;
          if (with_content_) text.content = [this](dore::App&) {
            ++content_runs_;
            return std::pair{SharedString(markdown_), markdown_to_rich_text(markdown_)};
          };
          return dore::into_any_element(std::move(text));
        }) {
    created_ = window_.app().observe_new<RichTextRenderer>(
        [this](dore::Entity<RichTextRenderer> renderer, std::optional<dore::AnyWindowHandle>, dore::App&) {
          // Only a weak handle is kept, so the fixture does not prolong the life of a renderer it
          // has seen.
          renderers_.push_back(renderer.downgrade());
        });
  }
  ~RichTextElement() override { window_.dispatcher().drop_queued_work(); }

  void show(std::string id) {
    id_ = std::move(id);
    window_.redraw();
  }
  // Sends a press and a release at the same point, then redraws so that the selection's positions
  // are those of a finished frame.
  void click(float x, float y, std::size_t clicks) {
    window_.input(dore::MouseDownEvent{dore::MouseButton::left(), {dore::px(x), dore::px(y)}, {}, clicks, false});
    window_.input(dore::MouseUpEvent{dore::MouseButton::left(), {dore::px(x), dore::px(y)}, {}, clicks});
    window_.redraw();
  }
  // The renderer must still be alive, because the upgraded handle is dereferenced without a check.
  std::optional<text::TextSelectionRange> selection_of(const dore::WeakEntity<RichTextRenderer>& renderer) {
    return window_.app().read(*renderer.upgrade()).text_selection().range();
  }

  // The build closure reads these fields through this, so they stand before window_: they are
  // constructed before it and destroyed after it.
  std::optional<std::string> id_;
  std::string markdown_ = "alpha beta";
  std::function<dore::StyleRefinement(dore::StyleRefinement)> root_style_;
  std::optional<dore::WeakEntity<RichTextRenderer>> supplied_;
  bool with_content_ = true;
  int content_runs_ = 0;
  std::vector<dore::WeakEntity<RichTextRenderer>> renderers_;
  dore::test::DivWindow window_;
  dore::Subscription created_;
};

TEST_F(RichTextElement, TheSameIdKeepsItsRendererAndSelectionAcrossFrames) {
  show("one");
  ASSERT_EQ(renderers_.size(), 1u);
  EXPECT_EQ(content_runs_, 1);
  click(85, 10, 2);  // the default 16-pixel font: "beta" from x 96; x 85 is in "alpha "
  std::optional<text::TextSelectionRange> selected = selection_of(renderers_[0]);
  ASSERT_TRUE(selected);
  // The changed field would show up as a second content run or as new text if the element asked
  // for its content again under the same id.
  markdown_ = "ignored: the renderer has its text";
  show("one");
  show("one");
  EXPECT_EQ(renderers_.size(), 1u);
  EXPECT_EQ(content_runs_, 1);
  EXPECT_EQ(window_.app().read(*renderers_[0].upgrade()).text().view(), "alpha beta");
  EXPECT_EQ(selection_of(renderers_[0]), selected);
}

TEST_F(RichTextElement, ANewIdStartsANewRendererWhoseContentRunsAgain) {
  show("one");
  show("two");
  EXPECT_EQ(renderers_.size(), 2u);
  EXPECT_EQ(content_runs_, 2);
}

TEST_F(RichTextElement, AReleasedRendererRendersNothing) {
  {
    // The inner scope drops the only strong handle, so supplied_ refers to a renderer that is gone
    // by the time show builds the element.
    dore::Entity<RichTextRenderer> gone = RichTextRenderer::create(window_.app());
    supplied_ = gone.downgrade();
  }
  window_.app().flush_effects();
  show("one");
  EXPECT_EQ(content_runs_, 0);
}

TEST_F(RichTextElement, ARendererWithoutMarkupRendersNothingUntilItHasSome) {
  dore::Entity<RichTextRenderer> renderer = RichTextRenderer::create(window_.app());
  supplied_ = renderer.downgrade();
  with_content_ = false;
  show("one");
  // With no markup there is no text under the pointer, so this click leaves the range unset; the
  // same click after set_markdown sets one.
  click(20, 10, 1);
  EXPECT_EQ(window_.app().read(renderer).text_selection().range(), std::nullopt);
  window_.app().update(renderer, [](RichTextRenderer& r, dore::Context<RichTextRenderer>& cx) {
    r.set_markdown(SharedString("now text"));
    cx.notify();
  });
  show("one");
  click(20, 10, 1);
  EXPECT_TRUE(window_.app().read(renderer).text_selection().range());
}

TEST_F(RichTextElement, TheRootStyleRefinesTheRootsContainer) {
  int calls = 0;
  root_style_ = [&](dore::StyleRefinement style) {
    ++calls;
    style.size.width = dore::Length::pixels(120);
    return style;
  };
  show("one");
  EXPECT_GE(calls, 1);
  // The text wraps at the root's 120 pixels: "alpha beta" at 16 pixels a character takes two lines.
  window_.app().update(*renderers_[0].upgrade(), [&](RichTextRenderer& r, dore::Context<RichTextRenderer>&) {
    r.text_selection().set_range(10, 10);
  });
  // set_range is given offsets only; this frame's prepaint works out the caret's position for
  // offset 10, the end of "beta" on the second line.
  window_.redraw();
  std::optional<text::TextSelectionRange> caret = selection_of(renderers_[0]);
  ASSERT_TRUE(caret);
  EXPECT_GT(caret->end.position.y, dore::px(0));
}

}  // namespace
}  // namespace headless::rich_text
