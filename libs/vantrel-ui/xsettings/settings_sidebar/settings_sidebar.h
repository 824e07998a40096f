// SettingsSidebar: the settings window's column of tabs, 250 px wide, with the program's version
// at its foot. One button per tab, in the given order, the selected one marked; a click selects
// its tab in the shared tab entity and notifies it, so the sidebar and the content follow.
//
// T is a small value type (an enum) with `label(T) -> std::string_view`; the label is also the
// tab button's element id.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ui/xsettings/settings_sidebar/settings_sidebar_style.h"

namespace vantrel_ui::xsettings::settings_sidebar {

template <typename T>
struct SettingsSidebar {
  vara::SharedString version;
  std::vector<T> tabs;
  dore::Entity<T> selected_tab_entity;

  dore::AnyElement render(dore::Window&, dore::Context<SettingsSidebar>& cx) {
    T selected = selected_tab_entity.read(cx.app());
    std::vector<TabButton> buttons;
    buttons.reserve(tabs.size());
    for (T tab : tabs) {
      buttons.push_back(TabButton{label(tab), tab == selected, [entity = selected_tab_entity, tab](dore::App& app) {
                                    app.update(entity, [&](T& value, dore::Context<T>& c) {
                                      value = tab;
                                      c.notify();
                                    });
                                  }});
    }
    return sidebar_element(version, std::move(buttons), cx.app());
  }
};

}  // namespace vantrel_ui::xsettings::settings_sidebar
