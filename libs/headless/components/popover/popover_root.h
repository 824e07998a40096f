// PopoverRoot: the component behind every popup: menus, selects, their search forms, dialogs and
// drawers. It draws only its trigger. A mouse press on the trigger builds the content through the
// content builder, hands it the root's shared anchor, puts it above the window as a layer of the
// WindowRoot (keyed by the root's id) and moves the keyboard focus into it. When the content
// reports that it has finished closing (PopoverDismissCompletedEvent), the focus goes back to
// the element that had it before, or nowhere, and the layer is removed.
//
//   PopoverRoot<DialogContent>::new_center()
//       .trigger(button)
//       .content([](Window&, App& app) { return std::optional(make_dialog(app)); })
//
// Position-anchored roots (context menus) open on a right press only; the others on any button.
// A root is rebuilt every frame; what survives is its PopoverRootRenderer, element state under
// the root's id (the caller's source location by default), so two roots built by one line share
// it. Closing is the content's business: its Cancel action, its backdrop, a chosen row.
//
// A content type T provides `SharedPopoverContentState popover_content_state() const` and
// `render(Window&, Context<T>&)`.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "dore/element/view.h"
#include "headless/components/popover/popover_anchor.h"
#include "headless/components/popover/popover_content.h"
#include "headless/components/xhelper/component.h"
#include "vara/source_location/source_location.h"

namespace headless::popover {

struct PopoverRootRenderer {
  // The root's id path: the key of its layer in the WindowRoot.
  dore::UniqueElementId unique_element_id;
  // The anchor the root was configured with, copied at every render.
  std::optional<PopoverAnchor> anchor;
  // Made from `anchor` on first use and kept: a later change of the configuration does not
  // reach it, only the trigger bounds and the pressed point do.
  SharedAnchor shared;

  SharedAnchor shared_anchor();
};

template <typename T>
concept PopoverRootLike = requires(const T& content) {
  { content.popover_content_state() } -> std::convertible_to<SharedPopoverContentState>;
};

// What the root needs of a content it opened.
struct OpenedContent {
  dore::AnyView view;
  SharedPopoverContentState state;
};
using ContentBuilder = std::function<std::optional<OpenedContent>(dore::Window&, dore::App&)>;

// The part of the root that does not depend on the content type.
class PopoverRootCore {
 public:
  PopoverRootCore(PopoverAnchorType type, vara::SourceLocation at);

  std::optional<PopoverAnchor>& anchor() { return anchor_; }
  const dore::ElementId& element_id() const { return id_; }
  void set_element_id(dore::ElementId id) { id_ = std::move(id); }
  void set_trigger(std::function<dore::AnyElement()> trigger) { trigger_ = std::move(trigger); }
  void set_content(std::shared_ptr<const ContentBuilder> content) { content_ = std::move(content); }
  void set_corner(Corner corner);

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  dore::ElementId id_;
  std::function<dore::AnyElement()> trigger_;
  std::shared_ptr<const ContentBuilder> content_;
  std::optional<PopoverAnchor> anchor_;
};

template <typename T>
class PopoverRoot : public Component<PopoverRoot<T>> {
 public:
  // The full generic name: roots of different content types render under different scopes.
  static constexpr std::string_view kTypeName = dore::type_name_of<PopoverRoot<T>>();

  static PopoverRoot new_drawer(vara::SourceLocation at = vara::SourceLocation::current()) {
    return PopoverRoot(PopoverAnchorType::Drawer, at);
  }
  static PopoverRoot new_center(vara::SourceLocation at = vara::SourceLocation::current()) {
    return PopoverRoot(PopoverAnchorType::Center, at);
  }
  static PopoverRoot new_component(vara::SourceLocation at = vara::SourceLocation::current()) {
    return PopoverRoot(PopoverAnchorType::Component, at);
  }
  static PopoverRoot new_position(vara::SourceLocation at = vara::SourceLocation::current()) {
    return PopoverRoot(PopoverAnchorType::Position, at);
  }

  // The element that opens the popup; replaces an earlier one.
  template <typename E>
  PopoverRoot trigger(E element) && {
    auto shared = std::make_shared<std::optional<E>>(std::move(element));
    core_.set_trigger([shared]() {
      if (!*shared) vara::panic("called `Option::unwrap()` on a `None` value");
      E taken = std::move(**shared);
      shared->reset();
      return dore::into_any_element(std::move(taken));
    });
    return std::move(*this);
  }
  // Both corners of the anchor: of the trigger a Component panel attaches to, and of the panel
  // placed at a pressed point.
  PopoverRoot corner(Corner corner) && {
    core_.set_corner(corner);
    return std::move(*this);
  }
  // `build(Window&, App&) -> std::optional<dore::Entity<T>>`, called once per opening.
  template <typename F>
      PopoverRoot content(F build) && requires PopoverRootLike<T> {
    core_.set_content(std::make_shared<const ContentBuilder>(
        [build = std::move(build)](dore::Window& window, dore::App& app) -> std::optional<OpenedContent> {
          std::optional<dore::Entity<T>> entity = build(window, app);
          if (!entity) return std::nullopt;
          SharedPopoverContentState state = entity->read(app).popover_content_state();
          return OpenedContent{dore::AnyView::from(*entity), std::move(state)};
        }));
    return std::move(*this);
  }
  // Replaces the caller's source location as the root's id.
  PopoverRoot element_id(dore::ElementId id) && {
    core_.set_element_id(std::move(id));
    return std::move(*this);
  }
  // The configured anchor, for the fields no builder sets.
  std::optional<PopoverAnchor>& anchor() { return core_.anchor(); }

  dore::AnyElement render(dore::Window& window, dore::App& app) { return core_.render(window, app); }

 private:
  PopoverRoot(PopoverAnchorType type, vara::SourceLocation at) : core_(type, at) {}

  PopoverRootCore core_;
};

}  // namespace headless::popover
