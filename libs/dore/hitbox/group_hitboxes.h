// GroupHitboxes: the application-wide stacks of group hitboxes. While an element with a group
// name paints its content, its hitbox is the top of that name's stack, so descendants can style
// themselves by the hover or press of that ancestor. Groups are pushed only during paint:
// during request_layout and prepaint `top` finds nothing. A name once pushed keeps its entry.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "dore/hitbox/hitbox.h"
#include "dore/shared_string/shared_string.h"

namespace dore {

class App;

class GroupHitboxes {
 public:
  void push(const SharedString& group, HitboxId id) { groups_[group].push_back(id); }
  // Fatal for a name that was never pushed.
  void pop(const SharedString& group);
  std::optional<HitboxId> top(const SharedString& group) const;

 private:
  std::unordered_map<SharedString, std::vector<HitboxId>> groups_;
};

// The application's group stacks, created on first use.
GroupHitboxes& group_hitboxes(App& app);

}  // namespace dore
