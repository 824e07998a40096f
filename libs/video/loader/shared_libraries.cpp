/*
 * Opens each library with dlopen and resolves a name by asking the handles in the order they were
 * opened, so the first library that has it supplies it.
 */
#include "video/loader/shared_libraries.h"

#include <dlfcn.h>

namespace video {

vara::Result<SharedLibraries> SharedLibraries::open(std::string_view what, std::initializer_list<const char*> names) {
  SharedLibraries libraries;
  libraries.what_ = what;
  for (const char* name : names) {
    // RTLD_NOW makes unresolved symbols fail here rather than at a first call.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return vara::fail("{} is not available: {}", what, dlerror());
    libraries.handles_.push_back(handle);
  }
  return libraries;
}

void* SharedLibraries::find(const char* name) const {
  for (void* handle : handles_) {
    if (void* found = dlsym(handle, name)) return found;
  }
  return nullptr;
}

}  // namespace video
