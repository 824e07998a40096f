/*
 * Registers one quit callback and keeps no handle to it, so nothing here can take it back.
 */
#include "vantrel-ai-chat/xapp/init/init.h"

#include "vantrel-ai-chat/xdb/store/store.h"

namespace vantrel_ai_chat::xapp {

void init(dore::App& app) {
  app.on_app_quit([](dore::App& quitting) { return xdb::close_main_db_on_quit(quitting); }).detach();
}

}  // namespace vantrel_ai_chat::xapp
