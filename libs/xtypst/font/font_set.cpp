#include "xtypst/font/font_set.h"

#include "assets/sets/fonts.h"
#include "assets/sets/math_fonts.h"

namespace xtypst {

namespace {

vara::Result<std::unique_ptr<Face>> load_asset(const assets::AssetTable& table, std::string_view path) {
  auto bytes = table.find(path);
  if (!bytes) return vara::fail("the font {} is not in the program", path);
  return Face::load(*bytes, std::string(path));
}

}  // namespace

vara::Result<std::shared_ptr<const FontSet>> FontSet::load_embedded() {
  auto set = std::make_shared<FontSet>();
  set->math_ = TRY(load_asset(assets::sets::math_fonts(), "fonts/lm-math/latinmodern-math.otf"));
  if (!set->math_->has_math()) return vara::fail("{} has no MATH table", set->math_->name());
  set->text_ = TRY(load_asset(assets::sets::math_fonts(), "fonts/lm/lmroman10-regular.otf"));
  set->mono_ = TRY(load_asset(assets::sets::fonts(), "fonts/ibm-plex-mono/IBMPlexMono-Regular.ttf"));
  return std::shared_ptr<const FontSet>(std::move(set));
}

const Face& FontSet::face(FaceId id) const {
  switch (id) {
    case FaceId::Text: return *text_;
    case FaceId::Mono: return *mono_;
    case FaceId::Math: break;
  }
  return *math_;
}

}  // namespace xtypst
