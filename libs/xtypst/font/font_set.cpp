/*
 * Fills the set's slots from two asset tables: the six Latin Modern paths go to slots 0 to 5 by
 * index, the mono face to its own slot. The first missing or unreadable face ends the load, so a
 * set that is returned has every slot filled and face() can dereference without a check.
 */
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
  // In FaceId order.
  static constexpr std::string_view kLatinModern[] = {
      "fonts/lm-math/latinmodern-math.otf", "fonts/lm/lmroman10-regular.otf",    "fonts/lm/lmroman10-bold.otf",
      "fonts/lm/lmroman10-italic.otf",      "fonts/lm/lmroman10-bolditalic.otf", "fonts/lm/lmsans10-regular.otf",
  };
  auto set = std::make_shared<FontSet>();
  for (std::size_t i = 0; i < std::size(kLatinModern); ++i) {
    set->faces_[i] = TRY(load_asset(assets::sets::math_fonts(), kLatinModern[i]));
  }
  if (!set->math().has_math()) return vara::fail("{} has no MATH table", set->math().name());
  set->faces_[static_cast<int>(FaceId::Mono)] =
      TRY(load_asset(assets::sets::fonts(), "fonts/ibm-plex-mono/IBMPlexMono-Regular.ttf"));
  return std::shared_ptr<const FontSet>(std::move(set));
}

const Face& FontSet::face(FaceId id) const {
  // System equals the array's length, 7, so it would index one past the last slot; it must be
  // swapped before the lookup.
  if (id == FaceId::System) id = FaceId::Text;
  return *faces_[static_cast<int>(id)];
}

}  // namespace xtypst
