// The built-in syntax themes: the embedded syntax-theme packs, read once per process on first use
// into one ordered list (packs in file-name order, themes in pack order), and the light and dark
// default themes taken from it. A pack that is not UTF-8 or does not read is left out; only the
// debug log shows it. The list and defaults never change once built; users keep copies.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assets/table/asset_table.h"
#include "syntax/syntax_theme/syntax_theme.h"

namespace syntax {

// Every theme of every pack of `packs` that reads (entries in stored order).
std::vector<SyntaxTheme> load_syntax_themes(const assets::AssetTable& packs);

// The embedded packs.
const assets::AssetTable& embedded_syntax_theme_packs();
// The list built from them, on first access.
const std::vector<SyntaxTheme>& builtin_syntax_themes();
// Copies of the first entries named "macOS Classic Light" and "macOS Classic Dark"; a missing one
// stops the program.
const SyntaxTheme& default_light_syntax_theme();
const SyntaxTheme& default_dark_syntax_theme();

// The first theme named exactly `name`, or null.
const SyntaxTheme* find_syntax_theme(std::span<const SyntaxTheme> list, std::string_view name);
// A copy of the built-in theme named `name` (exact), or of the mode's default when the name is
// absent or matches nothing. The mode of the found theme is not consulted.
SyntaxTheme syntax_theme_or_default(const std::optional<std::string>& name, ThemeMode mode);

}  // namespace syntax
