#include "dore/input/app_input.h"

#include "dore/app/app.h"
#include "vara/panic/panic.h"

namespace dore {
namespace {

// The global holds the state by pointer, so that read access to the global can change it
// without queueing global observers on every pointer event.
struct AppInputGlobal {
  std::shared_ptr<AppInputState> state = std::make_shared<AppInputState>();
};

}  // namespace

// Asked several times per element and frame: one lookup once the global exists.
AppInputState& app_input(App& app) {
  if (const AppInputGlobal* global = app.try_global<AppInputGlobal>()) return *global->state;
  app.insert_global(AppInputGlobal{});
  return *app.global<AppInputGlobal>().state;
}

GroupHitboxes& group_hitboxes(App& app) { return app_input(app).group_hitboxes; }

void GroupHitboxes::pop(const SharedString& group) {
  auto found = groups_.find(group);
  if (found == groups_.end()) vara::panic("called `Option::unwrap()` on a `None` value");
  if (!found->second.empty()) found->second.pop_back();
}

std::optional<HitboxId> GroupHitboxes::top(const SharedString& group) const {
  auto found = groups_.find(group);
  if (found == groups_.end() || found->second.empty()) return std::nullopt;
  return found->second.back();
}

Subscription intercept_keystrokes(App& app, KeystrokeInterceptor interceptor) {
  auto [subscription, activate] =
      app_input(app).keystroke_interceptors.insert(std::monostate{}, std::move(interceptor));
  activate();
  return std::move(subscription);
}

Subscription observe_keystrokes(App& app, KeystrokeObserver observer) {
  auto [subscription, activate] = app_input(app).keystroke_observers.insert(
      std::monostate{}, [observer = std::move(observer)](const KeystrokeEvent& event, Window& window, App& app) {
        observer(event, window, app);
        return true;
      });
  activate();
  return std::move(subscription);
}

}  // namespace dore
