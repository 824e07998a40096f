// StatefulElement: a Div (or an element built on one) given an element id. With the id, its
// interactive state (hover, press, scroll offset, tooltip) persists from frame to frame; the
// wrapper offers the builders that only make sense for an identified element. Becoming a child
// takes the element out (take_inner); the element itself still carries the id.
//
//   AnyElement e = into_any_element(stateful(div(), "sidebar").stateful_style_preset().child(div()));
//
// Any use after the element was taken out is fatal.
#pragma once

#include <optional>
#include <utility>

#include "dore/div/div.h"
#include "dore/element/drawable.h"
#include "dore/style/style.h"
#include "vara/panic/panic.h"

namespace dore {

template <typename E>
class StatefulElement {
 public:
  StatefulElement(E inner, ElementId id) : inner_(std::move(inner)), id_(std::move(id)) {}

  const ElementId& id() const { return id_; }

  E take_inner() {
    E inner = std::move(default_state());
    inner_.reset();
    return inner;
  }
  E& default_state() {
    if (!inner_) vara::panic("default option value must be present");
    return *inner_;
  }
  StyleRefinement& base_style_mut() { return default_state().interactivity.styles.base_style; }
  void push_child(AnyElement child) { default_state().children.push_back(std::move(child)); }

  template <typename C>
  StatefulElement child(C element) && {
    push_child(into_any_element(std::move(element)));
    return std::move(*this);
  }
  // Full width and height.
  StatefulElement stateful_style_preset() && {
    base_style_mut().size.width = Length::fraction_of(1.0f);
    base_style_mut().size.height = Length::fraction_of(1.0f);
    return std::move(*this);
  }
  StatefulElement stateful_background_preset(Hsla color) && {
    base_style_mut().background = Background{color};
    return std::move(*this);
  }
  StatefulElement stateful_overflow_scroll_preset() && {
    base_style_mut().overflow = {Overflow::Scroll, Overflow::Scroll};
    return std::move(*this);
  }

 private:
  std::optional<E> inner_;
  ElementId id_;
};

// Gives the element an id and turns it into its stateful form; a previous id is replaced.
template <typename E>
StatefulElement<E> stateful(E element, ElementId id) {
  element.interactivity.element_id = id;
  return StatefulElement<E>(std::move(element), std::move(id));
}
template <typename E>
StatefulElement<E> stateful(E element, SharedString name) {
  return stateful(std::move(element), ElementId::name(std::move(name)));
}
inline StatefulElement<Div> stateful(Div element, const char* name) {
  return stateful(std::move(element), SharedString::from_static(name));
}

template <typename E>
AnyElement into_any_element(StatefulElement<E> element) {
  return into_any_element(element.take_inner());
}

}  // namespace dore
