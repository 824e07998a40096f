#include "syntax/syntax_manager/syntax_manager.h"

#include "syntax/syntax_theme/builtin_syntax_themes.h"
#include "xlog/log/log.h"

namespace syntax {

vara::Result<void> init(dore::App& app) {
  if (!app.has_global<SyntaxManager>()) app.insert_global(SyntaxManager{default_light_syntax_theme()});
  XLOG_DEBUG("syntax::xinit", "syntax is initialized");
  return {};
}

}  // namespace syntax
