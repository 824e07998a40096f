#include "dore/app/app.h"

namespace dore {

const std::shared_ptr<TextSystem>& App::text_system() {
  if (!text_system_) text_system_ = std::make_shared<TextSystem>(platform_->text_system());
  return text_system_;
}

}  // namespace dore
