/*
 * Stands in for a real frame: drawing turns the entities queued for it into the rendered set,
 * against which later invalidations are checked.
 */
#include "dore/test_support/test_window.h"

namespace dore::test {

WindowBuilder TestWindow::builder(TestWindow** created, std::string debug) {
  // `created` is captured as a pointer and written when the builder runs, so its target must live
  // until then.
  return WindowBuilder{std::move(debug), [created](App&, WindowId id) -> vara::Result<std::unique_ptr<WindowLike>> {
                         auto window = std::make_unique<TestWindow>(id);
                         if (created) *created = window.get();
                         return std::unique_ptr<WindowLike>(std::move(window));
                       }};
}

void TestWindow::draw(App& app) {
  drawing_ = true;
  ++draws_;
  app.entity_map().clear_accessed();
  if (on_draw_) on_draw_(app);
  rendered_ = next_frame_;
  dirty_views_.clear();
  dirty_ = false;
  drawing_ = false;
}

bool TestWindow::invalidate_view(EntityId entity) {
  if (!rendered_.count(entity)) return false;
  dirty_views_.insert(entity);
  if (!drawing_) dirty_ = true;
  return true;
}

}  // namespace dore::test
