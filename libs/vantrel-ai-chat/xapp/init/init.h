// The application's own start-up step after the store: the quit observer that closes the
// database pool on the runtime (it waits for the pool to exist, lets the queued row writes end,
// and waits for connections in use to come back).
#pragma once

#include "dore/app/app.h"

namespace vantrel_ai_chat::xapp {

void init(dore::App& app);

}  // namespace vantrel_ai_chat::xapp
