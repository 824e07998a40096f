// RecordComponent: a Component (component.h) that holds one record until it renders, as the
// styled sets' elements do: they take the record at layout, style it from the Theme and render
// the unstyled component it describes. A record already handed to layout is gone: reaching it
// again stops the program with "default option value must be present".
#pragma once

#include <optional>
#include <utility>

#include "headless/components/xhelper/component.h"
#include "vara/panic/panic.h"

namespace headless {

template <typename C, typename R>
class RecordComponent : public Component<C> {
 public:
  explicit RecordComponent(R record) : record_(std::move(record)) {}

  R& record() {
    if (!record_) vara::panic("default option value must be present");
    return *record_;
  }

  // Appends to the record's children.
  template <typename E>
  C child(E element) && {
    record().children.push_back(dore::into_any_element(std::move(element)));
    return std::move(static_cast<C&>(*this));
  }

 protected:
  // The record, leaving none behind.
  R take_record() {
    R taken = std::move(record());
    record_.reset();
    return taken;
  }

 private:
  std::optional<R> record_;
};

}  // namespace headless
