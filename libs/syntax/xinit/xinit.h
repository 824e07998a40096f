// The syntax library's start-up: hands the embedded fonts to the text system, installs the
// SyntaxManager global (languages, the first built-in syntax theme, the code font "Lilex") and
// compiles every language's queries on the background executor, then gives back the pages of the
// grammar tables that compiling read through. Code drawn before the queries are in shows
// unhighlighted; once they are, the manager takes them and every window is redrawn.
//
// Call once, from the main thread, before any window opens. Errors come only from the fonts (an
// asset that cannot be read, or the text system refusing a file); language failures are logged.
#pragma once

#include "dore/app/app.h"
#include "vara/error/error.h"

namespace syntax {

vara::Result<void> init(dore::App& app);

}  // namespace syntax
