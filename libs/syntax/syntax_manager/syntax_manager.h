// SyntaxManager: the App's global holding the code theme that code blocks are highlighted with.
// The application state replaces the theme whenever the chosen code theme or the mode changes.
#pragma once

#include "dore/app/app.h"
#include "syntax/syntax_theme/syntax_theme.h"
#include "vara/error/error.h"

namespace syntax {

struct SyntaxManager {
  SyntaxTheme theme;
};

// Inserts the SyntaxManager with the default light theme unless one is installed already.
vara::Result<void> init(dore::App& app);

}  // namespace syntax
