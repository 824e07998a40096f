/*
 * Builds the immutable setting lists: default values all point at one function-local static empty
 * list, while explicit settings get a fresh list of their own.
 */
#include "dore/text_style/font_attributes.h"

namespace dore {

namespace {
const std::shared_ptr<const std::vector<FontFeatures::Setting>>& empty_settings() {
  static const auto empty = std::make_shared<const std::vector<FontFeatures::Setting>>();
  return empty;
}
}  // namespace

FontFeatures::FontFeatures() : settings_(empty_settings()) {}

FontFeatures::FontFeatures(std::vector<Setting> settings)
    : settings_(std::make_shared<const std::vector<Setting>>(std::move(settings))) {}

}  // namespace dore
