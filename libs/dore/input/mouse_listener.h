// Mouse listeners: callbacks registered for one frame while it paints and called by the
// window's pointer dispatch, in paint order for the capture phase and in reverse for bubble.
#pragma once

#include "dore/dispatch/dispatch_tree.h"
#include "dore/input/events.h"
#include "dore/subscription/unique_function.h"

namespace dore {

class App;
class Window;

using ListenerPhase = DispatchPhase;
using MouseListener = UniqueFunction<void(const InputEventRef& event, ListenerPhase phase, Window& window, App& app)>;

}  // namespace dore
