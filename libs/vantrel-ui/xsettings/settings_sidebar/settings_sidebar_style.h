// The settings sidebar's element tree, apart from its tab type: the outer 250 px column in the
// Theme's sidebar colours, the growing list of tab buttons and the centred version footer.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ui::xsettings::settings_sidebar {

inline constexpr float kSidebarWidth = 250;

struct TabButton {
  std::string_view label;
  bool selected;
  std::function<void(dore::App&)> on_click;
};

dore::AnyElement sidebar_element(const vara::SharedString& version, std::vector<TabButton> tabs, dore::App& app);

}  // namespace vantrel_ui::xsettings::settings_sidebar
