// Fuzzes the strict JSON reader: any input either fails with a message or parses; a parsed value
// written back reads again, and writing is then a fixed point.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xjson/value/document.h"
#include "xjson/value/json_value.h"
#include "xjson/write/writer.h"

namespace {
std::string rewrite(const xjson::Document& doc) {
  xjson::Writer out;
  xjson::write_json_value(xjson::to_json_value(doc.root()), out);
  return out.take();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto doc = xjson::parse(input);
  if (!doc) {
    if (doc.error().message().empty()) std::abort();
    return 0;
  }
  const std::string written = rewrite(*doc);
  auto again = xjson::parse(written);
  if (!again) std::abort();
  if (rewrite(*again) != written) std::abort();
  return 0;
}
