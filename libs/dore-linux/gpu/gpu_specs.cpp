/*
 * Names a GPU's vendor from its PCI id, and finds that id by following a DRM node's device number
 * into sysfs.
 */
#include "dore-linux/gpu/gpu_specs.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <charconv>
#include <fstream>
#include <string_view>

#include <fmt/format.h>

namespace dore_linux {

std::string gpu_vendor_name(std::uint32_t pci_vendor_id) {
  switch (pci_vendor_id) {
    case 0x10DE: return "NVIDIA Corporation";
    case 0x1002: return "AMD Corporation";
    case 0x8086: return "Intel Corporation";
    default: return fmt::format("Unknown Vendor (ID: 0x{:X})", pci_vendor_id);
  }
}

std::optional<std::uint32_t> pci_vendor_of_drm_node(const std::string& node_path) {
  struct stat info {};
  if (node_path.empty() || stat(node_path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return std::nullopt;
  // The device number picks the sysfs entry: a node numbered 226:128 reads
  // /sys/dev/char/226:128/device/vendor.
  std::ifstream file(fmt::format("/sys/dev/char/{}:{}/device/vendor", major(info.st_rdev), minor(info.st_rdev)));
  std::string text;
  if (!(file >> text)) return std::nullopt;
  std::string_view digits = text;
  if (digits.starts_with("0x")) digits.remove_prefix(2);
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The whole word must be hexadecimal and fit 16 bits: 0x10de gives 4318, while 0x10dez or
  // 0x12345 gives none.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || value > 0xFFFF) {
    return std::nullopt;
  }
  return value;
}

}  // namespace dore_linux
