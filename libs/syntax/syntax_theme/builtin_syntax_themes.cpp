/*
 * Turns embedded pack files into one flat theme list and looks themes up in it by name. The list
 * is built in a function-local static on first access, and the two defaults are copied out of it
 * the same way, so asking for a default first builds the list. Lookup by setting falls back to
 * those defaults.
 */
#include "syntax/syntax_theme/builtin_syntax_themes.h"

#include "assets/sets/syntax_theme_packs.h"
#include "vara/panic/panic.h"
#include "vara/text/utf8.h"
#include "xjson/xjson.h"
#include "xlog/log/log.h"

namespace syntax {

namespace {

constexpr auto kTarget = "syntax::syntax_theme::syntax_theme";

std::string outcome_text(const vara::Result<SyntaxThemePack>& pack) {
  if (!pack) return "Err(" + pack.error().message() + ")";
  return "Ok(" + xjson::debug_text(*pack) + ")";
}

SyntaxTheme required_default(std::string_view name) {
  const SyntaxTheme* found = find_syntax_theme(builtin_syntax_themes(), name);
  if (!found) VARA_PANIC("the built-in syntax themes must hold {}", name);
  return *found;
}

}  // namespace

std::vector<SyntaxTheme> load_syntax_themes(const assets::AssetTable& packs) {
  std::vector<SyntaxThemePack> kept;
  for (const assets::AssetEntry& entry : packs.entries()) {
    XLOG_DEBUG(kTarget, "path={}", entry.path);
    std::string_view text = packs.text(entry);
    // Checked before parsing; a pack that fails here leaves only its path in the log, as no
    // outcome is written for it.
    if (!vara::is_valid_utf8(text)) continue;
    auto pack = parse_syntax_theme_pack(text);
    XLOG_DEBUG(kTarget, "syntax_theme_pack={}", outcome_text(pack));
    if (pack) kept.push_back(std::move(*pack));
  }
  // Logged before the loop below, which moves the themes out of the packs.
  XLOG_DEBUG(kTarget, "syntax_theme_packs={}", xjson::debug_text(kept));

  std::vector<SyntaxTheme> themes;
  for (SyntaxThemePack& pack : kept)
    for (SyntaxTheme& theme : pack.syntax_themes) themes.push_back(std::move(theme));
  XLOG_DEBUG(kTarget, "syntax_themes.len={}", themes.size());
  return themes;
}

const assets::AssetTable& embedded_syntax_theme_packs() { return assets::sets::syntax_theme_packs(); }

const std::vector<SyntaxTheme>& builtin_syntax_themes() {
  // C++ runs this initialiser once even when threads race for it, and references to the list stay
  // valid until exit.
  static const std::vector<SyntaxTheme> themes = load_syntax_themes(embedded_syntax_theme_packs());
  return themes;
}

const SyntaxTheme& default_light_syntax_theme() {
  static const SyntaxTheme theme = required_default("macOS Classic Light");
  return theme;
}

const SyntaxTheme& default_dark_syntax_theme() {
  static const SyntaxTheme theme = required_default("macOS Classic Dark");
  return theme;
}

// The result points into `list` and must not outlive its storage.
const SyntaxTheme* find_syntax_theme(std::span<const SyntaxTheme> list, std::string_view name) {
  for (const SyntaxTheme& theme : list)
    if (theme.name == name) return &theme;
  return nullptr;
}

SyntaxTheme syntax_theme_or_default(const std::optional<std::string>& name, ThemeMode mode) {
  if (name) {
    if (const SyntaxTheme* found = find_syntax_theme(builtin_syntax_themes(), *name)) return *found;
  }
  return mode == ThemeMode::Dark ? default_dark_syntax_theme() : default_light_syntax_theme();
}

}  // namespace syntax
