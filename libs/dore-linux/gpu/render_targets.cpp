/*
 * Allocates the intermediate images of a renderer for one frame size: a multisampled colour and
 * stencil pair, a path texture, a backdrop and two smaller blur textures. RenderTargets::create
 * takes the single-sampled ones from create_texture_2d and wraps those to be drawn into with
 * framebuffer_for. Each stage is checked, and the first failure ends creation with a label naming
 * it. A context must be current throughout.
 */
#include "dore-linux/gpu/render_targets.h"

#include <algorithm>

#include "dore-linux/gpu/gl_check.h"

namespace dore_linux {

vara::Result<GlTexture> create_texture_2d(dore::Size<std::int32_t> size, GLenum internal_format, GLenum format,
                                          GLenum type, const char* label) {
  GlTexture texture = GlTexture::create();
  glBindTexture(GL_TEXTURE_2D, texture.get());
  // Allocates only; the contents are undefined until something is drawn or copied in.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal_format), size.width, size.height, 0, format, type,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  TRY(gl_check(label));
  return texture;
}

vara::Result<GlFramebuffer> framebuffer_for(GLuint texture, const char* label) {
  GlFramebuffer framebuffer = GlFramebuffer::create();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
  // The framebuffer does not own the texture, so the caller has to keep it for as long as it draws
  // here.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is judged, so the failure path leaves the default framebuffer bound
  // too.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) return vara::fail("{}: framebuffer incomplete (0x{:04X})", label, status);
  return framebuffer;
}

vara::Result<RenderTargets> RenderTargets::create(dore::Size<std::int32_t> size, GLint max_samples) {
  RenderTargets targets;
  targets.size = size;
  // A reported maximum of 0 counts as 1, and one above kPathSamples is cut down to it.
  GLsizei samples = std::min<GLsizei>(kPathSamples, std::max<GLint>(max_samples, 1));

  targets.path_msaa_color = GlRenderbuffer::create();
  glBindRenderbuffer(GL_RENDERBUFFER, targets.path_msaa_color.get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width, size.height);
  targets.path_msaa_stencil = GlRenderbuffer::create();
  glBindRenderbuffer(GL_RENDERBUFFER, targets.path_msaa_stencil.get());
  // Uses the same sample count as the colour buffer; with differing counts the framebuffer would
  // be incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.width, size.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  TRY(gl_check("Creating the path target"));
  targets.path_msaa_framebuffer = GlFramebuffer::create();
  glBindFramebuffer(GL_FRAMEBUFFER, targets.path_msaa_framebuffer.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targets.path_msaa_color.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            targets.path_msaa_stencil.get());
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) return vara::fail("Creating the path target: incomplete (0x{:04X})", status);

  // Matches the multisampled colour buffer in size and format, so that buffer can be resolved into
  // it.
  targets.path_texture = TRY(create_texture_2d(size, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, "Creating the path texture"));
  targets.path_framebuffer = TRY(framebuffer_for(targets.path_texture.get(), "Creating the path texture"));
  targets.backdrop = TRY(create_texture_2d(size, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, "Creating the backdrop texture"));

  // A quarter each way but at least 1, since an image with a zero side cannot be drawn into:
  // 1921x3 gives 480x1.
  targets.blur_size = {std::max(size.width / 4, 1), std::max(size.height / 4, 1)};
  // Holds floats, so values stored here are not rounded to 8 bits as they are in blur.
  targets.blur_rows =
      TRY(create_texture_2d(targets.blur_size, GL_RGBA32F, GL_RGBA, GL_FLOAT, "Creating the blur textures"));
  targets.blur_rows_framebuffer = TRY(framebuffer_for(targets.blur_rows.get(), "Creating the blur textures"));
  targets.blur =
      TRY(create_texture_2d(targets.blur_size, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, "Creating the blur textures"));
  targets.blur_framebuffer = TRY(framebuffer_for(targets.blur.get(), "Creating the blur textures"));
  return targets;
}

}  // namespace dore_linux
