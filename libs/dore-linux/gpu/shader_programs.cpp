/*
 * Builds each GLSL program by joining the shared common.glsl with one body file and compiling the
 * result twice, once per stage. `ShaderPrograms::compile` calls `link` for every program; `link`
 * loads the sources, compiles both stages, links them, then fixes the block binding and sampler
 * units and records the uniform locations. The first error is passed up through `TRY` and ends the
 * whole build. All of this issues GL calls, so it depends on the current context.
 */
#include "dore-linux/gpu/shader_programs.h"

#include <string>
#include <string_view>

#include "assets/sets/shaders.h"

namespace dore_linux {

namespace {

// The view points at the bytes the lookup returned instead of copying them, and takes its length
// from the asset, so no terminating zero is needed.
vara::Result<std::string_view> shader_source(std::string_view name) {
  auto bytes = assets::sets::shaders().find(fmt::format("shaders/{}", name));
  if (!bytes) return vara::fail("missing shader source {}", name);
  return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

vara::Result<GlShader> compile_stage(GLenum stage, std::string_view label, std::string_view defines,
                                     std::string_view common, std::string_view body) {
  std::string source = fmt::format("#version 330 core\n{}#define {}\n{}\n#line 1 1\n{}", defines,
                                   stage == GL_VERTEX_SHADER ? "VERTEX_SHADER" : "FRAGMENT_SHADER", common, body);
  GlShader shader(glCreateShader(stage));
  const char* text = source.c_str();
  glShaderSource(shader.get(), 1, &text, nullptr);
  glCompileShader(shader.get());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero and is 0 when there is no log; `c_str()`
    // below cuts the message at that zero.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader.get(), length, nullptr, log.data());
    return vara::fail("Compiling the {} {} shader: {}", label, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                      log.c_str());
  }
  return shader;
}

// `glUniform1i` writes to the program in use, so the caller must have made `program` current. A
// name the linked program does not use has location -1 and is skipped, which lets `link` try every
// sampler on every program.
void set_sampler(GLuint program, const char* name, GLint unit) {
  GLint location = glGetUniformLocation(program, name);
  if (location >= 0) glUniform1i(location, unit);
}

vara::Result<ShaderProgram> link(std::string_view label, std::string_view file, std::string_view defines = {}) {
  std::string_view common = TRY(shader_source("common.glsl"));
  std::string_view body = TRY(shader_source(file));
  GlShader vertex = TRY(compile_stage(GL_VERTEX_SHADER, label, defines, common, body));
  GlShader fragment = TRY(compile_stage(GL_FRAGMENT_SHADER, label, defines, common, body));

  ShaderProgram result{GlProgram::create()};
  GLuint program = result.program.get();
  glAttachShader(program, vertex.get());
  glAttachShader(program, fragment.get());
  glLinkProgram(program);
  // An attached shader outlives its deletion, so detaching lets the driver free both stages once
  // their handles go.
  glDetachShader(program, vertex.get());
  glDetachShader(program, fragment.get());
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return vara::fail("Linking the {} program: {}", label, log.c_str());
  }

  // GLSL 3.30 core cannot state a block's binding in the source, so it is set here.
  GLuint block = glGetUniformBlockIndex(program, "GlobalParams");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, kGlobalParamsBinding);
  glUseProgram(program);
  set_sampler(program, "u_records", kRecordsUnit);
  set_sampler(program, "t_sprite", kSpriteUnit);
  set_sampler(program, "blur_source", kSpriteUnit);
  set_sampler(program, "y_texture", kLumaUnit);
  set_sampler(program, "uv_texture", kChromaUnit);
  glUseProgram(0);
  result.first_instance = glGetUniformLocation(program, "u_first_instance");
  result.sigma = glGetUniformLocation(program, "u_sigma");
  result.output_size = glGetUniformLocation(program, "u_output_size");
  return result;
}

}  // namespace

vara::Result<ShaderPrograms> ShaderPrograms::compile() {
  ShaderPrograms programs;
  programs.shadow = TRY(link("shadow", "shadow.glsl"));
  programs.quad = TRY(link("quad", "quad.glsl"));
  programs.glass = TRY(link("glass", "glass.glsl"));
  programs.path_rasterization = TRY(link("path rasterization", "path_rasterization.glsl"));
  programs.path_sprite = TRY(link("path sprite", "path_sprite.glsl"));
  programs.underline = TRY(link("underline", "underline.glsl"));
  programs.monochrome_sprite = TRY(link("monochrome sprite", "monochrome_sprite.glsl"));
  // This and the horizontal blur reuse another program's file; only the define tells the variants
  // apart.
  programs.subpixel_sprite = TRY(link("subpixel sprite", "monochrome_sprite.glsl", "#define SUBPIXEL\n"));
  programs.polychrome_sprite = TRY(link("polychrome sprite", "polychrome_sprite.glsl"));
  programs.surface = TRY(link("surface", "surface.glsl"));
  programs.blur_horizontal = TRY(link("horizontal blur", "blur.glsl", "#define HORIZONTAL\n"));
  programs.blur_vertical = TRY(link("vertical blur", "blur.glsl"));
  return programs;
}

}  // namespace dore_linux
