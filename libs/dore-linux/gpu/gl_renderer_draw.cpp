// The frame: uploads, batches in draw order, presentation.
#include <algorithm>
#include <cmath>
#include <vector>

#include "dore-linux/gpu/gl_check.h"
#include "dore-linux/gpu/gl_renderer.h"
#include "dore-linux/gpu/gl_texture_view.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr std::string_view kTarget = "dore_linux::renderer";
constexpr float kBlurSigma = 5.0f;

// Copied byte for byte into the uniform buffer, so the order and types of the fields are part of
// the shader interface: four floats at offset 0, two at 16, and one each at 24 and 28, 32 bytes in
// all.
struct GlobalParams {
  float gamma_ratios[4];
  float global_viewport_size[2];
  float grayscale_enhanced_contrast;
  float subpixel_enhanced_contrast;
};
static_assert(sizeof(GlobalParams) == 32);

// One vertex of a path as the rasterisation program reads it.
struct PathRasterizationVertex {
  dore::Point<dore::DeviceUnits> xy_position;
  dore::Point<float> st_position;
  // The fill and the clipped bounds belong to the path and are repeated in each of its vertices,
  // so one upload can carry many paths.
  dore::QuadBackground fill;
  dore::DeviceBounds bounds;
};
// RenderPipelines::create gives this same number as the record size of the path rasterisation
// buffer; the two must change together.
static_assert(sizeof(PathRasterizationVertex) == 436);

// Sets the complete blend state for a mode, so the result does not depend on the mode before it.
// The colour mask is reset first because Subpixel turns alpha writes off.
void apply_blend(BlendState blend) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlendEquation(GL_FUNC_ADD);
  switch (blend) {
    case BlendState::Alpha:
      glEnable(GL_BLEND);
      // Colour is not yet multiplied by alpha, so the blend does it. Alpha values add up: 0.5
      // drawn over 0.25 gives 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
      break;
    case BlendState::Premultiplied:
      glEnable(GL_BLEND);
      // The source colour already includes its alpha, hence the factor of one. Alpha composes the
      // same way: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendState::PathSprite:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
      break;
    case BlendState::Subpixel:
      glEnable(GL_BLEND);
      // Dual-source blending: the program's second output weighs each colour channel separately. A
      // weight of 0.25 in red keeps three quarters of the red below it. The mask on the next line
      // leaves the target's alpha untouched, so the alpha factors have no effect.
      glBlendFuncSeparate(GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_COLOR, GL_ONE, GL_ZERO);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
      break;
    case BlendState::Replace: glDisable(GL_BLEND); break;
  }
}

// Uploads a list of scene records whose layout the shaders read as they are.
template <typename Record>
vara::Result<void> upload_list(PipelineState& pipeline, const std::vector<Record>& records) {
  // An empty list leaves the buffer with whatever an earlier frame put there.
  if (records.empty()) return {};
  return pipeline.buffer.upload(records.data(), records.size());
}

dore::DeviceBounds clipped_bounds(const dore::Path<dore::DeviceUnits>& path) {
  return path.bounds.intersect(path.content_mask.bounds);
}

// Rectangles to draw the resolved paths back through. Paths of one draw order get one sprite
// each, except that overlapping ones share one, so no pixel of the path texture is blended twice;
// paths of several orders get one sprite covering all of them.
std::vector<dore::DeviceBounds> path_sprites(std::span<const dore::Path<dore::DeviceUnits>> paths) {
  std::vector<dore::DeviceBounds> sprites;
  // Requires at least one path, which draw_paths ensures. Comparing just the two ends finds mixed
  // orders only if the paths come sorted by order.
  if (paths.front().order != paths.back().order) {
    dore::DeviceBounds all = clipped_bounds(paths.front());
    for (const auto& path : paths) all = all.union_with(clipped_bounds(path));
    sprites.push_back(all);
    return sprites;
  }
  for (const auto& path : paths) {
    dore::DeviceBounds bounds = clipped_bounds(path);
    // Joining two rectangles can make the result touch others, so the scan restarts after each
    // merge. With sprites spanning x 0-10 and 20-30, a new 8-22 first grows to 0-22 and then to
    // 0-30, leaving one sprite. Each merge removes a sprite, so the loop ends, and the list stays
    // free of overlaps.
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i].intersects(bounds)) {
          bounds = bounds.union_with(sprites[i]);
          sprites.erase(sprites.begin() + static_cast<std::ptrdiff_t>(i));
          merged = true;
          break;
        }
      }
    }
    sprites.push_back(bounds);
  }
  return sprites;
}

}  // namespace

// A missing device or missing pipelines is treated as a broken invariant and panics, while missing
// targets are an ordinary error the caller can recover from.
vara::Result<void> GlRenderer::draw(const dore::Scene& scene) {
  if (skip_draws_) return {};
  if (!device_) VARA_PANIC("devices missing");
  if (!globals_ || !pipelines_) VARA_PANIC("resources missing");
  // A resize that failed left no targets; frames fail until the device is recreated.
  if (!targets_) return vara::fail("missing render target view");
  auto drawn = draw_frame(scene);
  // Runs before the result is looked at, so a failed frame also gets its reset check. The atlas is
  // told of the end of the frame only when the frame succeeded.
  device_->check_reset();
  if (!drawn) return drawn;
  atlas_->end_frame(scene);
  return {};
}

// The part of a `width` × `height` framebuffer to draw again for `damage`; none: all of it.
std::optional<Scissor> redrawn_part(const dore::SceneDamage& damage, std::int32_t width, std::int32_t height) {
  if (damage.whole) return std::nullopt;
  // A zero-width scissor stands for no change at all; draw_frame tests for that width.
  if (!damage.bounds) return Scissor{};
  // Whole pixels around the change, one more on each side for antialiased edges.
  auto left = std::max(0, static_cast<std::int32_t>(std::floor(damage.bounds->left().value)) - 1);
  auto top = std::max(0, static_cast<std::int32_t>(std::floor(damage.bounds->top().value)) - 1);
  auto right = std::min(width, static_cast<std::int32_t>(std::ceil(damage.bounds->right().value)) + 1);
  auto bottom = std::min(height, static_cast<std::int32_t>(std::ceil(damage.bounds->bottom().value)) + 1);
  // A change spanning x 20.4 to 30.2 gives left 19 and right 32, a width of 13, if the framebuffer
  // is that wide. A change wholly outside the framebuffer ends up empty after the clamping and
  // counts as no change.
  if (right <= left || bottom <= top) return Scissor{};
  return Scissor{left, top, right - left, bottom - top};
}

vara::Result<void> GlRenderer::draw_frame(const dore::Scene& scene) {
  const bool transparent = surface_->transparent();
  if (auto bound = surface_->bind(*device_); !bound) return bound;

  // What the framebuffer already shows is kept; only the region that changed is drawn again.
  dore::SceneFingerprint print = dore::SceneFingerprint::of(scene);
  last_redrawn_.reset();
  // A partial redraw needs both a fingerprint of the last presented frame and a surface that still
  // holds its pixels. Otherwise last_redrawn_ stays empty and the whole frame is drawn.
  if (drawn_ && surface_->keeps_last_frame())
    last_redrawn_ = redrawn_part(print.damage_since(*drawn_), width_, height_);
  // Cleared before any drawing and set again only after presenting, so a frame that fails midway
  // forces the next one to be drawn whole.
  drawn_.reset();

  GlobalParams params{};
  std::copy(text_contrast_params_->gamma_ratios.begin(), text_contrast_params_->gamma_ratios.end(),
            params.gamma_ratios);
  params.global_viewport_size[0] = static_cast<float>(width_);
  params.global_viewport_size[1] = static_cast<float>(height_);
  params.grayscale_enhanced_contrast = text_contrast_params_->grayscale_enhanced_contrast;
  params.subpixel_enhanced_contrast = text_contrast_params_->enhanced_contrast;
  glBindBuffer(GL_UNIFORM_BUFFER, globals_->global_params.get());
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(params), &params);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);

  auto target = surface_->framebuffer();
  if (!target) return vara::fail("missing render target view");

  glBindFramebuffer(GL_FRAMEBUFFER, *target);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  if (last_redrawn_) {
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, while the scissor counts from the top. In a framebuffer 20
    // high, a part at y 1 with height 12 starts at 20 - 1 - 12 = 7.
    glScissor(last_redrawn_->x, height_ - last_redrawn_->y - last_redrawn_->height, last_redrawn_->width,
              last_redrawn_->height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glDisable(GL_CULL_FACE);
  // Clip distances written by a vertex shader are ignored unless their planes are enabled.
  for (GLenum plane = GL_CLIP_DISTANCE0; plane <= GL_CLIP_DISTANCE3; ++plane) glEnable(plane);
  glBindVertexArray(device_->vertex_array());
  // The last frame may have ended on subpixel text with alpha writes off, and the clear below
  // would then leave old alpha behind.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (transparent) {
    glClearColor(0, 0, 0, 0);
  } else {
    glClearColor(1, 1, 1, 1);
  }
  // The scissor limits the clear too: a partial redraw clears just the changed part, and an empty
  // one clears nothing.
  glClear(GL_COLOR_BUFFER_BIT);

  RenderPipelines& pipelines = *pipelines_;
  // These lists are uploaded whole before the first batch, so a batch's start is an index into the
  // uploaded list. Paths and surfaces are missing here because draw_paths and draw_surfaces upload
  // their own records per batch.
  TRY(upload_list(pipelines.shadow, scene.shadows()));
  TRY(upload_list(pipelines.quad, scene.quads()));
  TRY(upload_list(pipelines.glass, scene.glass()));
  TRY(upload_list(pipelines.underline, scene.underlines()));
  TRY(upload_list(pipelines.monochrome_sprite, scene.monochrome_sprites()));
  TRY(upload_list(pipelines.subpixel_sprite, scene.subpixel_sprites()));
  TRY(upload_list(pipelines.polychrome_sprite, scene.polychrome_sprites()));

  // Nothing changed: the frame is presented as the framebuffer holds it.
  const bool unchanged = last_redrawn_ && last_redrawn_->width == 0;
  // A partial redraw still goes through all batches in order; the scissor discards what falls
  // outside the changed part.
  for (const dore::PrimitiveBatch& batch : unchanged ? std::vector<dore::PrimitiveBatch>{} : scene.batches()) {
    auto drawn = draw_batch(scene, batch, *target);
    if (!drawn) {
      return vara::fail(std::move(drawn.error())
                            .context(fmt::format("scene too large:{} paths, {} shadows, {} quads, {} glasses, {} "
                                                 "underlines, {} mono, {} subpixel, {} poly, {} surfaces",
                                                 scene.paths().size(), scene.shadows().size(), scene.quads().size(),
                                                 scene.glass().size(), scene.underlines().size(),
                                                 scene.monochrome_sprites().size(), scene.subpixel_sprites().size(),
                                                 scene.polychrome_sprites().size(), scene.surfaces().size())));
    }
  }

  if (auto presented = surface_->present(*device_); !presented) {
    return vara::fail(std::move(presented.error()).context("Presenting swap chain failed"));
  }
  glDisable(GL_SCISSOR_TEST);
  drop_present_fence();
  // Placed after the present, so that it signals once the GPU has finished the commands of this
  // frame, and the fence of the frame before is released first.
  present_fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  drawn_ = std::move(print);
  return {};
}

// Expects globals_ to be present and the wanted framebuffer to be bound already. Textures on the
// other units are left to the caller.
void GlRenderer::set_pipeline(const PipelineState& pipeline, GLint first_instance) {
  glUseProgram(pipeline.program->program.get());
  glActiveTexture(GL_TEXTURE0 + kRecordsUnit);
  glBindTexture(GL_TEXTURE_BUFFER, pipeline.buffer.texture());
  // Instance numbering in a draw starts at 0, and OpenGL 3.3 has no base-instance draw call, so
  // the offset is passed as a uniform. A batch with start 5 and count 3 is meant to read records
  // 5, 6 and 7.
  glUniform1i(pipeline.program->first_instance, first_instance);
  glBindBufferBase(GL_UNIFORM_BUFFER, kGlobalParamsBinding, globals_->global_params.get());
  // Restores the full size after the blur passes of draw_glass, which set a viewport of their own.
  glViewport(0, 0, width_, height_);
  apply_blend(pipeline.blend);
}

vara::Result<void> GlRenderer::draw_batch(const dore::Scene& scene, const dore::PrimitiveBatch& batch, GLuint target) {
  RenderPipelines& pipelines = *pipelines_;
  const auto first = static_cast<GLint>(batch.start);
  const auto count = static_cast<GLsizei>(batch.count);
  auto draw_instances = [&](const PipelineState& pipeline) {
    set_pipeline(pipeline, first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
  };
  auto draw_sprites = [&](const PipelineState& pipeline) -> vara::Result<void> {
    auto texture = batch.texture ? atlas_->texture(*batch.texture) : std::nullopt;
    if (!texture) {
      // The tiles' texture is gone (removed while the scene still drew it): nothing to show.
      XLOG_ERROR(kTarget, "sprites of a released atlas texture skipped: {}", batch.count);
      // Reported as success, so the remaining batches are still drawn.
      return {};
    }
    set_pipeline(pipeline, first);
    glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
    glBindTexture(GL_TEXTURE_2D, texture->texture);
    // A bound sampler object overrides the filter and wrap settings stored in the texture itself.
    glBindSampler(kSpriteUnit, globals_->sampler.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    return {};
  };

  switch (batch.kind) {
    case dore::PrimitiveKind::Shadows: draw_instances(pipelines.shadow); break;
    case dore::PrimitiveKind::Quads: draw_instances(pipelines.quad); break;
    case dore::PrimitiveKind::Underlines: draw_instances(pipelines.underline); break;
    case dore::PrimitiveKind::MonochromeSprites: TRY(draw_sprites(pipelines.monochrome_sprite)); break;
    case dore::PrimitiveKind::SubpixelSprites: TRY(draw_sprites(pipelines.subpixel_sprite)); break;
    case dore::PrimitiveKind::PolychromeSprites: TRY(draw_sprites(pipelines.polychrome_sprite)); break;
    case dore::PrimitiveKind::Glass: TRY(draw_glass(batch, target)); break;
    case dore::PrimitiveKind::Paths: TRY(draw_paths(scene, batch, target)); break;
    case dore::PrimitiveKind::Surfaces: TRY(draw_surfaces(scene, batch)); break;
  }
  return gl_check("Drawing a batch");
}

// Works in three steps: rasterise all paths of the batch into the multisampled target, resolve
// that into path_texture, then draw the texture into the frame through the rectangles from
// path_sprites.
vara::Result<void> GlRenderer::draw_paths(const dore::Scene& scene, const dore::PrimitiveBatch& batch, GLuint target) {
  RenderPipelines& pipelines = *pipelines_;
  std::span<const dore::Path<dore::DeviceUnits>> paths(scene.paths().data() + batch.start, batch.count);
  if (paths.empty()) return {};

  std::vector<PathRasterizationVertex> vertices;
  std::vector<std::pair<GLint, GLsizei>> ranges;
  for (const auto& path : paths) {
    const dore::DeviceBounds bounds = clipped_bounds(path);
    // Taken before the path's vertices are appended, so it records where they start. Paths of 6
    // and 9 vertices give the ranges (0, 6) and (6, 9).
    ranges.emplace_back(static_cast<GLint>(vertices.size()), static_cast<GLsizei>(path.vertices.size()));
    for (const auto& vertex : path.vertices) {
      vertices.push_back({vertex.xy_position, vertex.st_position, path.color, bounds});
    }
  }
  TRY(pipelines.path_rasterization.buffer.upload(vertices.data(), vertices.size()));

  glBindFramebuffer(GL_FRAMEBUFFER, targets_->path_msaa_framebuffer.get());
  // The clear obeys the colour mask, and subpixel text leaves alpha masked off: a path buffer
  // cleared without it keeps the alpha of the paths of earlier frames.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClearStencil(0);
  // Stencil clears and writes obey this mask, so all eight bits must be open.
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  set_pipeline(pipelines.path_rasterization, 0);
  // Each sample takes one path's colour at most once, so triangles of one path that overlap
  // (the joins of a stroke) do not blend twice: every path writes its own stencil value and
  // draws only where that value is not yet set.
  glEnable(GL_STENCIL_TEST);
  // The reference value is written only where the stencil test passes, which marks the sample as
  // taken by this path.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    // Eight bits hold the values 1 to 255, with 0 meaning untouched. Path 254 uses 255; path 255
    // would start again at 1, so the stencil is cleared first, or it would be blocked where path 0
    // had drawn.
    if (i > 0 && i % 255 == 0) glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NOTEQUAL, static_cast<GLint>(i % 255 + 1), 0xFF);
    if (ranges[i].second > 0) glDrawArrays(GL_TRIANGLES, ranges[i].first, ranges[i].second);
  }
  glDisable(GL_STENCIL_TEST);

  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_->path_msaa_framebuffer.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_->path_framebuffer.get());
  // A blit from a multisampled framebuffer to a single-sampled one averages the samples. Source
  // and destination rectangles have to be the same size for this.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target);

  std::vector<dore::DeviceBounds> sprites = path_sprites(paths);
  TRY(pipelines.path_sprite.buffer.upload(sprites.data(), sprites.size()));
  set_pipeline(pipelines.path_sprite, 0);
  glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
  glBindTexture(GL_TEXTURE_2D, targets_->path_texture.get());
  glBindSampler(kSpriteUnit, globals_->sampler.get());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sprites.size()));
  return {};
}

vara::Result<void> GlRenderer::draw_glass(const dore::PrimitiveBatch& batch, GLuint target) {
  RenderPipelines& pipelines = *pipelines_;
  const ShaderPrograms& programs = device_->programs();
  // What was drawn so far is what the glass shows.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
  glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
  glBindTexture(GL_TEXTURE_2D, targets_->backdrop.get());
  // Copied into a texture because sampling the target while drawing to it is undefined.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);

  const dore::Size<std::int32_t> blur = targets_->blur_size;
  glViewport(0, 0, blur.width, blur.height);
  apply_blend(BlendState::Replace);
  glBindSampler(kSpriteUnit, globals_->sampler.get());
  auto blur_pass = [&](const ShaderProgram& program, GLuint source, GLuint into) {
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glUseProgram(program.program.get());
    glUniform1f(program.sigma, kBlurSigma);
    glUniform2i(program.output_size, blur.width, blur.height);
    glBindBufferBase(GL_UNIFORM_BUFFER, kGlobalParamsBinding, globals_->global_params.get());
    glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };
  // The Gaussian blur is split into a row pass and a column pass, which costs far fewer samples
  // than a square kernel. The second pass reads what the first wrote, so their order and the two
  // separate textures matter.
  blur_pass(programs.blur_horizontal, targets_->backdrop.get(), targets_->blur_rows_framebuffer.get());
  blur_pass(programs.blur_vertical, targets_->blur_rows.get(), targets_->blur_framebuffer.get());
  glBindFramebuffer(GL_FRAMEBUFFER, target);

  // Also brings back the viewport and blending that the blur passes replaced, and has to follow
  // the rebinding of the target.
  set_pipeline(pipelines.glass, static_cast<GLint>(batch.start));
  glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
  glBindTexture(GL_TEXTURE_2D, targets_->blur.get());
  glBindSampler(kSpriteUnit, globals_->sampler.get());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
  return {};
}

vara::Result<void> GlRenderer::draw_surfaces(const dore::Scene& scene, const dore::PrimitiveBatch& batch) {
  RenderPipelines& pipelines = *pipelines_;
  std::span<const dore::Surface> surfaces(scene.surfaces().data() + batch.start, batch.count);
  std::vector<dore::SurfaceRecord> records;
  records.reserve(surfaces.size());
  for (const auto& surface : surfaces) records.push_back(surface.record());
  // Holds just this batch's records, so the draws below count from 0 and not from batch.start:
  // with a start of 3, the second surface is record 1.
  TRY(pipelines.surface.buffer.upload(records.data(), records.size()));
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    const auto* luma = dynamic_cast<const GlTextureView*>(surfaces[i].luma.get());
    const auto* chroma = dynamic_cast<const GlTextureView*>(surfaces[i].chroma.get());
    // The record of a skipped surface stays in the buffer, which keeps index i right for those
    // after it.
    if (luma == nullptr || chroma == nullptr) continue;
    set_pipeline(pipelines.surface, static_cast<GLint>(i));
    glActiveTexture(GL_TEXTURE0 + kLumaUnit);
    glBindTexture(GL_TEXTURE_2D, luma->texture());
    glBindSampler(kLumaUnit, globals_->sampler.get());
    glActiveTexture(GL_TEXTURE0 + kChromaUnit);
    glBindTexture(GL_TEXTURE_2D, chroma->texture());
    glBindSampler(kChromaUnit, globals_->sampler.get());
    // One draw per surface, because each brings its own pair of luma and chroma textures.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, 1);
  }
  return {};
}

}  // namespace dore_linux
