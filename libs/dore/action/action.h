// Actions: the named commands that key bindings, menus and code dispatch to elements
// ("text_input::Backspace", "focus_tab::Tab"). An action value is handled through the Action
// interface; the program's actions carry no data and are declared with DORE_ACTION:
//
//   namespace dore::focus_tab {
//   DORE_ACTION(focus_tab, Tab);   // the action "focus_tab::Tab", type dore::focus_tab::Tab
//   }
//
// Each declared action adds a registration record (its name, a build function, former names)
// to a process-wide list; ActionRegistry::build checks the list and indexes it by name.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dore/entity/type_id.h"
#include "vara/error/error.h"
#include "xjson/value/document.h"

namespace dore {

class Action {
 public:
  virtual ~Action() = default;

  virtual TypeId type_id() const = 0;
  virtual std::unique_ptr<Action> boxed_clone() const = 0;
  // For actions without data: whether the other action is of the same type.
  virtual bool equals(const Action& other) const = 0;
  // The qualified name, module and type joined by "::".
  virtual std::string_view name() const = 0;
};

// The action as type T, or null when it is another type.
template <typename T>
const T* action_cast(const Action& action) {
  return action.type_id() == dore::type_id_of<T>() ? static_cast<const T*>(&action) : nullptr;
}

// One record per action type.
struct ActionRegistration {
  std::string_view name;
  // From the optional JSON argument to a new action; unit actions ignore the argument.
  vara::Result<std::unique_ptr<Action>> (*build)(std::optional<xjson::Value> argument) = nullptr;
  // The JSON schema of the argument, as text; none for unit actions.
  std::optional<std::string_view> argument_schema;
  std::vector<std::string_view> deprecated_aliases;
  TypeId type_id;
  std::optional<std::string_view> deprecation_message;
  std::optional<std::string_view> documentation;
};

// Adds a record to the process-wide list; called by the static registrations of DORE_ACTION.
bool add_action_registration(ActionRegistration registration);
// Every record added so far, in order of registration.
const std::vector<ActionRegistration>& action_registrations();

// The registry the App builds when it is created.
class ActionRegistry {
 public:
  // Builds the registry from the process-wide list. Two actions with one name, or a deprecated
  // alias equal to another action's name, stop the program naming the duplicate.
  static ActionRegistry build();
  // The same over an explicit list (tests).
  static ActionRegistry build_from(const std::vector<ActionRegistration>& registrations);

  // A new action of the given name (or deprecated alias); "no action named <name>" otherwise.
  vara::Result<std::unique_ptr<Action>> build_action(std::string_view name,
                                                     std::optional<xjson::Value> argument = std::nullopt) const;
  const ActionRegistration* find(std::string_view name) const;
  const ActionRegistration* find(TypeId type) const;
  // The names of all registered actions, sorted.
  std::vector<std::string_view> names() const;

 private:
  struct Impl;
  explicit ActionRegistry(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<const Impl> impl_;
};

// Base of actions without data.
template <typename T>
class UnitAction : public Action {
 public:
  TypeId type_id() const override { return dore::type_id_of<T>(); }
  std::unique_ptr<Action> boxed_clone() const override { return std::make_unique<T>(); }
  bool equals(const Action& other) const override { return other.type_id() == type_id(); }
  std::string_view name() const override { return T::kName; }

  static vara::Result<std::unique_ptr<Action>> build(std::optional<xjson::Value>) { return std::make_unique<T>(); }
  static ActionRegistration registration() {
    ActionRegistration r;
    r.name = T::kName;
    r.build = &UnitAction<T>::build;
    r.type_id = dore::type_id_of<T>();
    return r;
  }
};

namespace no_action {
// Bound to keystrokes to switch off the bindings further out ("no_action::NoAction").
struct NoAction final : UnitAction<NoAction> {
  static constexpr std::string_view kName = "no_action::NoAction";
};
inline const bool NoAction_registered = add_action_registration(NoAction::registration());
}  // namespace no_action

}  // namespace dore

#define DORE_ACTION(module, Name)                                 \
  struct Name final : ::dore::UnitAction<Name> {                  \
    static constexpr std::string_view kName = #module "::" #Name; \
  };                                                              \
  inline const bool Name##_registered = ::dore::add_action_registration(Name::registration())
