/*
 * Accepts bytes only when the shared signature table names them Pdf; the detected kind is logged
 * either way.
 */
#include "xfile/pdf/pdf.h"

#include "xfile/xfile_format/xfile_format.h"
#include "xlog/log/log.h"

namespace xfile {

bool is_pdf_file(std::string_view bytes) {
  DetectedFormat format = detect_bytes(bytes);
  XLOG_DEBUG("xfile::pdf::is_pdf_file", "file_format={}", format_name(format));
  return format == DetectedFormat::Pdf;
}

}  // namespace xfile
