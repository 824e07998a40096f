#include "xfile/text/text.h"

#include "vara/text/utf8.h"
#include "xlog/log/log.h"

namespace xfile {

bool is_text_file(std::string_view bytes) {
  bool is_text = vara::is_valid_utf8(bytes);
  XLOG_DEBUG("xfile::text::is_text_file", "is_text={}", is_text);
  return is_text;
}

}  // namespace xfile
