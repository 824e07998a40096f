// RenderTargets: the window-sized textures a frame draws through besides its back buffer: the
// 4-sample path target (colour and stencil) and the texture it resolves into, the backdrop copy
// that glass samples, and the quarter-size blur textures.
#pragma once

#include "dore-linux/gpu/gl_objects.h"
#include "dore/geometry/geometry.h"
#include "vara/error/error.h"

namespace dore_linux {

struct RenderTargets {
  static constexpr GLsizei kPathSamples = 4;

  dore::Size<std::int32_t> size{};
  GlRenderbuffer path_msaa_color;
  GlRenderbuffer path_msaa_stencil;
  GlFramebuffer path_msaa_framebuffer;
  GlTexture path_texture;
  GlFramebuffer path_framebuffer;
  GlTexture backdrop;
  dore::Size<std::int32_t> blur_size{};
  GlTexture blur_rows;  // the horizontal pass, in floats
  GlFramebuffer blur_rows_framebuffer;
  GlTexture blur;
  GlFramebuffer blur_framebuffer;

  // For a frame of the size (each side at least 1); the context must be current.
  static vara::Result<RenderTargets> create(dore::Size<std::int32_t> size, GLint max_samples);
};

// A texture of the size with one level and linear filtering, or an error naming it.
vara::Result<GlTexture> create_texture_2d(dore::Size<std::int32_t> size, GLenum internal_format, GLenum format,
                                          GLenum type, const char* label);
// A framebuffer with `texture` as its only colour attachment.
vara::Result<GlFramebuffer> framebuffer_for(GLuint texture, const char* label);

}  // namespace dore_linux
