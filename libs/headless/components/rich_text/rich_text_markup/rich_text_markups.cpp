/*
 * Reads a list as a shared kept prefix followed by its own vector, and copies that prefix into the
 * vector through own_kept before a mutable reference or iterator can reach a kept item.
 */
#include "headless/components/rich_text/rich_text_markup/rich_text_markups.h"

#include <algorithm>
#include <stdexcept>

namespace headless::rich_text {

const RichTextMarkup& RichTextMarkups::at(std::size_t i) const {
  if (i >= size()) throw std::out_of_range("RichTextMarkups::at");
  return (*this)[i];
}

RichTextMarkup& RichTextMarkups::operator[](std::size_t i) {
  // With 3 kept items, index 4 is own_[1] and copies nothing; index 1 first empties kept_, so the
  // subtraction below then yields own_[1] of the merged vector.
  if (i < kept_.size()) own_kept();
  return own_[i - kept_.size()];
}

RichTextMarkup& RichTextMarkups::at(std::size_t i) {
  if (i >= size()) throw std::out_of_range("RichTextMarkups::at");
  return (*this)[i];
}

RichTextMarkups::iterator RichTextMarkups::begin() {
  own_kept();
  return own_.begin();
}

RichTextMarkups::iterator RichTextMarkups::end() {
  // Merging here too keeps begin() and end() in one vector, whichever is called first.
  own_kept();
  return own_.end();
}

void RichTextMarkups::pop_back() {
  if (own_.empty()) own_kept();
  own_.pop_back();
}

void RichTextMarkups::clear() {
  kept_ = KeptMarkups();
  own_.clear();
}

void RichTextMarkups::own_kept() {
  if (kept_.size() == 0) return;
  std::vector<RichTextMarkup> all;
  all.reserve(size());
  for (std::size_t i = 0; i < kept_.size(); ++i) all.push_back(kept_[i]);
  // Own items can be moved, while the kept ones above are copied because other lists may still
  // read them.
  std::move(own_.begin(), own_.end(), std::back_inserter(all));
  own_ = std::move(all);
  kept_ = KeptMarkups();
}

bool operator==(const RichTextMarkups& a, const RichTextMarkups& b) {
  return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

}  // namespace headless::rich_text
