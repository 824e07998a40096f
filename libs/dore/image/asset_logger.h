// AssetLogger: wraps an asset load and logs a failure once, at error level under
// "dore::asset::asset_logger", as "Failed to load asset: " and the error's text; the result is
// passed on unchanged. The error type provides `display()`.
#pragma once

#include <utility>

#include "scheduler/task/task.h"
#include "xlog/log/log.h"

namespace dore {

template <typename Output>
scheduler::Task<Output> log_asset_load(scheduler::Task<Output> load) {
  Output result = co_await load;
  if (!result && xlog::enabled(xlog::Level::Error)) {
    XLOG_ERROR("dore::asset::asset_logger", "Failed to load asset: {}", result.error().display());
  }
  co_return result;
}

}  // namespace dore
