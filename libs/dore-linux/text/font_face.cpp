/*
 * Loads one font face through two libraries over the same bytes and picks among faces by style and
 * weight. Both factory functions wrap their bytes in a HarfBuzz blob and hand it to `create`,
 * which opens the FreeType and HarfBuzz faces on it and reads names, weight, style and colour
 * support once. `best_face` then ranks candidate traits, and `Synthesis::of` tells what the chosen
 * face still lacks. The FT_Library must outlive the faces made from it, since the destructor calls
 * FT_Done_Face.
 */
#include "dore-linux/text/font_face.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace dore_linux {

namespace {

std::optional<std::string> ot_name(hb_face_t* face, hb_ot_name_id_t id) {
  static const hb_language_t english = hb_language_from_string("en", -1);
  // The first call only measures, and its length leaves out the terminating NUL. The second takes
  // the capacity with the NUL and writes back the length without it: for "Inter", size is 5, the
  // buffer 6, and capacity comes back as 5.
  unsigned size = hb_ot_name_get_utf8(face, id, english, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::string text(size + 1, '\0');
  unsigned capacity = size + 1;
  hb_ot_name_get_utf8(face, id, english, &capacity, text.data());
  text.resize(capacity);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

vara::Result<std::shared_ptr<FontFace>> FontFace::from_file(FT_Library library, const std::string& path, int index) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (blob == nullptr) return vara::fail("Reading font file {}", path);
  // `create` takes over the blob reference, on failure too, so it is not destroyed here.
  return create(library, blob, path, index);
}

vara::Result<std::shared_ptr<FontFace>> FontFace::from_bytes(FT_Library library, dore::AssetBytes bytes, int index) {
  std::span<const std::uint8_t> data = bytes.bytes();
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data.data()), static_cast<unsigned>(data.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  auto face = TRY(create(library, blob, memory_source(data), index));
  // The blob points at these bytes without copying them, so the face must hold them. As a member
  // they outlive the destructor's body, where the font objects are released.
  face->bytes_ = std::move(bytes);
  return face;
}

std::string FontFace::memory_source(std::span<const std::uint8_t> bytes) {
  // The address is the identity: equal bytes at two addresses give two different sources.
  return fmt::format("memory:{}", static_cast<const void*>(bytes.data()));
}

unsigned FontFace::face_count(std::span<const std::uint8_t> bytes) {
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  unsigned count = hb_face_count(blob);
  hb_blob_destroy(blob);
  return count;
}

vara::Result<std::shared_ptr<FontFace>> FontFace::create(FT_Library library, hb_blob_t* blob, std::string source,
                                                         int index) {
  std::shared_ptr<FontFace> face(new FontFace());
  // Stored before anything can fail, so that an early return releases the blob through the
  // destructor.
  face->blob_ = blob;
  face->source_ = std::move(source);
  face->index_ = index;
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  FT_Error error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length),
                                      index, &face->ft_face_);
  if (error != 0) {
    face->ft_face_ = nullptr;
    return vara::fail("Loading font face {} #{}: FreeType error {}", face->source_, index, error);
  }
  face->hb_face_ = hb_face_create(blob, static_cast<unsigned>(index));
  face->units_per_em_ = hb_face_get_upem(face->hb_face_);
  face->hb_font_ = hb_font_create(face->hb_face_);
  // Shaping and metrics in design units; callers scale by size / units per em.
  hb_font_set_scale(face->hb_font_, static_cast<int>(face->units_per_em_), static_cast<int>(face->units_per_em_));
  hb_font_make_immutable(face->hb_font_);

  for (hb_ot_name_id_t id : {HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY, HB_OT_NAME_ID_FONT_FAMILY}) {
    if (auto name = ot_name(face->hb_face_, id)) {
      // The two name records often agree, and a name is listed once.
      if (std::find(face->family_names_.begin(), face->family_names_.end(), *name) == face->family_names_.end()) {
        face->family_names_.push_back(std::move(*name));
      }
    }
  }
  if (face->family_names_.empty()) {
    // `family_name()` takes the front of the list, so it must hold an entry, even an empty one.
    face->family_names_.push_back(face->ft_face_->family_name ? face->ft_face_->family_name : "");
  }

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face->ft_face_, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF. A weight class of 0 also falls
  // through to the bold flag, and with neither the weight stays 400.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass != 0) {
    face->weight_ = static_cast<float>(os2->usWeightClass);
  } else if (face->ft_face_->style_flags & FT_STYLE_FLAG_BOLD) {
    face->weight_ = 700;
  }
  // Bit 9 of fsSelection is OBLIQUE. It is tested before the italic flag, which would otherwise
  // decide for a face that carries both.
  if (os2 != nullptr && os2->version != 0xFFFF && (os2->fsSelection & (1u << 9))) {
    face->style_ = dore::FontStyle::Oblique;
  } else if (face->ft_face_->style_flags & FT_STYLE_FLAG_ITALIC) {
    face->style_ = dore::FontStyle::Italic;
  }
  face->has_color_ = hb_ot_color_has_layers(face->hb_face_) || hb_ot_color_has_png(face->hb_face_) ||
                     hb_ot_color_has_svg(face->hb_face_);
  return face;
}

FontFace::~FontFace() {
  if (hb_font_) hb_font_destroy(hb_font_);
  if (hb_face_) hb_face_destroy(hb_face_);
  // FreeType reads from the blob's memory without holding a reference, so its face goes before the
  // blob.
  if (ft_face_) FT_Done_Face(ft_face_);
  if (blob_) hb_blob_destroy(blob_);
}

bool FontFace::is_color_glyph(std::uint32_t glyph) const {
  if (!has_color_) return false;
  // With null arrays the call just returns the glyph's number of colour layers.
  if (hb_ot_color_glyph_get_layers(hb_face_, glyph, 0, nullptr, nullptr) > 0) return true;
  for (hb_blob_t* image :
       {hb_ot_color_glyph_reference_png(hb_font_, glyph), hb_ot_color_glyph_reference_svg(hb_face_, glyph)}) {
    bool found = hb_blob_get_length(image) > 0;
    hb_blob_destroy(image);
    if (found) return true;
  }
  return false;
}

std::optional<std::size_t> best_face(std::span<const FaceTraits> candidates, float weight, dore::FontStyle style) {
  if (candidates.empty()) return std::nullopt;
  // For an italic request, italic ranks 0, oblique 1 and normal 2; for a normal request, both
  // slanted styles rank 2.
  auto style_rank = [style](dore::FontStyle candidate) {
    if (candidate == style) return 0;
    if (style != dore::FontStyle::Normal && candidate != dore::FontStyle::Normal) return 1;
    return 2;
  };
  // Weights on the preferred side come first, nearest first; then the other side, nearest first.
  auto weight_rank = [weight](float candidate) {
    float distance = std::fabs(candidate - weight);
    bool preferred;
    // For 450, a 500 face scores 50, a 400 face 10050 and a 600 face 20150: up to 500 first, then
    // lighter, then heavier. The offsets keep the groups apart because distances between weights
    // of 1 to 1000 stay below 10000.
    if (weight >= 400 && weight <= 500) {
      preferred = candidate >= weight && candidate <= 500;
      if (!preferred && candidate < weight) return 10000.0f + distance;
      if (!preferred) return 20000.0f + distance;
    } else if (weight < 400) {
      preferred = candidate <= weight;
    } else {
      preferred = candidate >= weight;
    }
    return preferred ? distance : 10000.0f + distance;
  };
  std::size_t best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    auto key = [&](std::size_t at) {
      return std::pair(style_rank(candidates[at].style), weight_rank(candidates[at].weight));
    };
    // Pairs compare style first, so weight only breaks style ties. The strict comparison keeps the
    // earliest of equal candidates.
    if (key(i) < key(best)) best = i;
  }
  return best;
}

Synthesis Synthesis::of(const FaceTraits& face, float weight, dore::FontStyle style) {
  Synthesis synthesis;
  // 700 asked of a 400 face is emboldened; 700 asked of a 600 face, or 500 of a 300 face, is not.
  synthesis.bold = weight >= 600 && face.weight < 600;
  synthesis.oblique = style != dore::FontStyle::Normal && face.style == dore::FontStyle::Normal;
  return synthesis;
}

}  // namespace dore_linux
