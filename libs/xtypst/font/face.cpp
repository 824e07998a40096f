/*
 * Wraps one HarfBuzz font and answers questions about its glyphs in font units: metrics, shaping,
 * outlines and the data of the OpenType MATH table. Loading builds a blob, a face and a font in
 * that order, and the constructor then reads the values that stay fixed. Later queries go through
 * the same immutable font handle, which leaves the scale as it was set at loading.
 */
#include "xtypst/font/face.h"

#include <hb-ot.h>
#include <hb.h>

namespace xtypst {

// Owns one reference to each HarfBuzz object. The members start as null, which the destroy
// functions accept, so a load that stops halfway still releases what it has made.
struct Face::Handles {
  hb_blob_t* blob = nullptr;
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  ~Handles() {
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
};

namespace {

// Most constants are lengths in font units, but the ones with percent in their name are plain
// percentages: 70 means a factor of 0.7, so the user has to divide by 100. Call this only for a
// face with MATH data, as the constructor does.
MathConstants read_constants(hb_font_t* font) {
  auto c = [font](hb_ot_math_constant_t which) { return static_cast<float>(hb_ot_math_get_constant(font, which)); };
  MathConstants k;
  k.script_percent_scale_down = c(HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN);
  k.script_script_percent_scale_down = c(HB_OT_MATH_CONSTANT_SCRIPT_SCRIPT_PERCENT_SCALE_DOWN);
  k.delimited_sub_formula_min_height = c(HB_OT_MATH_CONSTANT_DELIMITED_SUB_FORMULA_MIN_HEIGHT);
  k.display_operator_min_height = c(HB_OT_MATH_CONSTANT_DISPLAY_OPERATOR_MIN_HEIGHT);
  k.axis_height = c(HB_OT_MATH_CONSTANT_AXIS_HEIGHT);
  k.accent_base_height = c(HB_OT_MATH_CONSTANT_ACCENT_BASE_HEIGHT);
  k.subscript_shift_down = c(HB_OT_MATH_CONSTANT_SUBSCRIPT_SHIFT_DOWN);
  k.subscript_top_max = c(HB_OT_MATH_CONSTANT_SUBSCRIPT_TOP_MAX);
  k.subscript_baseline_drop_min = c(HB_OT_MATH_CONSTANT_SUBSCRIPT_BASELINE_DROP_MIN);
  k.superscript_shift_up = c(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP);
  k.superscript_shift_up_cramped = c(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP_CRAMPED);
  k.superscript_bottom_min = c(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MIN);
  k.superscript_baseline_drop_max = c(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BASELINE_DROP_MAX);
  k.sub_superscript_gap_min = c(HB_OT_MATH_CONSTANT_SUB_SUPERSCRIPT_GAP_MIN);
  k.superscript_bottom_max_with_subscript = c(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MAX_WITH_SUBSCRIPT);
  k.space_after_script = c(HB_OT_MATH_CONSTANT_SPACE_AFTER_SCRIPT);
  k.upper_limit_gap_min = c(HB_OT_MATH_CONSTANT_UPPER_LIMIT_GAP_MIN);
  k.upper_limit_baseline_rise_min = c(HB_OT_MATH_CONSTANT_UPPER_LIMIT_BASELINE_RISE_MIN);
  k.lower_limit_gap_min = c(HB_OT_MATH_CONSTANT_LOWER_LIMIT_GAP_MIN);
  k.lower_limit_baseline_drop_min = c(HB_OT_MATH_CONSTANT_LOWER_LIMIT_BASELINE_DROP_MIN);
  k.stack_top_shift_up = c(HB_OT_MATH_CONSTANT_STACK_TOP_SHIFT_UP);
  k.stack_top_display_style_shift_up = c(HB_OT_MATH_CONSTANT_STACK_TOP_DISPLAY_STYLE_SHIFT_UP);
  k.stack_bottom_shift_down = c(HB_OT_MATH_CONSTANT_STACK_BOTTOM_SHIFT_DOWN);
  k.stack_bottom_display_style_shift_down = c(HB_OT_MATH_CONSTANT_STACK_BOTTOM_DISPLAY_STYLE_SHIFT_DOWN);
  k.stack_gap_min = c(HB_OT_MATH_CONSTANT_STACK_GAP_MIN);
  k.stack_display_style_gap_min = c(HB_OT_MATH_CONSTANT_STACK_DISPLAY_STYLE_GAP_MIN);
  k.stretch_stack_top_shift_up = c(HB_OT_MATH_CONSTANT_STRETCH_STACK_TOP_SHIFT_UP);
  k.stretch_stack_bottom_shift_down = c(HB_OT_MATH_CONSTANT_STRETCH_STACK_BOTTOM_SHIFT_DOWN);
  k.stretch_stack_gap_above_min = c(HB_OT_MATH_CONSTANT_STRETCH_STACK_GAP_ABOVE_MIN);
  k.stretch_stack_gap_below_min = c(HB_OT_MATH_CONSTANT_STRETCH_STACK_GAP_BELOW_MIN);
  k.fraction_numerator_shift_up = c(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_SHIFT_UP);
  k.fraction_numerator_display_style_shift_up = c(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_DISPLAY_STYLE_SHIFT_UP);
  k.fraction_denominator_shift_down = c(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_SHIFT_DOWN);
  k.fraction_denominator_display_style_shift_down =
      c(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_DISPLAY_STYLE_SHIFT_DOWN);
  k.fraction_numerator_gap_min = c(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_GAP_MIN);
  k.fraction_num_display_style_gap_min = c(HB_OT_MATH_CONSTANT_FRACTION_NUM_DISPLAY_STYLE_GAP_MIN);
  k.fraction_rule_thickness = c(HB_OT_MATH_CONSTANT_FRACTION_RULE_THICKNESS);
  k.fraction_denominator_gap_min = c(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_GAP_MIN);
  k.fraction_denom_display_style_gap_min = c(HB_OT_MATH_CONSTANT_FRACTION_DENOM_DISPLAY_STYLE_GAP_MIN);
  k.overbar_vertical_gap = c(HB_OT_MATH_CONSTANT_OVERBAR_VERTICAL_GAP);
  k.overbar_rule_thickness = c(HB_OT_MATH_CONSTANT_OVERBAR_RULE_THICKNESS);
  k.overbar_extra_ascender = c(HB_OT_MATH_CONSTANT_OVERBAR_EXTRA_ASCENDER);
  k.underbar_vertical_gap = c(HB_OT_MATH_CONSTANT_UNDERBAR_VERTICAL_GAP);
  k.underbar_rule_thickness = c(HB_OT_MATH_CONSTANT_UNDERBAR_RULE_THICKNESS);
  k.underbar_extra_descender = c(HB_OT_MATH_CONSTANT_UNDERBAR_EXTRA_DESCENDER);
  k.radical_vertical_gap = c(HB_OT_MATH_CONSTANT_RADICAL_VERTICAL_GAP);
  k.radical_display_style_vertical_gap = c(HB_OT_MATH_CONSTANT_RADICAL_DISPLAY_STYLE_VERTICAL_GAP);
  k.radical_rule_thickness = c(HB_OT_MATH_CONSTANT_RADICAL_RULE_THICKNESS);
  k.radical_extra_ascender = c(HB_OT_MATH_CONSTANT_RADICAL_EXTRA_ASCENDER);
  k.radical_kern_before_degree = c(HB_OT_MATH_CONSTANT_RADICAL_KERN_BEFORE_DEGREE);
  k.radical_kern_after_degree = c(HB_OT_MATH_CONSTANT_RADICAL_KERN_AFTER_DEGREE);
  k.radical_degree_bottom_raise_percent = c(HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT);
  return k;
}

// For a vertical stretch the pieces of an assembly run from bottom to top, for a horizontal one
// from left to right.
hb_direction_t direction(bool vertical) { return vertical ? HB_DIRECTION_BTT : HB_DIRECTION_LTR; }

// HarfBuzz's drawing callbacks, forwarded to an OutlineSink.
hb_draw_funcs_t* outline_funcs() {
  // The table is built on first use, shared by all faces and kept until the program ends. It holds
  // no sink of its own: the sink arrives as the draw data of each call, so one table can serve
  // different sinks.
  static hb_draw_funcs_t* funcs = [] {
    hb_draw_funcs_t* f = hb_draw_funcs_create();
    hb_draw_funcs_set_move_to_func(
        f,
        [](hb_draw_funcs_t*, void* sink, hb_draw_state_t*, float x, float y, void*) {
          static_cast<OutlineSink*>(sink)->move_to(x, y);
        },
        nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(
        f,
        [](hb_draw_funcs_t*, void* sink, hb_draw_state_t*, float x, float y, void*) {
          static_cast<OutlineSink*>(sink)->line_to(x, y);
        },
        nullptr, nullptr);
    hb_draw_funcs_set_quadratic_to_func(
        f,
        [](hb_draw_funcs_t*, void* sink, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
          static_cast<OutlineSink*>(sink)->quad_to(cx, cy, x, y);
        },
        nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(
        f,
        [](hb_draw_funcs_t*, void* sink, hb_draw_state_t*, float ax, float ay, float bx, float by, float x, float y,
           void*) { static_cast<OutlineSink*>(sink)->cubic_to(ax, ay, bx, by, x, y); },
        nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(
        f, [](hb_draw_funcs_t*, void* sink, hb_draw_state_t*, void*) { static_cast<OutlineSink*>(sink)->close(); },
        nullptr, nullptr);
    // Once immutable, the callbacks can no longer be replaced, which matters because every later
    // outline call uses this table.
    hb_draw_funcs_make_immutable(f);
    return f;
  }();
  return funcs;
}

}  // namespace

// The handles must already hold a valid face and font. The body reads handles_ and not the
// parameter, which is null after the move. Without MATH data the constants keep their default
// values, so has_math_ tells whether they came from the font.
Face::Face(std::unique_ptr<Handles> handles, std::string name) : handles_(std::move(handles)), name_(std::move(name)) {
  units_per_em_ = static_cast<float>(hb_face_get_upem(handles_->face));
  has_math_ = hb_ot_math_has_data(handles_->face);
  if (has_math_) constants_ = read_constants(handles_->font);
}

// Defined here because destroying the unique_ptr needs the complete Handles type, which exists
// only in this source file.
Face::~Face() = default;

vara::Result<std::unique_ptr<Face>> Face::load(std::span<const std::uint8_t> bytes, std::string name) {
  auto handles = std::make_unique<Handles>();
  // The blob refers to the caller's bytes without copying them, and no destroy callback is given.
  // The bytes must therefore stay valid and unchanged for as long as the Face lives.
  handles->blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                 HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  handles->face = hb_face_create(handles->blob, 0);
  // HarfBuzz returns an empty face rather than null for data it cannot read, so the glyph count is
  // what reveals a bad font. The test comes before the font is created and before name is moved,
  // as the message still needs it.
  if (hb_face_get_glyph_count(handles->face) == 0) return vara::fail("{} holds no font face", name);
  hb_face_make_immutable(handles->face);
  handles->font = hb_font_create(handles->face);
  // The font's scale is its units per em, so every value comes back in font units.
  hb_font_make_immutable(handles->font);
  return std::unique_ptr<Face>(new Face(std::move(handles), std::move(name)));
}

// Looks up the character map directly, without shaping. A missing character gives nullopt, so
// callers can tell it from glyph 0, which fonts use for the missing-glyph shape.
std::optional<std::uint32_t> Face::glyph(char32_t codepoint) const {
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(handles_->font, codepoint, &glyph)) return std::nullopt;
  return glyph;
}

// The result is in font units; dividing it by the units per em and multiplying by the text size
// gives pixels.
float Face::advance(std::uint32_t glyph) const {
  return static_cast<float>(hb_font_get_glyph_h_advance(handles_->font, glyph));
}

GlyphExtents Face::extents(std::uint32_t glyph) const {
  hb_glyph_extents_t e{};
  if (!hb_font_get_glyph_extents(handles_->font, glyph, &e)) return {};
  // HarfBuzz measures the height downwards from the top bearing, so it is normally negative. A top
  // of 700 with a height of -900 gives a bottom of -200. The values are returned as left, right,
  // bottom and top.
  return {static_cast<float>(e.x_bearing), static_cast<float>(e.x_bearing + e.width),
          static_cast<float>(e.y_bearing + e.height), static_cast<float>(e.y_bearing)};
}

std::vector<ShapedGlyph> Face::shape(std::string_view utf8) const {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  // The direction is set before the guess, which fills in only properties that are still unset.
  // The script and language are guessed, but the run stays left to right even for text of a
  // right-to-left script.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(handles_->font, buffer, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, the codepoint field holds a glyph index and no longer a character. A ligature
    // or a decomposed letter can make the number of glyphs differ from the number of characters.
    glyphs.push_back({infos[i].codepoint, static_cast<float>(positions[i].x_advance),
                      static_cast<float>(positions[i].x_offset), static_cast<float>(positions[i].y_offset)});
  }
  // The two arrays belong to the buffer, so their values have to be copied out before it is
  // destroyed.
  hb_buffer_destroy(buffer);
  return glyphs;
}

// HarfBuzz 7 renamed the drawing call, and both branches take the same arguments. The sink is used
// only while the call runs, so it need not outlive it.
void Face::outline(std::uint32_t glyph, OutlineSink& sink) const {
#if HB_VERSION_ATLEAST(7, 0, 0)
  hb_font_draw_glyph(handles_->font, glyph, outline_funcs(), &sink);
#else
  hb_font_get_glyph_shape(handles_->font, glyph, outline_funcs(), &sink);
#endif
}

// A glyph without an entry gives 0, so callers can add the result without a test.
float Face::italic_correction(std::uint32_t glyph) const {
  return static_cast<float>(hb_ot_math_get_glyph_italics_correction(handles_->font, glyph));
}

// Where the font names no attachment point, HarfBuzz returns half the advance width, which centres
// an accent over the glyph.
float Face::top_accent_attachment(std::uint32_t glyph) const {
  return static_cast<float>(hb_ot_math_get_glyph_top_accent_attachment(handles_->font, glyph));
}

// The corner is cast by its number, so the values of KernCorner must match those of
// hb_ot_math_kern_t. The height is in font units and loses its fraction: 120.7 is looked up as
// 120.
float Face::kern(std::uint32_t glyph, KernCorner corner, float height) const {
  return static_cast<float>(hb_ot_math_get_glyph_kerning(handles_->font, glyph, static_cast<hb_ot_math_kern_t>(corner),
                                                         static_cast<hb_position_t>(height)));
}

std::vector<GlyphVariant> Face::variants(std::uint32_t glyph, bool vertical) const {
  // The first call passes no array and only returns the total; the second fills an array of that
  // size and sets count to the number written. A glyph without variants gives 0 and ends as an
  // empty vector.
  unsigned total = hb_ot_math_get_glyph_variants(handles_->font, glyph, direction(vertical), 0, nullptr, nullptr);
  std::vector<hb_ot_math_glyph_variant_t> raw(total);
  unsigned count = total;
  hb_ot_math_get_glyph_variants(handles_->font, glyph, direction(vertical), 0, &count, raw.data());
  std::vector<GlyphVariant> variants;
  variants.reserve(count);
  for (unsigned i = 0; i < count; ++i) variants.push_back({raw[i].glyph, static_cast<float>(raw[i].advance)});
  return variants;
}

std::optional<GlyphAssembly> Face::assembly(std::uint32_t glyph, bool vertical) const {
  unsigned total =
      hb_ot_math_get_glyph_assembly(handles_->font, glyph, direction(vertical), 0, nullptr, nullptr, nullptr);
  // Having no assembly is reported as nullopt, so a caller never receives one without knowing that
  // there is nothing to build from.
  if (total == 0) return std::nullopt;
  std::vector<hb_ot_math_glyph_part_t> raw(total);
  unsigned count = total;
  hb_position_t italic = 0;
  hb_ot_math_get_glyph_assembly(handles_->font, glyph, direction(vertical), 0, &count, raw.data(), &italic);
  GlyphAssembly assembly;
  assembly.italic_correction = static_cast<float>(italic);
  for (unsigned i = 0; i < count; ++i) {
    // The flag marks an extender, a piece that may be repeated or left out to reach a length. The
    // connector lengths say how much of each end may overlap its neighbour. The italic correction
    // belongs to the whole assembly, not to a single part.
    assembly.parts.push_back({raw[i].glyph, static_cast<float>(raw[i].start_connector_length),
                              static_cast<float>(raw[i].end_connector_length), static_cast<float>(raw[i].full_advance),
                              (raw[i].flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) != 0});
  }
  return assembly;
}

// Neighbouring parts must overlap by at least this much, which limits an assembly's greatest
// length: two parts of 500 with an overlap of 20 reach 980, not 1000.
float Face::min_connector_overlap(bool vertical) const {
  return static_cast<float>(hb_ot_math_get_min_connector_overlap(handles_->font, direction(vertical)));
}

}  // namespace xtypst
