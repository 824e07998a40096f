// ButtonSettings: the look of a button as the application chooses it, carried by the unstyled
// button and read only by the two styled sets, so one record can be handed to either set
// unchanged. Nothing here is interpreted by the unstyled button.
#pragma once

#include <cstdint>
#include <optional>

#include "theme/theme/theme_enums.h"

namespace headless::button {

// When a Plain button underlines its text.
enum class UnderlineMode : std::uint8_t { Always, Hover, Never };

// The treatment of a button: six filled or framed looks and Plain, which draws only coloured
// text underlined as its mode says. The one-byte form is the stored order of the looks:
//   0 Plain Always, 1 Plain Hover, 2 Plain Never (the text looks),
//   3 Classic (the raised look), 4 Solid, 5 Soft, 6 Surface, 7 Outline, 8 Ghost.
struct ButtonVariant {
  enum class Kind : std::uint8_t { Classic, Solid, Soft, Surface, Outline, Ghost, Plain };
  Kind kind = Kind::Solid;
  UnderlineMode underline = UnderlineMode::Never;  // read only when Plain

  static const ButtonVariant Classic;
  static const ButtonVariant Solid;
  static const ButtonVariant Soft;
  static const ButtonVariant Surface;
  static const ButtonVariant Outline;
  static const ButtonVariant Ghost;
  static constexpr ButtonVariant plain(UnderlineMode mode) { return {Kind::Plain, mode}; }

  // The stored byte; from_byte maps bytes above 8 to Solid.
  constexpr std::uint8_t to_byte() const {
    return kind == Kind::Plain ? static_cast<std::uint8_t>(underline) : static_cast<std::uint8_t>(kind) + 3;
  }
  static constexpr ButtonVariant from_byte(std::uint8_t byte) {
    if (byte <= 2) return plain(static_cast<UnderlineMode>(byte));
    if (byte <= 8) return {static_cast<Kind>(byte - 3), UnderlineMode::Never};
    return {Kind::Solid, UnderlineMode::Never};
  }
  constexpr bool is_plain() const { return kind == Kind::Plain; }
  // Plain buttons compare by mode; the others by kind alone.
  friend constexpr bool operator==(const ButtonVariant& a, const ButtonVariant& b) {
    return a.kind == b.kind && (a.kind != Kind::Plain || a.underline == b.underline);
  }
};

inline constexpr ButtonVariant ButtonVariant::Classic{ButtonVariant::Kind::Classic};
inline constexpr ButtonVariant ButtonVariant::Solid{ButtonVariant::Kind::Solid};
inline constexpr ButtonVariant ButtonVariant::Soft{ButtonVariant::Kind::Soft};
inline constexpr ButtonVariant ButtonVariant::Surface{ButtonVariant::Kind::Surface};
inline constexpr ButtonVariant ButtonVariant::Outline{ButtonVariant::Kind::Outline};
inline constexpr ButtonVariant ButtonVariant::Ghost{ButtonVariant::Kind::Ghost};

struct ButtonSettings {
  theme::Radius radius = theme::Radius::of(theme::RadiusKind::Medium);
  // Brennet: the darkest steps of the scale for Classic and Solid (Velmor UI ignores it).
  bool high_contrast = false;
  // Forces the square icon shape; a button whose only child is an icon is square anyway.
  bool icon_only = false;
  // Brennet: the regular spacing when unset or true, the compact (0.825) one when false.
  std::optional<bool> full_spacing = std::nullopt;
  // 0 to 3.
  std::uint8_t size = 2;
  theme::ColorVariant color_variant = theme::ColorVariant::Muted;
  ButtonVariant variant = ButtonVariant::Solid;
  // Brennet: this named scale in place of the colour variant's (Velmor UI ignores it).
  std::optional<theme::AccentColor> color = std::nullopt;
};

}  // namespace headless::button
