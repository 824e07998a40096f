// WindowRoot: the root view of every application window. It makes the window a focus scope with
// tab navigation ("tab" and "shift-tab" through the focus-tab actions), hosts the content view
// inside a container the application styles (the wrapper), the layers above the content in
// order, and the frames-per-second counter above everything.
//
// A layer is a view that an overlay (a popup, a dialog) puts above the window under the id of
// the element that opened it; the owner removes its layers by that id. Several layers may share
// an id, and every one of them goes when it is removed.
//
//   window_builder(options, opener, window_root_builder([](Window&, App& app) { return content; }));
//
// Other code reaches the root through window_root(window); a window whose root is another view
// is fatal.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "dore/app/app.h"
#include "dore/div/div.h"
#include "dore/element/any_view.h"
#include "dore/element/element_id.h"
#include "dore/window/window_options.h"
#include "dore/window_root/fps_counter.h"

namespace dore {

class WindowRoot {
 public:
  using Wrapper = std::function<Div(Div)>;

  WindowRoot(AnyView content, FocusHandle focus_handle, Entity<FpsCounter> fps_counter, Wrapper wrapper = {})
      : content_(std::move(content)),
        focus_handle_(std::move(focus_handle)),
        fps_counter_(std::move(fps_counter)),
        wrapper_(std::move(wrapper)) {}

  AnyElement render(Window& window, Context<WindowRoot>& cx);

  struct Layer {
    UniqueElementId id;
    AnyView view;
  };

  // Views drawn above the content, later ones above earlier ones.
  const std::vector<Layer>& layers() const { return layers_; }
  // Appends a layer above the others.
  void push_layer(UniqueElementId id, AnyView view) { layers_.push_back(Layer{std::move(id), std::move(view)}); }
  // Removes every layer under `id`, keeping the order of the others; answers how many went.
  std::size_t remove_layers(const UniqueElementId& id);
  const AnyView& content() const { return content_; }
  void set_content(AnyView content) { content_ = std::move(content); }
  const FocusHandle& focus_handle() const { return focus_handle_; }
  const Entity<FpsCounter>& fps_counter() const { return fps_counter_; }
  void set_wrapper(Wrapper wrapper) { wrapper_ = std::move(wrapper); }

 private:
  std::vector<Layer> layers_;
  AnyView content_;
  FocusHandle focus_handle_;
  Entity<FpsCounter> fps_counter_;
  Wrapper wrapper_;
};

// The root builder of a window: makes the window's WindowRoot and FpsCounter over the content
// that `content` builds.
RootViewBuilder window_root_builder(RootViewBuilder content, WindowRoot::Wrapper wrapper = {},
                                    FpsSwitches switches = FpsSwitches::process());

// The window's root view as a WindowRoot; fatal "root should be window root" otherwise.
Entity<WindowRoot> window_root(const Window& window);

}  // namespace dore
