/*
 * Fills the App's keymap with one batch of bindings per component family, then installs the
 * unstyled popover and resizer globals.
 */
#include "headless/init/init.h"

#include "headless/components/dialog/dialog_content.h"
#include "headless/components/drawer/drawer_content.h"
#include "headless/components/menu/menu_actions.h"
#include "headless/components/popover/popover_elements.h"
#include "headless/components/resizer/resizer.h"
#include "headless/components/rich_text/xrenderer/copy.h"
#include "headless/components/select/select_actions.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "xlog/log/log.h"

namespace headless {

void init(dore::App& app) {
  // Batches land in the keymap in call order, which init_test.cpp checks along with their number,
  // so adding, merging or moving a call means changing that test.
  app.bind_keys(text_input::default_key_bindings());
  app.bind_keys(rich_text::key_bindings());
  app.bind_keys(select::select_key_bindings());
  app.bind_keys(menu::menu_key_bindings());
  app.bind_keys(drawer::drawer_key_bindings());
  app.bind_keys(dialog::dialog_key_bindings());
  (void)app.insert_global(popover::PopoverElements::unstyled());
  (void)app.insert_global(resizer::ResizerComponents::unstyled());
  XLOG_INFO("headless", "headless is initialized");
}

}  // namespace headless
