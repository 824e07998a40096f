// Drawing a 1280 x 800 frame of 10,000 quads (rounded, bordered) and 2,000 glyphs through the
// renderer (uploads, batches, pipelines) against a bare GL loop that uploads the same instance
// records and draws them with the same programs in two instanced calls; prints the ratio.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_fonts.h"
#include "common/bench_ratio.h"
#include "dore-linux/gpu/gl_renderer.h"
#include "dore-linux/gpu/render_targets.h"
#include "dore-linux/text/text_contrast.h"
#include "dore/scene/paint.h"

namespace {

// Times one finished scene drawn by the offscreen renderer and by a hand-written GL loop. The
// fixture, built once on first use, owns the device, the renderer and the scene, and places the
// glyph tiles in the renderer's own atlas. The bare loop borrows the scene's record arrays, that
// atlas and the device's shader programs, but draws into its own framebuffer. It then compares its
// pixels with the renderer's last frame, so BM_RendererFrame has to run first, as the registration
// order arranges.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

struct Fixture {
  std::shared_ptr<dore_linux::LinuxTextSystem> text = bench_support::plex_text_system();
  std::shared_ptr<dore_linux::EglDevice> device;
  std::unique_ptr<dore_linux::OffscreenRenderer> renderer;
  dore::Scene scene;

  Fixture() {
    auto created = dore_linux::create_offscreen_gpu_device();
    if (!created) std::exit(1);
    device = std::dynamic_pointer_cast<dore_linux::EglDevice>(*created);
    auto made = dore_linux::create_offscreen_renderer(device, {{kWidth}, {kHeight}}, false);
    if (!made) std::exit(1);
    renderer = std::move(*made);

    dore::PaintContext context;
    context.content_mask = dore::ContentMask<dore::Pixels>::whole_window({dore::Pixels{kWidth}, dore::Pixels{kHeight}});
    // The grid steps by 12.8 x 8 pixels and the quads are 12 x 7, so they fill the frame without
    // overlapping: the last one starts at (1267.2, 792) and ends at (1279.2, 799).
    for (int row = 0; row < 100; ++row) {
      for (int column = 0; column < 100; ++column) {
        dore::QuadRequest quad = dore::paint_quad_at(
            {{dore::Pixels{column * 12.8f}, dore::Pixels{row * 8.0f}}, {dore::Pixels{12}, dore::Pixels{7}}},
            dore::rgba_to_hsla({0.2f, 0.4f, 0.8f, 1}));
        quad.corner_radii = dore::Corners<dore::Pixels>::all(dore::Pixels{2});
        quad.border_widths = dore::Edges<dore::Pixels>::all(dore::Pixels{1});
        quad.border_color = dore::rgba_to_hsla({0, 0, 0, 1});
        scene.insert_primitive(dore::quad_primitive(quad, context));
      }
    }
    dore::FontId font = bench_support::font_id(*text, "IBM Plex Sans");
    // Only the letter varies in the key, so the 2,000 sprites share 26 tiles, rasterised on their
    // first use. Origins form 25 rows of 80: i = 1999 lands in column 79, row 24, at (1264, 736).
    for (int i = 0; i < 2000; ++i) {
      dore::GlyphRasterKey key;
      key.font_id = font.value;
      key.glyph_id = text->glyph_for_char(font, U'A' + static_cast<char32_t>(i % 26))->value;
      key.font_size = 14;
      key.scale_factor = 1;
      auto bounds = text->glyph_raster_bounds(key);
      // The tile has to come from the renderer's atlas, because the sprite record stores a place
      // in that atlas and both benchmarks sample its texture.
      auto tile = bench_support::rasterize_into(*renderer->sprite_atlas(), *text, key, *bounds);
      if (!tile || !*tile) std::exit(1);
      dore::Point<dore::Pixels> origin{dore::Pixels{static_cast<float>(i % 80) * 16},
                                       dore::Pixels{16.0f + (i / 80) * 30}};
      dore::GlyphPlacement placement = dore::glyph_placement(origin, 1);
      scene.insert_primitive(dore::MonochromeSprite{0,
                                                    0,
                                                    dore::glyph_sprite_bounds(placement, *bounds),
                                                    context.device_mask(),
                                                    dore::rgba_to_hsla({0, 0, 0, 1}),
                                                    **tile,
                                                    {}});
    }
    // Nothing is inserted after this, so every timed frame of both benchmarks works from the same
    // records.
    scene.finish();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_RendererFrame(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    auto drawn = f.renderer->draw(f.scene);
    if (!drawn) state.SkipWithError(drawn.error().chain().c_str());
    // Waits for the GPU, so an iteration covers the drawing itself and not just the submission of
    // commands. The bare loop ends its iterations the same way.
    glFinish();
  }
  state.counters["batches"] = static_cast<double>(f.scene.batches().size());
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

// The same records drawn with nothing around them: one buffer per kind, two draw calls.
void BM_BareGlLoop(benchmark::State& state) {
  using namespace dore_linux;
  Fixture& f = fixture();
  // The cast is unchecked and relies on the fixture's renderer being a GlRenderer; it is needed to
  // reach the atlas.
  auto& renderer = static_cast<GlRenderer&>(*f.renderer);
  const ShaderPrograms& programs = f.device->programs();
  (void)f.device->ensure_current();
  // A separate target leaves the renderer's last frame untouched for the comparison after the
  // loop.
  auto target = create_texture_2d({kWidth, kHeight}, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, "target");
  auto framebuffer = target ? framebuffer_for(target->get(), "target") : vara::fail("no target");
  if (!framebuffer) {
    state.SkipWithError(framebuffer.error().chain().c_str());
    return;
  }
  GlBuffer params = GlBuffer::create();
  const TextContrastParams& contrast = text_contrast_params();
  // The shaders read this uniform block by position, so the order of the eight floats matters:
  // four gamma ratios fill the first 16 bytes, the target size and the two contrast values the
  // next 16.
  float block[8] = {contrast.gamma_ratios[0],
                    contrast.gamma_ratios[1],
                    contrast.gamma_ratios[2],
                    contrast.gamma_ratios[3],
                    kWidth,
                    kHeight,
                    contrast.grayscale_enhanced_contrast,
                    contrast.enhanced_contrast};
  glBindBuffer(GL_UNIFORM_BUFFER, params.get());
  glBufferData(GL_UNIFORM_BUFFER, sizeof(block), block, GL_DYNAMIC_DRAW);
  GlBuffer records[2] = {GlBuffer::create(), GlBuffer::create()};
  GlTexture views[2] = {GlTexture::create(), GlTexture::create()};
  GlSampler sampler = GlSampler::create();
  // The default minification filter of a GL sampler expects mipmaps; plain linear filtering reads
  // the base level alone.
  glSamplerParameteri(sampler.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // One texture is bound for the whole sprite draw, so all the tiles have to lie in the texture of
  // the first sprite. Asking for it before the loop keeps that lookup out of the measured time.
  auto atlas_texture = renderer.atlas()->texture(f.scene.monochrome_sprites().front().tile.texture_id);

  // Uploads one kind of record afresh and draws it in a single instanced call. The buffer texture
  // exposes the records to the shader as 32-bit words, so no vertex attributes are set up here.
  // Each kind starts at the beginning of its own buffer, hence first_instance is 0, and four strip
  // vertices form the rectangle of one instance.
  auto draw = [&](int which, const ShaderProgram& program, const void* data, std::size_t bytes, GLsizei count) {
    glBindBuffer(GL_TEXTURE_BUFFER, records[which].get());
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + kRecordsUnit);
    glBindTexture(GL_TEXTURE_BUFFER, views[which].get());
    glTexBuffer(GL_TEXTURE_BUFFER, GL_R32UI, records[which].get());
    glUseProgram(program.program.get());
    glUniform1i(program.first_instance, 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
  };
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->get());
    glViewport(0, 0, kWidth, kHeight);
    glBindVertexArray(f.device->vertex_array());
    glBindBufferBase(GL_UNIFORM_BUFFER, kGlobalParamsBinding, params.get());
    for (GLenum plane = GL_CLIP_DISTANCE0; plane <= GL_CLIP_DISTANCE3; ++plane) glEnable(plane);
    glEnable(GL_BLEND);
    // Colour is blended by source alpha, while alpha is simply added. The target is cleared to
    // alpha 1 and its format clamps at 1, so the frame stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto& quads = f.scene.quads();
    draw(0, programs.quad, quads.data(), quads.size() * sizeof(dore::Quad), static_cast<GLsizei>(quads.size()));
    // The quad draw left kRecordsUnit active, so the sprite unit has to be selected before the
    // atlas is bound. Quads go first because the glyphs blend over them.
    glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
    glBindTexture(GL_TEXTURE_2D, atlas_texture->texture);
    glBindSampler(kSpriteUnit, sampler.get());
    const auto& sprites = f.scene.monochrome_sprites();
    draw(1, programs.monochrome_sprite, sprites.data(), sprites.size() * sizeof(dore::MonochromeSprite),
         static_cast<GLsizei>(sprites.size()));
    glFinish();
  }
  // GL keeps an error flag until it is read, so one check after the loop also catches an error
  // raised in an earlier iteration.
  if (GLenum error = glGetError(); error != GL_NO_ERROR)
    state.SkipWithError(fmt::format("GL error 0x{:04X}", error).c_str());
  // The same pixels as the renderer's frame, or the comparison means nothing.
  std::vector<std::uint8_t> bare(kWidth * kHeight * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer->get());
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bare.data());
  auto frame = f.renderer->read_pixels();
  std::size_t differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth * 4; ++x) {
      // glReadPixels returns the bottom row first, while the renderer's pixels are compared from
      // the top: row 0 there matches row 799 here.
      int a = bare[static_cast<std::size_t>(kHeight - 1 - y) * kWidth * 4 + x];
      int b = frame->pixels[static_cast<std::size_t>(y) * kWidth * 4 + x];
      // Counts colour channels, not pixels, and tolerates rounding: 200 against 202 passes, 200
      // against 203 counts. A single counted channel marks the benchmark as failed.
      if (std::abs(a - b) > 2) ++differing;
    }
  }
  if (differing > 0)
    state.SkipWithError(fmt::format("{} channels differ from the renderer's frame", differing).c_str());
}
BENCHMARK(BM_BareGlLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"renderer frame / bare GL loop", "BM_RendererFrame", "BM_BareGlLoop"}});
}
