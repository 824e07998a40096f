// AssetCache: the application's loaded assets, one shared loading task per (asset type, source
// hash), so that every request for one asset awaits one load. Entries are never removed: an
// asset is fetched and decoded at most once per run, and a failed load is not retried. Asking
// for an entry under a key that holds another asset type is fatal. Main thread only.
//
// An asset type A provides `Source`, `Output` (copyable), `key_hash(const Source&)` and
// `load(Source, App&) -> Task<Output>`.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "dore/app/window_like.h"
#include "dore/entity/entity_id.h"
#include "dore/entity/type_id.h"
#include "scheduler/shared_task/shared_task.h"
#include "vara/panic/panic.h"

namespace dore {

struct AssetKey {
  TypeId type;
  std::uint64_t hash = 0;
  friend bool operator==(const AssetKey&, const AssetKey&) = default;
};

struct AssetKeyHash {
  std::size_t operator()(const AssetKey& key) const noexcept {
    return std::hash<TypeId>{}(key.type) ^ (key.hash * 0x9e3779b97f4a7c15ull);
  }
};

// A view that asked for an asset while it was loading, and the window it was drawn in.
struct WaitingView {
  AnyWindowHandle window;
  EntityId view;
};

template <typename Output>
struct AssetEntry {
  scheduler::SharedTask<Output> task;
  // The views that found the load pending, with their windows; told when it finishes.
  std::shared_ptr<std::vector<WaitingView>> waiting_views;
};

class AssetCache {
 public:
  template <typename Output>
  struct Fetched {
    AssetEntry<Output>* entry;
    bool created;
  };

  // The entry under `key`; `spawn()` makes its loading task (already spawned) when there is none.
  template <typename Output, typename Spawn>
  Fetched<Output> fetch(const AssetKey& key, Spawn&& spawn) {
    auto found = entries_.find(key);
    if (found != entries_.end()) {
      if (found->second->output_type != type_id_of<Output>()) {
        vara::panic(fmt::format("asset cache entry of another type under the key of {}", type_name_of<Output>()));
      }
      return {&static_cast<Typed<Output>&>(*found->second).entry, false};
    }
    auto typed = std::make_unique<Typed<Output>>(
        AssetEntry<Output>{scheduler::SharedTask<Output>(spawn()), std::make_shared<std::vector<WaitingView>>()});
    AssetEntry<Output>* entry = &typed->entry;
    entries_.emplace(key, std::move(typed));
    return {entry, true};
  }

  std::size_t size() const { return entries_.size(); }

 private:
  struct Base {
    explicit Base(TypeId type) : output_type(type) {}
    virtual ~Base() = default;
    TypeId output_type;
  };
  template <typename Output>
  struct Typed final : Base {
    explicit Typed(AssetEntry<Output> entry) : Base(type_id_of<Output>()), entry(std::move(entry)) {}
    AssetEntry<Output> entry;
  };

  std::unordered_map<AssetKey, std::unique_ptr<Base>, AssetKeyHash> entries_;
};

}  // namespace dore
