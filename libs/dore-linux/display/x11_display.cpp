/*
 * Reads the monitors from the X server and turns them into display objects with logical bounds and
 * a UUID derived from the name. read_monitors() does the querying for both list_displays() and
 * primary_display(), and falls back to the whole screen when RandR yields no monitor. Each object
 * computes its bounds and UUID once, in its constructor, so later changes on the server show only
 * in newly read displays. The mode timings come from a separate chain of RandR queries: primary
 * output, CRTC, then mode.
 */
#include "dore-linux/display/x11_display.h"

#include <openssl/evp.h>
#include <xcb/randr.h>

#include "dore-linux/x11/connection.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr const char* kTarget = "dore_linux::display";

// The DNS namespace of RFC 4122: 6ba7b810-9dad-11d1-80b4-00c04fd430c8.
constexpr std::array<std::uint8_t, 16> kDnsNamespace = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                                                        0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};

// The UTF-16 code units of UTF-8 text.
std::vector<std::uint16_t> utf16_units(std::string_view text) {
  std::vector<std::uint16_t> units;
  for (std::size_t at = 0; at < text.size();) {
    vara::DecodedChar c = vara::decode_utf8_at(text, at);
    at += c.len;
    if (c.value >= 0x10000) {
      // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600: its top
      // bits, 0x3D, give 0xD83D and its low ten bits, 0x200, give 0xDE00.
      units.push_back(static_cast<std::uint16_t>(0xD800 + ((c.value - 0x10000) >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + ((c.value - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(c.value));
    }
  }
  return units;
}

dore::Bounds<dore::PhysicalPixels> work_area_of(const XConnection& x,
                                                const dore::Bounds<dore::PhysicalPixels>& monitor) {
  auto area = x.get_property32(x.root(), x.atoms().NET_WORKAREA, XCB_ATOM_CARDINAL);
  // The property holds x, y, width and height for each desktop in turn, and only the first four
  // values are used. Fewer than four, as when no window manager sets it, means the whole monitor
  // counts as usable.
  if (area.size() < 4) return monitor;
  dore::Bounds<dore::PhysicalPixels> work{{dore::PhysicalPixels{static_cast<std::int32_t>(area[0])},
                                           dore::PhysicalPixels{static_cast<std::int32_t>(area[1])}},
                                          {dore::PhysicalPixels{static_cast<std::int32_t>(area[2])},
                                           dore::PhysicalPixels{static_cast<std::int32_t>(area[3])}}};
  // The work area spans the whole root window, so it is cut down to this monitor. A work area at
  // (0, 40) of 4480 × 1400 leaves a 2560 × 1440 monitor at (1920, 0) with (1920, 40) and 2560 ×
  // 1400. An empty overlap falls back to the full monitor.
  auto visible = monitor.intersect(work);
  return visible.size.is_empty() ? monitor : visible;
}

dore::Bounds<dore::PhysicalPixels> rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  return {{dore::PhysicalPixels{x}, dore::PhysicalPixels{y}}, {dore::PhysicalPixels{w}, dore::PhysicalPixels{h}}};
}

}  // namespace

std::array<std::uint8_t, 16> display_uuid(std::string_view name) {
  std::array<std::uint8_t, 64> bytes{};
  std::vector<std::uint16_t> units = utf16_units(name);
  // The buffer starts zeroed, so short names are padded without further work: "H" (0x48) becomes
  // the bytes 00 48 and the rest stay zero. Units past the 32nd are ignored, so names that differ
  // only there share a UUID.
  for (std::size_t i = 0; i < units.size() && i < 32; ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(units[i] >> 8);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(units[i] & 0xFF);
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  EVP_DigestInit_ex(context, EVP_sha1(), nullptr);
  EVP_DigestUpdate(context, kDnsNamespace.data(), kDnsNamespace.size());
  EVP_DigestUpdate(context, bytes.data(), bytes.size());
  EVP_DigestFinal_ex(context, digest, &length);
  EVP_MD_CTX_free(context);
  std::array<std::uint8_t, 16> uuid;
  // SHA-1 yields 20 bytes, of which a UUID keeps the first 16.
  std::copy(digest, digest + 16, uuid.begin());
  // The high four bits of byte 6 become the version, 5, and the top two bits of byte 8 become the
  // variant, binary 10. For example, 0xA7 turns into 0x57 and 0xFB into 0xBB.
  uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x50);
  uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80);
  return uuid;
}

// The origin is scaled along with the size, so a monitor at x = -1920 with scale 1.5 starts at
// logical -1280. `s` must not be zero.
dore::Bounds<dore::Pixels> to_logical(const dore::Bounds<dore::PhysicalPixels>& b, float s) {
  return {
      {dore::Pixels{static_cast<float>(b.origin.x.value) / s}, dore::Pixels{static_cast<float>(b.origin.y.value) / s}},
      {dore::Pixels{static_cast<float>(b.size.width.value) / s},
       dore::Pixels{static_cast<float>(b.size.height.value) / s}}};
}

// Members are initialised in the order the class declares them. `uuid_` has to stay after `name_`,
// because it hashes the member; the parameter has been moved from by then.
X11Display::X11Display(std::uint32_t id, std::string name, dore::Bounds<dore::PhysicalPixels> physical,
                       dore::Bounds<dore::PhysicalPixels> work_area, float scale_factor)
    : id_(id),
      name_(std::move(name)),
      physical_bounds_(physical),
      scale_factor_(scale_factor),
      bounds_(to_logical(physical, scale_factor)),
      visible_bounds_(to_logical(work_area, scale_factor)),
      uuid_(display_uuid(name_)) {}

namespace {

struct Monitors {
  std::vector<std::shared_ptr<X11Display>> displays;
  // An index into `displays`, left at 0 when no monitor is marked primary.
  std::size_t primary = 0;
};

Monitors read_monitors(const XConnection& x, float scale_factor) {
  Monitors monitors;
  if (x.randr_first_event()) {
    XReply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(x.get(), xcb_randr_get_monitors(x.get(), x.root(), 1), nullptr));
    if (!reply) XLOG_ERROR(kTarget, "Listing the monitors failed");
    std::uint32_t index = 0;
    // A failed reply gives a zeroed iterator whose `rem` is 0, so the loop is skipped and the
    // screen fallback below takes over.
    for (auto it = reply ? xcb_randr_get_monitors_monitors_iterator(reply.get()) : xcb_randr_monitor_info_iterator_t{};
         it.rem; xcb_randr_monitor_info_next(&it), ++index) {
      const xcb_randr_monitor_info_t* m = it.data;
      auto physical = rect(m->x, m->y, m->width, m->height);
      // `index` advances in step with the push_back below, so it is both the display id and the
      // position in the vector.
      if (m->primary) monitors.primary = index;
      monitors.displays.push_back(
          std::make_shared<X11Display>(index, x.atom_name(m->name), physical, work_area_of(x, physical), scale_factor));
    }
  }
  // Guarantees at least one display, which primary_display() relies on when it indexes the vector.
  if (monitors.displays.empty()) {
    xcb_screen_t* screen = x.screen();
    auto physical = rect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    monitors.displays.push_back(
        std::make_shared<X11Display>(0, "screen", physical, work_area_of(x, physical), scale_factor));
  }
  return monitors;
}

}  // namespace

// Each call queries the server again and creates new objects, so the same monitor has different
// pointers in two results.
std::vector<std::shared_ptr<X11Display>> list_displays(const XConnection& x, float scale_factor) {
  return read_monitors(x, scale_factor).displays;
}

std::shared_ptr<X11Display> primary_display(const XConnection& x, float scale_factor) {
  Monitors monitors = read_monitors(x, scale_factor);
  return monitors.displays[monitors.primary];
}

std::shared_ptr<X11Display> display_at(const std::vector<std::shared_ptr<X11Display>>& displays,
                                       dore::Point<dore::Pixels> p) {
  for (const auto& display : displays) {
    auto b = display->bounds();
    // Right and bottom edges are exclusive: with monitors meeting at x = 1920, that column belongs
    // to the right-hand one alone. Where displays overlap, the earlier in the list wins.
    if (p.x >= b.left() && p.x < b.right() && p.y >= b.top() && p.y < b.bottom()) return display;
  }
  return nullptr;
}

std::optional<ModeTimings> primary_mode_timings(const XConnection& x) {
  if (!x.randr_first_event()) return std::nullopt;
  xcb_connection_t* c = x.get();
  XReply<xcb_randr_get_screen_resources_current_reply_t> resources(
      xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, x.root()), nullptr));
  if (!resources) return std::nullopt;
  XReply<xcb_randr_get_output_primary_reply_t> primary(
      xcb_randr_get_output_primary_reply(c, xcb_randr_get_output_primary(c, x.root()), nullptr));
  // The primary output's CRTC, else the first CRTC that shows a mode.
  xcb_randr_crtc_t crtc = XCB_NONE;
  // `crtc` stays XCB_NONE if there is no primary output, its query fails or it drives no CRTC; the
  // loop below then looks for another.
  if (primary && primary->output != XCB_NONE) {
    XReply<xcb_randr_get_output_info_reply_t> output(xcb_randr_get_output_info_reply(
        c, xcb_randr_get_output_info(c, primary->output, resources->config_timestamp), nullptr));
    if (output) crtc = output->crtc;
  }
  const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.get());
  for (int i = 0; crtc == XCB_NONE && i < xcb_randr_get_screen_resources_current_crtcs_length(resources.get()); ++i) {
    crtc = crtcs[i];
  }
  if (crtc == XCB_NONE) return std::nullopt;
  XReply<xcb_randr_get_crtc_info_reply_t> info(
      xcb_randr_get_crtc_info_reply(c, xcb_randr_get_crtc_info(c, crtc, resources->config_timestamp), nullptr));
  if (!info || info->mode == XCB_NONE) return std::nullopt;
  for (auto it = xcb_randr_get_screen_resources_current_modes_iterator(resources.get()); it.rem;
       xcb_randr_mode_info_next(&it)) {
    // The refresh rate is the dot clock over the total pixels per frame: 148,500,000 / (2200 ×
    // 1125) is 60 Hz.
    if (it.data->id == info->mode) return ModeTimings{it.data->dot_clock, it.data->htotal, it.data->vtotal};
  }
  return std::nullopt;
}

}  // namespace dore_linux
