// RichText<C>: the unstyled rich-text component. It shows a rich text (Markdown with HTML, already
// turned into markup) as a tree of blocks built from components of type C (rich_text_component.h),
// lays it out and paints it, and lets the user select by dragging and by double and triple clicks,
// follow links and copy ("ctrl-c": the Markdown that covers the selection, "ctrl-shift-c": the
// selected text runs, one per line).
//
// The value is built anew every frame by its caller (a styled set's rich text) and placed in the
// element tree. Its RichTextRenderer keeps document, selection and focus between frames: the one
// the caller supplies, or else the window's element state under this component's id and
// "renderer", made on the first frame. The content source runs once per renderer, while the
// renderer has no text; a new content source is ignored after that (the owner updates the renderer
// itself, RichTextRenderer::set_markdown). A released renderer renders nothing.
//
//   RichText<Block> text;
//   text.element_id = dore::ElementId::integer(message_id);
//   text.content = markdown_content(markdown);
//   text.selectable = true;
//   text.builders.paragraph = [](dore::App&) { return Block::container(dore::div()); };
#pragma once

#include <optional>
#include <utility>

#include "dore/element/drawable.h"
#include "dore/element/view.h"
#include "headless/components/rich_text/rich_text_component/rich_text_component.h"
#include "headless/components/rich_text/xelement/rich_text_element.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "headless/components/rich_text/xrenderer/rich_text_renderer.h"
#include "headless/components/rich_text/xstate/default_root.h"

namespace headless::rich_text {

using ContentSource = dore::UniqueFunction<std::pair<SharedString, RichTextMarkups>(dore::App&)>;

// A content source that converts `markdown` when it runs.
inline ContentSource markdown_content(SharedString markdown) {
  return [markdown = std::move(markdown)](dore::App&) {
    return std::pair{markdown, markdown_to_rich_text(markdown.view())};
  };
}

// The renderer kept under `id` plus "renderer" in the window's element state, made on first use.
dore::Entity<RichTextRenderer> element_renderer(const dore::ElementId& id, dore::Window& window, dore::App& app);
// Completes a renderer on its first frame: focus handle, selection (the element state under `id`
// plus "text_selection") and, when `selectable` is given and the renderer has none, the flag.
void prepare_renderer(RichTextRenderer& renderer, const dore::ElementId& id, std::optional<bool> selectable,
                      dore::Window& window, dore::App& app);

template <RichTextComponent C>
struct RichText {
  static constexpr std::string_view kTypeName = "headless::components::rich_text::rich_text::RichText";

  std::optional<dore::ElementId> element_id;
  std::optional<dore::WeakEntity<RichTextRenderer>> renderer;
  ContentSource content;
  std::optional<bool> selectable;
  // Refines the root's container (when the root is a kind with a plain Div).
  std::function<dore::StyleRefinement(dore::StyleRefinement)> root_style;
  // Called with a clicked link's url; without one the system opens it.
  LinkHandler link_handler;
  // `root` defaults to the Root kind around an empty Div.
  RichTextBuilders<C> builders;

  RichText() { builders.root = &default_root<C>; }

  // ---- Element ----
  using RequestLayoutState = std::optional<dore::AnyElement>;
  using PrepaintState = std::monostate;

  std::optional<dore::ElementId> id() const {
    return element_id ? *element_id : dore::ElementId::name(dore::SharedString::from_static(kTypeName.data()));
  }

  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app) {
    dore::ElementId own_id = *id();
    std::optional<dore::Entity<RichTextRenderer>> entity;
    if (renderer) {
      entity = renderer->upgrade();
    } else {
      entity = element_renderer(own_id, window, app);
    }
    if (!entity) {
      dore::AnyElement empty = dore::into_any_element(dore::Empty{});
      dore::LayoutNodeId node = empty.request_layout(window, app);
      return {node, std::move(empty)};
    }
    app.update(*entity, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>&) {
      prepare_renderer(r, own_id, selectable, window, app);
      if (!r.has_text() && content) {
        auto [text, markups] = content(app);
        r.set_content(std::move(text), std::move(markups));
      }
      if (!builders.root) builders.root = &default_root<C>;
      r.set_pending_builder([frame = RichTextFrame<C>{std::move(builders), std::move(root_style),
                                                      std::move(link_handler)},
                             renderer = *entity](dore::Window&, dore::App&) mutable {
        return dore::into_any_element(RichTextElement<C>(std::move(frame), renderer));
      });
    });
    dore::AnyElement view = dore::AnyView::from(*entity).into_any_element();
    dore::LayoutNodeId node = view.request_layout(window, app);
    return {node, std::move(view)};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                         RequestLayoutState& view, dore::Window& window, dore::App& app) {
    view->prepaint(window, app);
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState& view,
             PrepaintState&, dore::Window& window, dore::App& app) {
    view->paint(window, app);
  }
};

}  // namespace headless::rich_text
