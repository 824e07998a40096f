/*
 * Turns the one-or-many output of a prediction into a plain list of copies.
 */
#include "ai/provider/replicate/prediction.h"

namespace ai::provider::replicate {

std::vector<std::string> OutputUrls::urls() const {
  if (const auto* one = std::get_if<std::string>(this)) return {*one};
  return std::get<std::vector<std::string>>(*this);
}

}  // namespace ai::provider::replicate
