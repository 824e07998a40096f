// Fuzzes the colour-theme pack reader: whatever it accepts is written back and read again to the
// same text, and its first colour theme builds its scales.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "theme/velmor_ui/polychromy_pack.h"
#include "xjson/xjson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using theme::velmor_ui::parse_velmor_ui_polychromy_pack;
  auto pack = parse_velmor_ui_polychromy_pack({reinterpret_cast<const char*>(data), size});
  if (!pack) return 0;
  std::string written = xjson::to_string(*pack);
  auto again = parse_velmor_ui_polychromy_pack(written);
  if (!again || xjson::to_string(*again) != written) std::abort();
  if (!pack->polychromies.empty()) {
    auto built = theme::velmor_ui::VelmorUIPolychromy::from_base(pack->polychromies.front());
    (void)built.shadows();
  }
  return 0;
}
