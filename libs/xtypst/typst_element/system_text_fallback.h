// SystemTextFallback: text inside a formula that the math fonts cannot show, shaped by the
// program's text system in the element's font (the interface family where a message is drawn),
// with that system's fallback families and the system's fonts behind it, as all other text.
#pragma once

#include <memory>

#include "dore/text/font.h"
#include "dore/text/text_system.h"
#include "xtypst/layout/text_fallback.h"

namespace xtypst {

class SystemTextFallback final : public TextFallback {
 public:
  SystemTextFallback(std::shared_ptr<dore::TextSystem> text_system, const dore::Font& font);

  std::uint64_t key() const override { return font_.value + 1; }
  FallbackText shape(std::string_view utf8, float size) const override;

 private:
  std::shared_ptr<dore::TextSystem> text_system_;
  dore::FontId font_;
};

}  // namespace xtypst
