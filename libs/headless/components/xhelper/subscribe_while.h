// A subscription that its own callback ends: `f(dore::Entity<T>, const E&, dore::App&) -> bool`
// receives each E the emitter emits, from the next flush on, until it answers false or the
// emitter is released. Nobody holds it: after the last answer it stays inert until its emitter
// goes.
#pragma once

#include <memory>
#include <utility>

#include "dore/app/app.h"

namespace headless {

template <typename E, typename T, typename F>
void subscribe_while(dore::App& app, const dore::Entity<T>& emitter, F f) {
  auto done = std::make_shared<bool>(false);
  app.subscribe<E>(emitter,
                   [done, f = std::move(f)](dore::Entity<T> entity, const E& event, dore::App& app) mutable {
                     if (*done) return;
                     if (!f(std::move(entity), event, app)) *done = true;
                   })
      .detach();
}

}  // namespace headless
