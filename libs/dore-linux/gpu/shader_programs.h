// ShaderPrograms: the renderer's GLSL programs, compiled and linked once per device from the
// sources embedded in the program (the asset set `shaders`). Every program shares the frame's
// parameter block (binding 0) and reads its instance records from texture unit 1; sprites read
// unit 0, video planes units 2 and 3.
#pragma once

#include "dore-linux/gpu/gl_objects.h"
#include "vara/error/error.h"

namespace dore_linux {

inline constexpr GLuint kGlobalParamsBinding = 0;
inline constexpr GLint kSpriteUnit = 0;
inline constexpr GLint kRecordsUnit = 1;
inline constexpr GLint kLumaUnit = 2;
inline constexpr GLint kChromaUnit = 3;

struct ShaderProgram {
  GlProgram program;
  GLint first_instance = -1;  // u_first_instance
  GLint sigma = -1;           // u_sigma (blur)
  GLint output_size = -1;     // u_output_size (blur)
};

struct ShaderPrograms {
  ShaderProgram shadow;
  ShaderProgram quad;
  ShaderProgram glass;
  ShaderProgram path_rasterization;
  ShaderProgram path_sprite;
  ShaderProgram underline;
  ShaderProgram monochrome_sprite;
  ShaderProgram subpixel_sprite;
  ShaderProgram polychrome_sprite;
  ShaderProgram surface;
  ShaderProgram blur_horizontal;
  ShaderProgram blur_vertical;

  // Needs the device's context current.
  static vara::Result<ShaderPrograms> compile();
};

}  // namespace dore_linux
