// Colour-theme packs: one JSON document holding one or more Velmor UI colour themes, read by the
// strict theme-file rules (keys matched exactly, unknown keys skipped, a repeated key an error, a
// record also accepted as an array of its fields in declared order, modes "LIGHT" and "DARK",
// colours as colour texts; every one of a theme's 106 keys is required).
//
//   auto pack = TRY(parse_velmor_ui_polychromy_pack(text));
//
// Reading is pure and never stops the program; an error names what went wrong and ends with the
// line and column where reading stopped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color/json/color_json.h"
#include "theme/velmor_ui/velmor_ui_polychromy.h"
#include "vara/error/error.h"
#include "xjson/describe/record.h"

namespace theme::velmor_ui {

struct VelmorUIPolychromyPack {
  std::string name;
  std::optional<std::string> author;
  std::optional<std::string> url;
  std::vector<VelmorUIPolychromyBase> polychromies;
};

vara::Result<VelmorUIPolychromyPack> parse_velmor_ui_polychromy_pack(std::string_view text);

}  // namespace theme::velmor_ui

template <>
struct xjson::Describe<theme::velmor_ui::VelmorUIPolychromyBase> {
  static auto description() {
    using B = theme::velmor_ui::VelmorUIPolychromyBase;
#define VELMOR_UI_POLYCHROMY_FIELD(key) , xjson::member_field(#key, &B::key)
    return xjson::record<B>("VelmorUIPolychromyBase", xjson::field("name", &B::name),
                            xjson::field("theme_mode", &B::theme_mode)
                                VELMOR_UI_POLYCHROMY_COLORS(VELMOR_UI_POLYCHROMY_FIELD));
#undef VELMOR_UI_POLYCHROMY_FIELD
  }
};

template <>
struct xjson::Describe<theme::velmor_ui::VelmorUIPolychromyPack> {
  static auto description() {
    using P = theme::velmor_ui::VelmorUIPolychromyPack;
    return xjson::record<P>("VelmorUIPolychromyPack", xjson::field("name", &P::name),
                            xjson::field("author", &P::author), xjson::field("url", &P::url),
                            xjson::field("polychromies", &P::polychromies));
  }
};
