// Fuzzes reading stored message content: any column text reads (as parts, or as plain text), and
// what a UTF-8 text reads writes back to a text that reads to the same content. (The program's
// texts are UTF-8; a column of other bytes reads as itself but is not written back as such.)
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vantrel-ai-chat/xdb/content/content_json.h"
#include "xjson/value/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantrel_ai_chat::xdb;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Content content = read_content_json(text);
  if (!xjson::is_valid_utf8(text)) return 0;
  auto written = write_content_json(content);
  if (!written) return 0;  // a part kind with no stored form
  if (!(read_content_json(*written) == content)) std::abort();
  return 0;
}
