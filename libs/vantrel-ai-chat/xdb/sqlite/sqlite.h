// The store's namespace is vantrel_ai_chat::xdb, and the generic SQLite layer it builds on
// (libs/xdb: connections, pools, rows, migrations) is ::xdb as well. Inside the application that
// layer is spelled sqlite::, so that xdb:: always means the store.
#pragma once

#include "xdb/connection/connection.h"
#include "xdb/pool/pool.h"

namespace vantrel_ai_chat {
namespace sqlite = ::xdb;
}  // namespace vantrel_ai_chat
