/*
 * Turns a pack's JSON text into a VelmorUIPolychromyPack through the header's Describe
 * specializations.
 */
#include "theme/velmor_ui/polychromy_pack.h"

#include "xjson/xjson.h"

namespace theme::velmor_ui {

vara::Result<VelmorUIPolychromyPack> parse_velmor_ui_polychromy_pack(std::string_view text) {
  return xjson::from_str<VelmorUIPolychromyPack>(text);
}

}  // namespace theme::velmor_ui
