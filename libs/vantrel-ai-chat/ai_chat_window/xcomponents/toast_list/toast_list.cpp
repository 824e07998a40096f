#include "vantrel-ai-chat/ai_chat_window/xcomponents/toast_list/toast_list.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "title-bar/title_bar/title_bar.h"

namespace vantrel_ai_chat::ai_chat_window {

dore::Entity<vantrel_ui::toaster::AppToaster> window_toaster(dore::App& app) {
  auto toaster = vantrel_ui::toaster::AppToaster::create(headless::toaster::ToasterPosition::TopRight, app);
  app.update(toaster, [](vantrel_ui::toaster::AppToaster& t, auto&) {
    t.top_inset = dore::Pixels{title_bar::kTitleBarHeight};
  });
  return toaster;
}

dore::Subscription show_listed_toasts(const dore::Entity<vantrel_ui::Toaster>& list,
                                      dore::WeakEntity<vantrel_ui::toaster::AppToaster> toaster, dore::App& app) {
  // The ids of the listed toasts already handed to the toaster.
  auto shown = std::make_shared<std::set<std::string>>();
  return app.observe(list, [shown, toaster](const dore::Entity<vantrel_ui::Toaster>& listed, dore::App& app) {
    auto target = toaster.upgrade();
    if (!target) return;
    const std::vector<dore::Entity<vantrel_ui::Toast>> toasts = listed.read(app).toasts;
    std::set<std::string> present;
    for (const auto& toast : toasts) present.insert(toast.read(app).id);
    std::erase_if(*shown, [&](const std::string& id) { return !present.contains(id); });
    for (const auto& entry : toasts) {
      const vantrel_ui::Toast& toast = entry.read(app);
      if (!shown->insert(toast.id).second) continue;
      dore::Entity<vantrel_ui::toaster::Toast> notice = vantrel_ui::toaster::notice_toast(toast.content, app);
      app.observe_release(notice, [listed, id = toast.id](vantrel_ui::toaster::Toast&, dore::App& app) {
           vantrel_ui::dismiss_toast(app, listed, id);
         }).detach();
      vantrel_ui::toaster::AppToaster::add_toast(*target, std::move(notice), app);
    }
  });
}

}  // namespace vantrel_ai_chat::ai_chat_window
