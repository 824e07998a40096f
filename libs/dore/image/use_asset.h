// use_asset: a window's view of the asset cache during a frame. It answers the finished output at
// once, or nothing while the load is pending; the first request spawns the load (through the
// asset logger) on the background executor, and when it finishes every view that found it
// pending is notified at the next frame of its window, so that it draws again with the asset.
#pragma once

#include <optional>
#include <vector>

#include "dore/app/app.h"
#include "dore/entity/type_id.h"
#include "dore/image/asset_cache.h"
#include "dore/image/asset_logger.h"
#include "dore/window/window.h"

namespace dore {

template <typename A>
std::optional<typename A::Output> use_asset(const typename A::Source& source, Window& window, App& app) {
  using Output = typename A::Output;
  AssetKey key{type_id_of<A>(), A::key_hash(source)};
  auto fetched = app.asset_cache().fetch<Output>(
      key, [&] { return app.background_executor().spawn(log_asset_load<Output>(A::load(source, app))); });
  scheduler::SharedTask<Output>& task = fetched.entry->task;
  if (task.poll_ready()) return task.poll_resume();
  std::optional<AnyWindowHandle> handle = window.handle();
  std::vector<WaitingView>& waiting = *fetched.entry->waiting_views;
  WaitingView asking{handle.value_or(AnyWindowHandle{}), window.current_view()};
  bool known = false;
  for (const WaitingView& entry : waiting)
    known = known || (entry.window == asking.window && entry.view == asking.view);
  if (handle && !known) waiting.push_back(asking);
  if (fetched.created) {
    app.spawn([task = task, waiting = fetched.entry->waiting_views](AsyncApp cx) mutable -> Task<void> {
         co_await task;
         auto ignored = cx.update([&](App& app) {
           std::vector<WaitingView> views = std::move(*waiting);
           waiting->clear();
           for (const WaitingView& entry : views) {
             auto updated = app.update_window(entry.window, [view = entry.view](WindowLike& window, App&) {
               static_cast<Window&>(window).run_on_next_frame([view](Window&, App& app) { app.notify(view); });
             });
             if (!updated) XLOG_ERROR("dore::window::window", "{}", updated.error().message());
           }
         });
         (void)ignored;
       })
        .detach();
  }
  return std::nullopt;
}

}  // namespace dore
