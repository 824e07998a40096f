// Owned OpenGL object names. Each handle deletes its object when dropped, but only while the
// context that created it is current: after a device change the old context's objects are left
// to that context's destruction, so a name is never deleted in a context it does not belong to.
#pragma once

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <utility>

namespace dore_linux {

enum class GlObjectKind { Buffer, Texture, Framebuffer, Renderbuffer, VertexArray, Sampler, Program, Shader };

template <GlObjectKind Kind>
class GlObject {
 public:
  GlObject() = default;
  // Takes ownership of a name made in the current context.
  explicit GlObject(GLuint name) : name_(name), context_(eglGetCurrentContext()) {}
  GlObject(GlObject&& other) noexcept
      : name_(std::exchange(other.name_, 0)), context_(std::exchange(other.context_, EGL_NO_CONTEXT)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      reset();
      name_ = std::exchange(other.name_, 0);
      context_ = std::exchange(other.context_, EGL_NO_CONTEXT);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  ~GlObject() { reset(); }

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }

  void reset() {
    if (name_ != 0 && context_ != EGL_NO_CONTEXT && eglGetCurrentContext() == context_) destroy(name_);
    name_ = 0;
    context_ = EGL_NO_CONTEXT;
  }

  // A fresh object of the kind in the current context.
  static GlObject create();

 private:
  static void destroy(GLuint name);

  GLuint name_ = 0;
  EGLContext context_ = EGL_NO_CONTEXT;
};

using GlBuffer = GlObject<GlObjectKind::Buffer>;
using GlTexture = GlObject<GlObjectKind::Texture>;
using GlFramebuffer = GlObject<GlObjectKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlObjectKind::Renderbuffer>;
using GlVertexArray = GlObject<GlObjectKind::VertexArray>;
using GlSampler = GlObject<GlObjectKind::Sampler>;
using GlProgram = GlObject<GlObjectKind::Program>;
using GlShader = GlObject<GlObjectKind::Shader>;

}  // namespace dore_linux
