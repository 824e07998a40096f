// SharedLibraries: libraries the program opens when it first needs them rather than at start-up
// (FFmpeg, PulseAudio), by their run-time names, and the functions looked up in them. The
// libraries stay open for the life of the process.
#pragma once

#include <initializer_list>
#include <mutex>
#include <string_view>
#include <vector>

#include "vara/error/error.h"
#include "vara/panic/panic.h"

namespace video {

class SharedLibraries {
 public:
  // Every library of `names`, or an error that names `what` and the first that cannot be opened.
  static vara::Result<SharedLibraries> open(std::string_view what, std::initializer_list<const char*> names);

  // Sets `function` to the one named `name` of the first library that has it; fails naming it.
  template <typename Function>
  vara::Result<void> look_up(Function*& function, const char* name) const {
    function = reinterpret_cast<Function*>(find(name));
    if (function == nullptr) return vara::fail("{} has no function {}", what_, name);
    return {};
  }

 private:
  void* find(const char* name) const;

  std::string_view what_;
  std::vector<void*> handles_;
};

// A table of library functions filled once, by the first `load`, from any thread.
template <typename Functions>
class LoadedOnce {
 public:
  using Open = vara::Result<void> (*)(Functions&);
  LoadedOnce(std::string_view what, Open open) : what_(what), open_(open) {}

  vara::Result<void> load() {
    std::call_once(once_, [this] { outcome_ = open_(functions_); });
    return outcome_;
  }
  // Only after a `load` that succeeded.
  const Functions& functions() const {
    if (!outcome_) VARA_PANIC("{} is used before it was loaded", what_);
    return functions_;
  }

 private:
  std::string_view what_;
  Open open_;
  std::once_flag once_;
  Functions functions_;
  vara::Result<void> outcome_ = vara::fail("not loaded");
};

}  // namespace video
