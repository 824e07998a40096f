// TestWindow: a window with no screen, for tests of the App. It keeps the flags the App reads
// (dirty, drawing, removed), records which entities its last frame "rendered", counts its draws
// and can run a callback while it draws.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>

#include "dore/app/app.h"
#include "dore/app/window_like.h"

namespace dore::test {

struct TestRootView {};

class TestWindow : public WindowLike {
 public:
  explicit TestWindow(WindowId id) : handle_{id, type_id_of<TestRootView>()} {}

  // A builder that opens a TestWindow; `created` receives a pointer to it (owned by the App).
  static WindowBuilder builder(TestWindow** created = nullptr, std::string debug = "TestWindow");

  std::optional<AnyWindowHandle> handle() const override { return handle_; }
  bool is_dirty() const override { return dirty_; }
  bool is_drawing() const override { return drawing_; }
  void refresh() override {
    if (!drawing_) dirty_ = true;
  }
  bool is_removed() const override { return removed_; }
  void remove_window() override { removed_ = true; }
  void draw(App& app) override;
  bool invalidate_view(EntityId entity) override;
  void activate() override { ++activations_; }
  std::optional<FocusId> focused() const override { return focused_; }
  void blur() override { focused_.reset(); }

  // The entities the next frame renders.
  void render(EntityId entity) { next_frame_.insert(entity); }
  void close() { removed_ = true; }
  void set_dirty(bool dirty) { dirty_ = dirty; }
  void on_draw(std::function<void(App&)> callback) { on_draw_ = std::move(callback); }
  void focus(FocusId id) { focused_ = id; }

  AnyWindowHandle window_handle() const { return handle_; }
  int draws() const { return draws_; }
  int activations() const { return activations_; }
  const std::unordered_set<EntityId>& dirty_views() const { return dirty_views_; }

 private:
  AnyWindowHandle handle_;
  bool dirty_ = false;
  bool drawing_ = false;
  bool removed_ = false;
  int draws_ = 0;
  int activations_ = 0;
  std::optional<FocusId> focused_;
  std::unordered_set<EntityId> rendered_;
  std::unordered_set<EntityId> next_frame_;
  std::unordered_set<EntityId> dirty_views_;
  std::function<void(App&)> on_draw_;
};

}  // namespace dore::test
