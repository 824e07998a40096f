// The application's menus as the platform keeps them: a menu is a name and its items; an item is
// a separator, a submenu, a system menu (one the platform fills itself) or a named action. Menus
// are plain values: copying one copies the tree and shares the immutable actions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dore/action/action.h"

namespace dore {

struct MenuItem {
  enum class Kind : std::uint8_t { Separator, Submenu, SystemMenu, Action };

  Kind kind = Kind::Separator;
  std::string name;
  std::shared_ptr<const Action> action;  // Action items
  std::vector<MenuItem> items;           // Submenu items

  static MenuItem separator() { return MenuItem{}; }
  static MenuItem submenu(std::string name, std::vector<MenuItem> items) {
    return MenuItem{Kind::Submenu, std::move(name), nullptr, std::move(items)};
  }
  static MenuItem system_menu(std::string name) { return MenuItem{Kind::SystemMenu, std::move(name), nullptr, {}}; }
  static MenuItem action_item(std::string name, const Action& action) {
    return MenuItem{Kind::Action, std::move(name), std::shared_ptr<const Action>(action.boxed_clone()), {}};
  }
};

struct Menu {
  std::string name;
  std::vector<MenuItem> items;
};

}  // namespace dore
