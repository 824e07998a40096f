// The element a rich text draws itself with, made afresh each frame by the renderer's view. It
// builds the component tree from the renderer's markup (rich_text_component_builder.h), lays it
// out beside the selection highlight, and with this frame's RichTextLayout: refreshes the
// selection's carets and highlight and runs the autoscroll request (prepaint), installs the key
// context "RichText" with the copy actions, shows the pointing hand over links and registers the
// mouse listeners (paint). A renderer without markup yet renders nothing.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "dore/element/drawable.h"
#include "dore/element/empty.h"
#include "dore/hitbox/hitbox.h"
#include "headless/components/rich_text/rich_text_component/rich_text_component_builder.h"
#include "headless/components/rich_text/xelement/rich_text_layout.h"
#include "headless/components/rich_text/xrenderer/copy.h"
#include "headless/components/rich_text/xrenderer/mouse.h"
#include "headless/components/rich_text/xrenderer/rich_text_renderer.h"

namespace headless::rich_text {

// What one frame of a rich text is built with.
template <RichTextComponent C>
struct RichTextFrame {
  RichTextBuilders<C> builders;
  std::function<dore::StyleRefinement(dore::StyleRefinement)> root_style;
  LinkHandler link_handler;
};

// Refreshes the selection's stored carets from this frame's layout (a caret that cannot be found
// keeps its place) and its highlight, and runs the pending autoscroll.
void prepaint_selection(RichTextRenderer& renderer, const RichTextLayout& layout, dore::Window& window);
// Registers this frame's mouse listeners on the window for the renderer.
void paint_mouse_callbacks(const dore::Entity<RichTextRenderer>& renderer, const RichTextLayout& layout,
                           const dore::Hitbox& hitbox, LinkHandler link_handler, dore::Window& window, dore::App& app);

template <RichTextComponent C>
class RichTextElement {
 public:
  struct RequestLayoutState {
    std::optional<dore::AnyElement> root;
    std::optional<dore::AnyElement> selection;
    std::optional<RichTextLayout> layout;
  };
  struct PrepaintState {
    std::optional<dore::Hitbox> hitbox;
  };

  RichTextElement(RichTextFrame<C> frame, dore::Entity<RichTextRenderer> renderer)
      : frame_(std::move(frame)), renderer_(std::move(renderer)) {}

  std::optional<dore::ElementId> id() const { return std::nullopt; }

  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app) {
    std::shared_ptr<const RichTextMarkups> markups;
    SharedString source;
    std::optional<text::TextSelection> selection;
    std::shared_ptr<KeptSpanTexts> kept;
    app.update(renderer_, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>&) {
      if (!r.has_markups() || !r.has_text_selection()) return;
      markups = r.markups();
      if (r.has_text()) source = r.text();
      selection = r.text_selection();
      kept = r.kept_span_texts();
    });
    RequestLayoutState state;
    if (!markups) {
      state.root = dore::into_any_element(dore::Empty{});
      return {state.root->request_layout(window, app), std::move(state)};
    }
    XLOG_DEBUG("headless::components::rich_text::rich_text::xelement", "rich_text_markups={}",
               debug_markups(*markups));
    // An unchanged long text keeps the storage of its spans, and with it the lines laid out for them.
    kept->begin_build(markups, source);
    RichTextComponents<C> built = build_rich_text_components(frame_.builders, frame_.root_style, *markups,
                                                             source.view(), window, app, kept.get());
    kept->finish_build();
    state.layout.emplace(markups, kept->runs(markups),
                         std::make_shared<const std::vector<RichTextSpanLayout>>(std::move(built.span_layouts)),
                         std::make_shared<const std::vector<SpanLink>>(std::move(built.span_links)));
    state.root = std::move(built.root).into_any_element();
    state.selection = dore::into_any_element(text::TextSelection(std::move(*selection)));
    std::array<dore::LayoutNodeId, 2> children{state.root->request_layout(window, app),
                                               state.selection->request_layout(window, app)};
    return {window.request_layout(dore::Style{}, children), std::move(state)};
  }

  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels> bounds,
                         RequestLayoutState& state, dore::Window& window, dore::App& app) {
    if (!state.layout) {
      state.root->prepaint(window, app);
      return {};
    }
    PrepaintState prepainted{window.insert_hitbox(bounds, dore::HitboxBlocking::PassThrough)};
    window.register_focus(app.read(renderer_).focus_handle().id());
    state.selection->prepaint(window, app);
    state.root->prepaint(window, app);
    app.update(renderer_, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>&) {
      prepaint_selection(r, *state.layout, window);
    });
    return prepainted;
  }

  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels>, RequestLayoutState& state,
             PrepaintState& prepainted, dore::Window& window, dore::App& app) {
    if (!state.layout) {
      state.root->paint(window, app);
      return;
    }
    bind_rich_text_actions(renderer_, *state.layout, window);
    paint_mouse_callbacks(renderer_, *state.layout, *prepainted.hitbox, frame_.link_handler, window, app);
    state.selection->paint(window, app);
    state.root->paint(window, app);
  }

 private:
  RichTextFrame<C> frame_;
  dore::Entity<RichTextRenderer> renderer_;
};

}  // namespace headless::rich_text
