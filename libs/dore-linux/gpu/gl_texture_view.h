// A texture of the device's context handed to the scene as a surface plane (a video frame's
// luma or chroma). The texture stays owned by whoever made it.
#pragma once

#include <epoxy/gl.h>

#include "dore/scene/primitives.h"

namespace dore_linux {

class GlTextureView final : public dore::PlatformTextureView {
 public:
  explicit GlTextureView(GLuint texture) : texture_(texture) {}
  GLuint texture() const { return texture_; }

 private:
  GLuint texture_;
};

}  // namespace dore_linux
