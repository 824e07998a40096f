#include "dore/test_support/element_bounds.h"

#include <algorithm>

namespace dore::test {

std::shared_ptr<ElementBounds> ElementBounds::record(Window& window) {
  auto recorder = std::make_shared<ElementBounds>();
  recorder->scale_factor_ = window.scale_factor();
  set_element_bounds_sink(window, recorder);
  return recorder;
}

std::optional<Bounds<DeviceUnits>> ElementBounds::of_id(const ElementId& id) const {
  for (auto record = rendered_.rbegin(); record != rendered_.rend(); ++record) {
    if (record->id == id) return record->bounds.scale(scale_factor_);
  }
  return std::nullopt;
}

std::optional<Bounds<DeviceUnits>> ElementBounds::of(std::string_view name) const {
  return of_id(ElementId::name(SharedString::from_static(name)));
}

std::vector<Bounds<DeviceUnits>> ElementBounds::all_of(std::string_view name) const {
  const ElementId id = ElementId::name(SharedString::from_static(name));
  std::vector<Bounds<DeviceUnits>> found;
  for (const Record& record : rendered_) {
    if (record.id == id) found.push_back(record.bounds.scale(scale_factor_));
  }
  return found;
}

void ElementBounds::prepainted(const UniqueElementId& id, DispatchNodeId node, Bounds<Pixels> bounds) {
  building_.push_back(Record{node, id.ids().back(), bounds});
}

void ElementBounds::replayed(DispatchNodeId first, DispatchNodeId end, DispatchNodeId to) {
  for (const Record& record : rendered_) {
    if (record.node >= first && record.node < end)
      building_.push_back(Record{record.node - first + to, record.id, record.bounds});
  }
}

void ElementBounds::truncated(DispatchNodeId from) {
  std::erase_if(building_, [from](const Record& record) { return record.node >= from; });
}

void ElementBounds::frame_finished(float scale_factor) {
  rendered_ = std::move(building_);
  building_.clear();
  scale_factor_ = scale_factor;
  ++frames_;
}

}  // namespace dore::test
