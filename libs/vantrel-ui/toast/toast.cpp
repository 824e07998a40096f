/*
 * Adds toasts to a toaster and takes them out again, on request or by timer. Adding a toast with a
 * time-out spawns a detached task that waits and then calls the same dismiss_toast as a manual
 * dismissal. Dismissing by hand does not cancel that task, so removal goes by id, and an id that
 * is already gone changes nothing.
 */
#include "vantrel-ui/toast/toast.h"

#include <algorithm>

#include "vara/uuid/uuid.h"
#include "xlog/log/log.h"

namespace vantrel_ui {

namespace {

constexpr std::string_view kTarget = "vantrel_ui::toast::toaster";

// The parameters are taken by value because the coroutine frame must own them across the wait;
// references could dangle by then. The weak handle does not keep the toaster alive, so the toaster
// may be gone when the timer ends, and then nothing happens.
scheduler::Task<void> dismiss_after(scheduler::Task<void> timer, dore::WeakEntity<Toaster> toaster,
                                    std::string toast_id, dore::AsyncApp cx) {
  co_await timer;
  (void)cx.update([&](dore::App& app) {
    if (auto strong = toaster.upgrade()) dismiss_toast(app, *strong, toast_id);
  });
}

}  // namespace

dore::Entity<Toast> new_toast(dore::App& app) { return app.new_entity<Toast>(Toast{vara::new_uuid_v4(), {}, {}, {}}); }

void add_toast(dore::App& app, const dore::Entity<Toaster>& toaster, dore::Entity<Toast> toast) {
  // `value` refers into the toast entity, so its fields are read before the handle is moved into
  // the toaster below.
  const Toast& value = toast.read(app);
  XLOG_DEBUG(kTarget, "toast_id={}", value.id);
  if (value.timeout) {
    XLOG_DEBUG(kTarget, "toast_timeout={}ms", value.timeout->count());
    app.spawn([timer = app.background_executor().timer(*value.timeout), weak = toaster.downgrade(),
               id = value.id](dore::AsyncApp cx) mutable {
         return dismiss_after(std::move(timer), std::move(weak), std::move(id), std::move(cx));
       })
        .detach();
  }
  app.update(toaster, [&](Toaster& t, dore::Context<Toaster>& cx) {
    t.toasts.push_back(std::move(toast));
    cx.notify();
  });
}

void dismiss_toast(dore::App& app, const dore::Entity<Toaster>& toaster, const std::string& toast_id) {
  std::vector<dore::Entity<Toast>> kept;
  for (const auto& toast : toaster.read(app).toasts) {
    if (toast.read(app).id != toast_id) kept.push_back(toast);
  }
  app.update(toaster, [&](Toaster& t, dore::Context<Toaster>& cx) {
    // Equal sizes mean that no id matched: the list stays as it is and observers are not notified.
    if (kept.size() == t.toasts.size()) return;
    t.toasts = std::move(kept);
    cx.notify();
  });
}

}  // namespace vantrel_ui
