// SyntaxManager: the App's global holding everything code highlighting needs: the current syntax
// theme, the code font family, each language's grammar and query texts, and each language's
// compiled HighlightConfig. `init` (syntax/xinit) installs it at start-up; the application
// replaces `theme` when the user picks another code theme or the mode changes.
//
// A code block asks for its runs through `highlight`, every frame if it likes:
//
//   const auto& syntax = app.global<syntax::SyntaxManager>();
//   syntax::StyledRuns runs = syntax.highlight(code, syntax::syntax_name_from_str(info));
//   for (const syntax::StyledRun& run : *runs) ... run.style.refinement() over [run.start, run.end)
//
// Results are cached per (text, language, theme name). The queries are compiled off the main
// thread after start-up; until they are, every text has no runs (and nothing is cached), and the
// windows are refreshed once they are in. Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "dore/shared_string/shared_string.h"
#include "rope/rope/rope.h"
#include "syntax/syntax_manager/highlight_cache.h"
#include "syntax/syntax_manager/highlight_config.h"
#include "syntax/syntax_manager/syntax.h"
#include "syntax/syntax_manager/syntax_name.h"
#include "syntax/syntax_parser/syntax_parser.h"
#include "syntax/syntax_theme/syntax_theme.h"

namespace syntax {

struct SyntaxManager {
  SyntaxTheme theme;
  dore::SharedString font_family = dore::SharedString::from_static("Lilex");
  Syntaxes syntaxes;                   // every language with a grammar
  HighlightConfigs highlight_configs;  // every language whose queries compiled, once compiled
  bool highlight_configs_ready = false;

  // Takes the compiled configurations; from now on code is highlighted.
  void install(HighlightConfigs configs);

  const Syntax* syntax(SyntaxName name) const;
  const HighlightConfig* highlight_config(SyntaxName name) const;

  // The styled runs of `text` in `language` (none: Plain) under the current theme: sorted,
  // non-overlapping byte ranges; bytes outside every run keep the code block's text style.
  StyledRuns highlight(const rope::Rope& text, std::optional<SyntaxName> language) const;
  StyledRuns highlight(std::string_view text, std::optional<SyntaxName> language) const;
  StyledRuns highlight(const TextProvider& text, std::optional<SyntaxName> language) const;

  // Filled by `highlight`; cleared when the compiled queries arrive.
  mutable HighlightCache cache;
};

// Every language with its texts, a copy of the first built-in syntax theme and "Lilex"; the
// configurations are not compiled yet. An empty theme list stops the program.
SyntaxManager new_syntax_manager();
// The same with every configuration compiled on the calling thread.
SyntaxManager new_compiled_syntax_manager();

}  // namespace syntax
