/*
 * Answers highlight requests from a cache and computes the runs on a miss. The rope and string
 * forms wrap their text in a TextProvider and share one path. Languages are loaded first and
 * compiled configurations arrive later through `install`; before that each request gets the same
 * empty result.
 */
#include "syntax/syntax_manager/syntax_manager.h"

#include "syntax/syntax_theme/builtin_syntax_themes.h"
#include "vara/panic/panic.h"

namespace syntax {

namespace {

// One shared empty list, so callers can dereference the result without a null check.
const StyledRuns& no_runs() {
  static const StyledRuns none = std::make_shared<const std::vector<StyledRun>>();
  return none;
}

}  // namespace

void SyntaxManager::install(HighlightConfigs configs) {
  highlight_configs = std::move(configs);
  highlight_configs_ready = true;
  // Drops runs made with the previous configurations.
  cache.clear();
}

const Syntax* SyntaxManager::syntax(SyntaxName name) const {
  const auto& found = syntaxes[index_of(name)];
  return found ? &*found : nullptr;
}

const HighlightConfig* SyntaxManager::highlight_config(SyntaxName name) const {
  const auto& found = highlight_configs[index_of(name)];
  return found ? &*found : nullptr;
}

StyledRuns SyntaxManager::highlight(const TextProvider& text, std::optional<SyntaxName> language) const {
  SyntaxName name = language.value_or(SyntaxName::Plain);
  // These cases return before the cache is touched, so a text asked for too early is highlighted
  // properly once the configurations are in.
  if (name == SyntaxName::Plain || text.len() == 0 || !highlight_configs_ready || !highlight_config(name)) {
    return no_runs();
  }
  // The theme enters the key by name only: two themes with equal names would share cached colours.
  auto key = HighlightCache::key_of(text, name, theme.name.view());
  if (StyledRuns cached = cache.find(key, text)) return cached;
  auto runs = std::make_shared<const std::vector<StyledRun>>(highlight_text(*this, text, name));
  cache.insert(std::move(key), text, runs);
  return runs;
}

StyledRuns SyntaxManager::highlight(const rope::Rope& text, std::optional<SyntaxName> language) const {
  return highlight(TextProvider::from_rope(text), language);
}

StyledRuns SyntaxManager::highlight(std::string_view text, std::optional<SyntaxName> language) const {
  return highlight(TextProvider(text), language);
}

SyntaxManager new_syntax_manager() {
  SyntaxManager manager;
  manager.syntaxes = load_syntaxes();
  const auto& themes = builtin_syntax_themes();
  // Checked first, because front() on an empty list is undefined.
  if (themes.empty()) vara::panic("syntax themes should have at least one theme");
  manager.theme = themes.front();
  manager.font_family = dore::SharedString::from_static("Lilex");
  return manager;
}

SyntaxManager new_compiled_syntax_manager() {
  SyntaxManager manager = new_syntax_manager();
  manager.install(build_highlight_configs(manager.syntaxes));
  return manager;
}

}  // namespace syntax
