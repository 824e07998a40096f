// Probe: a small element for tests of the frame cycle. It lays out with a given style over its
// children, records every phase it runs ("layout a", "prepaint a", "paint a") with its bounds
// and the rem size it saw, and runs optional hooks during prepaint and paint. ProbeView: a view whose
// render builds its tree with a given function and counts its renders.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dore/app/app.h"
#include "dore/element/drawable.h"
#include "dore/element/view.h"
#include "dore/test_support/test_platform.h"
#include "dore/test_support/test_platform_window.h"
#include "dore/window/window.h"

namespace dore::test {

struct ProbeLog {
  std::vector<std::string> phases;
  std::map<std::string, Bounds<Pixels>> bounds;
  std::map<std::string, Pixels> rem_sizes;
};

struct Probe {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;
  using Hook = std::function<void(const std::optional<UniqueElementId>&, Window&, App&)>;

  Probe(std::string name, std::shared_ptr<ProbeLog> log, Style style = {}, std::vector<AnyElement> children = {})
      : name(std::move(name)), log(std::move(log)), style(std::move(style)), children(std::move(children)) {}

  std::string name;
  std::shared_ptr<ProbeLog> log;
  Style style;
  std::vector<AnyElement> children;
  std::optional<ElementId> element_id;
  Hook on_prepaint;
  Hook on_paint;

  std::optional<ElementId> id() const { return element_id; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app) {
    log->phases.push_back("layout " + name);
    std::vector<LayoutNodeId> ids;
    for (AnyElement& child : children) ids.push_back(child.request_layout(window, app));
    return {window.request_layout(style, ids), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState&,
                         Window& window, App& app) {
    log->phases.push_back("prepaint " + name);
    log->bounds[name] = bounds;
    log->rem_sizes[name] = window.rem_size();
    if (on_prepaint) on_prepaint(id, window, app);
    for (AnyElement& child : children) child.prepaint(window, app);
    return {};
  }
  void paint(const std::optional<UniqueElementId>& id, Bounds<Pixels>, RequestLayoutState&, PrepaintState&,
             Window& window, App& app) {
    log->phases.push_back("paint " + name);
    if (on_paint) on_paint(id, window, app);
    for (AnyElement& child : children) child.paint(window, app);
  }
};

inline Style sized(float width, float height) {
  Style style;
  style.size = {Length::pixels(width), Length::pixels(height)};
  return style;
}

struct ProbeView {
  std::function<AnyElement(Window&, App&)> build;
  int renders = 0;

  AnyElement render(Window& window, Context<ProbeView>& cx) {
    ++renders;
    return build(window, cx.app());
  }
};

// An App on the test platform with one window of the given size, whose root is a ProbeView.
struct WindowFixture {
  explicit WindowFixture(std::function<AnyElement(Window&, App&)> build, Size<Pixels> size = {Pixels{800}, Pixels{600}},
                         float scale_factor = 1.0f)
      : platform(std::make_shared<TestPlatform>()), app(App::create(platform)) {
    root = app->new_entity<ProbeView>(ProbeView{std::move(build)});
    auto opened = app->open_window(window_builder(
        WindowOptions{}, TestPlatformWindow::opener(&platform_window, size, scale_factor), [this](Window& w, App&) {
          window = &w;
          return AnyView::from(*root);
        }));
    handle = *opened;
  }
  ~WindowFixture() {
    root.reset();
    app.reset();
  }
  int renders() const { return app->read(*root).renders; }
  // One platform frame.
  void frame(RequestFrameOptions options = {}) { platform_window->request_frame(options); }

  std::shared_ptr<TestPlatform> platform;
  std::shared_ptr<App> app;
  std::optional<Entity<ProbeView>> root;
  Window* window = nullptr;
  TestPlatformWindow* platform_window = nullptr;
  AnyWindowHandle handle;
};

}  // namespace dore::test
