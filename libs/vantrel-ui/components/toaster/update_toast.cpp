/*
 * Follows the updater's state and turns a newly installed version into one toast. The observer
 * compares the reported version with the last one it announced, so repeated reports of that
 * version stop there, and passes a new one to the toaster as a notice whose click handler restarts
 * the program.
 */
#include "vantrel-ui/components/toaster/update_toast.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "xlog/log/log.h"
#include "xupdate/update_manager/update_manager.h"

namespace vantrel_ui::toaster {

namespace {

constexpr std::string_view kTarget = "vantrel_ui::xtoaster::app";

}  // namespace

dore::Entity<Toast> update_toast(const xupdate::SemanticVersion& version, dore::App& app) {
  dore::Entity<Toast> toast = notice_toast(dore::SharedString("Click to update to v" + version.text()), app);
  toast.update(app, [](Toast& t, dore::Context<Toast>&) {
    t.add_element_refiner([](dore::Div div) {
      return std::move(div).id("Toast").on_click(
          [](const dore::ClickEvent&, dore::Window&, dore::App& app) { xupdate::restart(app); });
    });
  });
  return toast;
}

dore::Subscription toast_app_update(const dore::Entity<xupdate::UpdateState>& update_state,
                                    dore::WeakEntity<AppToaster> toaster, dore::App& app) {
  // Held by the observer's closure, so it lasts from one notification to the next.
  auto announced = std::make_shared<std::optional<xupdate::SemanticVersion>>();
  return app.observe(update_state, [toaster, announced](dore::Entity<xupdate::UpdateState> state, dore::App& app) {
    const auto* updated = std::get_if<xupdate::UpdateStatus::Updated>(&state.read(app).status.value);
    // An empty optional equals no version, so the first passes. After 1.2.0, another 1.2.0 returns
    // here and 1.3.0 goes on.
    if (!updated || *announced == updated->version) return;
    auto strong = toaster.upgrade();
    if (!strong) return;
    XLOG_DEBUG(kTarget, "toast_app_update");
    *announced = updated->version;
    AppToaster::add_toast(*strong, update_toast(updated->version, app), app);
  });
}

}  // namespace vantrel_ui::toaster
