#include "dore/app/app.h"

namespace dore {

namespace {

// The families tried, in order, when a font lacks a glyph; the generic family follows them.
constexpr std::string_view kFallbackFamilies[] = {"Korrin Plex Mono", "Helvetica",    "Segoe UI",
                                                  "Ubuntu",           "Adwaita Sans", "Cantarell",
                                                  "Noto Sans",        "DejaVu Sans",  "Arial"};

}  // namespace

const std::shared_ptr<TextSystem>& App::text_system() {
  if (!text_system_) {
    text_system_ = std::make_shared<TextSystem>(platform_->text_system());
    std::vector<Font> fallbacks;
    for (std::string_view family : kFallbackFamilies) {
      fallbacks.push_back(
          Font{SharedString::from_static(family), {}, std::nullopt, FontWeight::normal(), FontStyle::Normal});
    }
    text_system_->set_fallback_fonts(std::move(fallbacks));
  }
  return text_system_;
}

}  // namespace dore
