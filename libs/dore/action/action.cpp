/*
 * Collects action records in one process-wide list and turns a copy of it into an immutable index
 * by name, alias and type. Records are added during static initialization, so a registry holds
 * only what was registered before it was built. Both find overloads return pointers into storage
 * that copies of a registry share.
 */
#include "dore/action/action.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "vara/panic/panic.h"

namespace dore {
namespace {

std::vector<ActionRegistration>& registration_list() {
  // A local static is constructed on first use, so registrations from other translation units work
  // in whatever order their initializers run.
  static std::vector<ActionRegistration> list;
  return list;
}

}  // namespace

bool add_action_registration(ActionRegistration registration) {
  registration_list().push_back(std::move(registration));
  // The constant result lets a namespace-scope bool trigger the registration through its
  // initializer.
  return true;
}

const std::vector<ActionRegistration>& action_registrations() { return registration_list(); }

struct ActionRegistry::Impl {
  std::vector<ActionRegistration> records;
  // Values are indexes into records. The keys are views that own no text, so the characters behind
  // names and aliases must outlive the registry.
  std::unordered_map<std::string_view, std::size_t> by_name;  // names and aliases
  std::unordered_map<TypeId, std::size_t> by_type;
};

ActionRegistry ActionRegistry::build() { return build_from(action_registrations()); }

ActionRegistry ActionRegistry::build_from(const std::vector<ActionRegistration>& registrations) {
  auto impl = std::make_shared<Impl>();
  impl->records = registrations;
  for (std::size_t i = 0; i < impl->records.size(); ++i) {
    const ActionRegistration& r = impl->records[i];
    if (!impl->by_name.emplace(r.name, i).second) {
      VARA_PANIC("action with name `{}` is registered more than once", r.name);
    }
    impl->by_type.emplace(r.type_id, i);
  }
  // Aliases wait for a second pass so that a clash with a name is found even when that action was
  // registered later.
  for (std::size_t i = 0; i < impl->records.size(); ++i) {
    const ActionRegistration& r = impl->records[i];
    for (std::string_view alias : r.deprecated_aliases) {
      auto [at, added] = impl->by_name.emplace(alias, i);
      // An alias already taken by another alias, or equal to its own action's name, stops the
      // program too.
      if (!added) {
        VARA_PANIC("action with name `{}` has deprecated alias `{}` that is also the name of action `{}`", r.name,
                   alias, impl->records[at->second].name);
      }
    }
  }
  return ActionRegistry(std::move(impl));
}

vara::Result<std::unique_ptr<Action>> ActionRegistry::build_action(std::string_view name,
                                                                   std::optional<xjson::Value> argument) const {
  const ActionRegistration* r = find(name);
  if (r == nullptr) return vara::fail("no action named {}", name);
  // A deprecated alias builds the same action as the current name.
  return r->build(argument);
}

const ActionRegistration* ActionRegistry::find(std::string_view name) const {
  auto at = impl_->by_name.find(name);
  return at == impl_->by_name.end() ? nullptr : &impl_->records[at->second];
}

const ActionRegistration* ActionRegistry::find(TypeId type) const {
  auto at = impl_->by_type.find(type);
  return at == impl_->by_type.end() ? nullptr : &impl_->records[at->second];
}

std::vector<std::string_view> ActionRegistry::names() const {
  std::vector<std::string_view> out;
  out.reserve(impl_->records.size());
  // Reading records rather than by_name leaves the aliases out.
  for (const ActionRegistration& r : impl_->records) out.push_back(r.name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace dore
