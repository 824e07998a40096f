// The main window's options: the title "Vantrel AI Chat"; the saved placement, or a 900 x 576
// window centred on the primary display (at the origin without one); the saved display; at
// least 800 x 200; focused, visible, movable, resizable and minimizable, opaque, with the
// default decorations.
#pragma once

#include <memory>
#include <optional>

#include "dore/platform/platform_display.h"
#include "dore/window/window_options.h"
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"

namespace vantrel_ai_chat {

dore::WindowOptions main_window_options(const std::optional<app::ConfigWindowBounds>& saved_bounds,
                                        std::optional<std::uint32_t> saved_display_id,
                                        const std::shared_ptr<dore::PlatformDisplay>& primary_display);

}  // namespace vantrel_ai_chat
