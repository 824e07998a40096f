// The root builder a rich text starts from when its caller sets none: the Root kind around an
// empty Div.
#pragma once

#include "dore/app/app.h"
#include "dore/div/div.h"
#include "headless/components/rich_text/rich_text_component/rich_text_component.h"
#include "xlog/log/log.h"

namespace headless::rich_text {

template <RichTextComponent C>
C default_root(dore::App&) {
  XLOG_DEBUG("headless::components::rich_text::rich_text::xstate", "root_callback");
  return C::root(dore::div());
}

}  // namespace headless::rich_text
