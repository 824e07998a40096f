// A texture of the device's context handed to the scene as a surface plane (a video frame's
// luma or chroma). A view made from a name leaves the texture to whoever made it; one made from
// an owned texture keeps it alive while any scene holds the view.
#pragma once

#include <epoxy/gl.h>

#include "dore-linux/gpu/gl_objects.h"
#include "dore/scene/primitives.h"

namespace dore_linux {

class GlTextureView final : public dore::PlatformTextureView {
 public:
  explicit GlTextureView(GLuint texture) : texture_(texture) {}
  explicit GlTextureView(GlTexture owned) : owned_(std::move(owned)), texture_(owned_.get()) {}
  GLuint texture() const { return texture_; }

 private:
  GlTexture owned_;
  GLuint texture_;
};

}  // namespace dore_linux
