// Rasterising 5,000 glyphs (sizes, weights and subpixel offsets of the Latin letters) into a
// fresh GPU atlas through the text system, against FreeType's FT_Load_Glyph and FT_Render_Glyph
// alone on the same glyphs; prints the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench_fonts.h"
#include "common/bench_ratio.h"
#include "dore-linux/atlas/gl_atlas.h"
#include "dore-linux/gpu/egl_device.h"
#include "dore-linux/gpu/offscreen_renderer.h"

namespace {

// Times the same list of glyph keys twice: through the text system into a GL atlas, and through
// bare FreeType calls on the same faces. One fixture, built on first use and shared by both
// benchmarks, holds the text system, the GPU device and the keys. Because both loops walk that one
// list, the ratio compares equal requests. The main function names the two benchmarks for the
// ratio by their registered function names.
constexpr int kGlyphs = 5000;

struct Fixture {
  std::shared_ptr<dore_linux::LinuxTextSystem> system = bench_support::plex_text_system();
  std::shared_ptr<dore_linux::EglDevice> device;
  std::vector<dore::GlyphRasterKey> keys;

  Fixture() {
    auto created = dore_linux::create_offscreen_gpu_device();
    if (!created) std::exit(1);
    device = std::dynamic_pointer_cast<dore_linux::EglDevice>(*created);
    const float weights[] = {400, 700};
    std::vector<dore::FontId> fonts;
    for (float weight : weights) fonts.push_back(bench_support::font_id(*system, "IBM Plex Sans", weight));
    // The index is split like a mixed-radix number: character, then weight, then size, then
    // subpixel step, so no key repeats within 94 * 2 * 14 * 4 = 10,528. For i = 4999 that gives
    // the character '2', weight 700, size 22 and step 1; with 5,000 keys, steps 2 and 3 are not
    // reached.
    for (int i = 0; keys.size() < kGlyphs; ++i) {
      char32_t c = U'!' + static_cast<char32_t>(i % 94);
      dore::FontId font = fonts[(i / 94) % 2];
      dore::GlyphRasterKey key;
      key.font_id = font.value;
      key.glyph_id = system->glyph_for_char(font, c)->value;
      key.font_size = 10.0f + static_cast<float>((i / 188) % 14);
      key.scale_factor = 1;
      key.subpixel_variant_x = static_cast<std::uint8_t>((i / (188 * 14)) % 4);
      keys.push_back(key);
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_RasteriseIntoAtlas(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    // A new atlas for each iteration keeps tiles of the previous pass from being found, so the
    // glyphs are rasterised again. Its construction and destruction are inside the measured time.
    dore_linux::GlAtlas atlas(f.device);
    std::vector<dore::AtlasTextureId> textures;
    for (const auto& key : f.keys) {
      auto bounds = f.system->glyph_raster_bounds(key);
      if (!bounds || bounds->size.width.value == 0) continue;
      auto tile = bench_support::rasterize_into(atlas, *f.system, key, *bounds);
      if (tile && *tile && std::find(textures.begin(), textures.end(), (*tile)->texture_id) == textures.end()) {
        textures.push_back((*tile)->texture_id);
      }
    }
    // As the frame that draws them does: its draws ask for the textures, which sends their tiles.
    for (dore::AtlasTextureId id : textures) benchmark::DoNotOptimize(atlas.texture(id));
    // GL calls may return before their work is done; waiting here charges the uploads to the
    // iteration that issued them.
    glFinish();
  }
  state.counters["glyphs"] = kGlyphs;
}
BENCHMARK(BM_RasteriseIntoAtlas)->Unit(benchmark::kMillisecond);

void BM_FreeTypeRenderAlone(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t coverage = 0;
  for (auto _ : state) {
    for (const auto& key : f.keys) {
      auto face = f.system->face(dore::FontId{key.font_id});
      FT_Face ft = face->ft_face();
      // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: size 10 becomes 640. The
      // subpixel step is in the same unit, so step 1 shifts by 16/64, a quarter pixel. Size and
      // transform stay set on the face, which many keys share, so both are set again for each key
      // before loading.
      FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(key.font_size * 64), 72, 72);
      FT_Vector delta{key.subpixel_variant_x * 16, 0};
      FT_Set_Transform(ft, nullptr, &delta);
      if (FT_Load_Glyph(ft, key.glyph_id, FT_LOAD_TARGET_LIGHT) != 0) continue;
      if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_LIGHT) != 0) continue;
      coverage += ft->glyph->bitmap.rows;
    }
  }
  state.counters["glyphs"] = kGlyphs;
  benchmark::DoNotOptimize(coverage);
}
BENCHMARK(BM_FreeTypeRenderAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"rasterise into the atlas / FT_Render_Glyph alone", "BM_RasteriseIntoAtlas", "BM_FreeTypeRenderAlone"}});
}
