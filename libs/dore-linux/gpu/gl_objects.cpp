/*
 * Pairs the GL call that creates a name with the one that deletes it, chosen by the template's
 * kind at compile time. Both need a current context.
 */
#include "dore-linux/gpu/gl_objects.h"

namespace dore_linux {

template <GlObjectKind Kind>
GlObject<Kind> GlObject<Kind>::create() {
  GLuint name = 0;
  switch (Kind) {
    case GlObjectKind::Buffer: glGenBuffers(1, &name); break;
    case GlObjectKind::Texture: glGenTextures(1, &name); break;
    case GlObjectKind::Framebuffer: glGenFramebuffers(1, &name); break;
    case GlObjectKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case GlObjectKind::VertexArray: glGenVertexArrays(1, &name); break;
    case GlObjectKind::Sampler: glGenSamplers(1, &name); break;
    case GlObjectKind::Program: name = glCreateProgram(); break;
    // Leaves the name 0, so `create` on this kind returns an object that holds no shader.
    case GlObjectKind::Shader: break;  // made with their stage by glCreateShader
  }
  return GlObject(name);
}

// GL ignores the name 0 in these calls, so deleting an empty object does no harm.
template <GlObjectKind Kind>
void GlObject<Kind>::destroy(GLuint name) {
  switch (Kind) {
    case GlObjectKind::Buffer: glDeleteBuffers(1, &name); break;
    case GlObjectKind::Texture: glDeleteTextures(1, &name); break;
    case GlObjectKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case GlObjectKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case GlObjectKind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case GlObjectKind::Sampler: glDeleteSamplers(1, &name); break;
    case GlObjectKind::Program: glDeleteProgram(name); break;
    case GlObjectKind::Shader: glDeleteShader(name); break;
  }
}

// The member templates are defined in this source file, so other files can link only against the
// kinds instantiated here. A new kind needs a line here and a case in both switches.
template class GlObject<GlObjectKind::Buffer>;
template class GlObject<GlObjectKind::Texture>;
template class GlObject<GlObjectKind::Framebuffer>;
template class GlObject<GlObjectKind::Renderbuffer>;
template class GlObject<GlObjectKind::VertexArray>;
template class GlObject<GlObjectKind::Sampler>;
template class GlObject<GlObjectKind::Program>;
template class GlObject<GlObjectKind::Shader>;

}  // namespace dore_linux
