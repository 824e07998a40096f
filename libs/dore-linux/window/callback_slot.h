// Calling a stored callback: it is taken out of its slot for the call and put back afterwards, so
// that a call re-entering the window finds the slot empty and is skipped, and a callback stored
// into the slot meanwhile is kept.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "dore/subscription/unique_function.h"

namespace dore_linux {

// The callback's result; none when the slot was empty. A void callback answers true.
template <typename R, typename... Args, typename... Passed>
auto call_slot(dore::UniqueFunction<R(Args...)>& slot, Passed&&... args)
    -> std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> {
  dore::UniqueFunction<R(Args...)> callback = std::move(slot);
  if (!callback) return std::nullopt;
  if constexpr (std::is_void_v<R>) {
    callback(std::forward<Passed>(args)...);
    if (!slot) slot = std::move(callback);
    return true;
  } else {
    R result = callback(std::forward<Passed>(args)...);
    if (!slot) slot = std::move(callback);
    return result;
  }
}

}  // namespace dore_linux
