// GpuSpecs: what a window reports about the GPU it draws with. The device name and driver text
// come from the GL context; the vendor is named from the PCI vendor id of the device's DRM node
// when the driver exposes one, else from the driver's own vendor text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dore_linux {

struct GpuSpecs {
  std::string device_name;
  std::string driver_name;
  std::string driver_info;
  bool is_software_emulated = false;
  friend bool operator==(const GpuSpecs&, const GpuSpecs&) = default;
};

// "NVIDIA Corporation", "AMD Corporation", "Intel Corporation", or "Unknown Vendor (ID: 0x1234)".
std::string gpu_vendor_name(std::uint32_t pci_vendor_id);

// The PCI vendor id of the device behind a DRM device node ("/dev/dri/renderD128"), read from
// sysfs; none for a node without a PCI device (or no node at all).
std::optional<std::uint32_t> pci_vendor_of_drm_node(const std::string& node_path);

}  // namespace dore_linux
