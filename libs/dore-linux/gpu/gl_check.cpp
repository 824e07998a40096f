#include "dore-linux/gpu/gl_check.h"

#include <epoxy/gl.h>

namespace dore_linux {

vara::Result<void> gl_check(std::string_view what) {
  GLenum first = GL_NO_ERROR;
  // A lost context can report the same error forever, so the loop is bounded.
  for (int i = 0; i < 16; ++i) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    if (first == GL_NO_ERROR) first = error;
  }
  if (first != GL_NO_ERROR) return vara::fail("{}: GL error 0x{:04X}", what, first);
  return {};
}

}  // namespace dore_linux
