/*
 * Loads the bytes with poppler and joins the text of its pages as UTF-8, asking for pages only
 * once the document is known to be open and unlocked.
 */
#include "vantrel-ai-chat/xai/content/pdf_text.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <memory>
#include <mutex>

namespace vantrel_ai_chat::xai {

vara::Result<std::string> pdf_text(std::string_view bytes) {
  static std::once_flag quiet;
  std::call_once(quiet, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
  // The loader takes its length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return vara::fail("PDF document too large");
  std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!document) return vara::fail("failed to read the PDF document");
  if (document->is_locked()) return vara::fail("the PDF document is encrypted");
  std::string text;
  for (int i = 0; i < document->pages(); ++i) {
    std::unique_ptr<poppler::page> page(document->create_page(i));
    if (!page) continue;
    auto utf8 = page->text().to_utf8();
    // Separates texts, not pages: "a", an empty page and "b" give two lines.
    if (!text.empty() && !utf8.empty()) text += "\n";
    text.append(utf8.begin(), utf8.end());
  }
  return text;
}

}  // namespace vantrel_ai_chat::xai
