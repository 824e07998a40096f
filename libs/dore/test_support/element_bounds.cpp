/*
 * Collects element records in `building_` while the window prepaints, and answers queries from
 * `rendered_`, the records of the last finished frame. `frame_finished` turns the first list into
 * the second, so a query made in the middle of a frame still sees the frame before. Replayed
 * elements are copied from the finished list into the growing one, and truncated ones are taken
 * out of the growing one only. Bounds stay in logical pixels and are scaled when asked for.
 */
#include "dore/test_support/element_bounds.h"

#include <algorithm>
#include <filesystem>

namespace dore::test {

std::shared_ptr<ElementBounds> ElementBounds::record(Window& window) {
  auto recorder = std::make_shared<ElementBounds>();
  // Only a starting value: `frame_finished` overwrites it with the scale of each frame.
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

std::optional<ElementId> ElementBounds::focused(const Window& window) const {
  std::optional<FocusId> focus = window.focused();
  if (!focus) return std::nullopt;
  const DispatchTree& tree = window.rendered_frame().dispatch_tree;
  DispatchNodeId node = tree.focus_node_id(focus);
  // The node found must itself carry the focus id; otherwise some other node would be reported as
  // the focused element.
  if (tree.node(node).focus_id != focus) return std::nullopt;
  for (const Record& record : rendered_) {
    // Node ids mean something only within one frame, so this relies on `rendered_` and the
    // window's rendered frame being the same frame.
    if (record.node == node) return record.id;
  }
  return std::nullopt;
}

namespace {

// Shortens an id for test expectations, recursing through named children: "row" under the name
// "list" gives "list/row". A named integer loses its number, so rows 1 and 2 both read "row".
// Other kinds of id fall back to their debug text.
std::string test_name(const ElementId& id) {
  if (const auto* name = std::get_if<ElementId::Name>(&id.value())) return std::string(name->name.view());
  if (const auto* named = std::get_if<ElementId::NamedInteger>(&id.value())) return std::string(named->name.view());
  if (const auto* child = std::get_if<ElementId::NamedChild>(&id.value())) {
    return test_name(*child->parent) + "/" + std::string(child->name.view());
  }
  if (const auto* at = std::get_if<ElementId::CodeLocation>(&id.value())) {
    return std::filesystem::path(std::string(at->file.view())).stem().string();
  }
  return id.debug();
}

}  // namespace

std::string ElementBounds::focused_name(const Window& window) const {
  std::optional<ElementId> id = focused(window);
  return id ? test_name(*id) : "(none)";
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
  // `back()` needs a path with at least one id.
  building_.push_back(Record{node, id.ids().back(), bounds});
}

// Carries over the records of the half-open node range [first, end), renumbered to start at `to`:
// with first 10, end 15 and to 4, node 12 becomes node 6. It reads `rendered_`, so it must run
// before `frame_finished` replaces that list.
void ElementBounds::replayed(DispatchNodeId first, DispatchNodeId end, DispatchNodeId to) {
  for (const Record& record : rendered_) {
    if (record.node >= first && record.node < end)
      building_.push_back(Record{record.node - first + to, record.id, record.bounds});
  }
}

// Icon counts and zero-size paths are not rolled back here, so icons prepainted and then dropped
// still count.
void ElementBounds::truncated(DispatchNodeId from) {
  std::erase_if(building_, [from](const Record& record) { return record.node >= from; });
}

void ElementBounds::frame_finished(float scale_factor) {
  rendered_ = std::move(building_);
  // A moved-from vector has unspecified contents, so it is cleared before the next frame adds to
  // it.
  building_.clear();
  scale_factor_ = scale_factor;
  ++frames_;
}

void ElementBounds::icon_prepainted(const SharedString& path, Bounds<Pixels> bounds) {
  ++icons_;
  // One side at zero is enough to be listed. The count above comes first, so it includes icons of
  // every size.
  if (bounds.size.width.value > 0 && bounds.size.height.value > 0) return;
  std::string name(path.view());
  if (std::find(zero_size_icons_.begin(), zero_size_icons_.end(), name) == zero_size_icons_.end())
    zero_size_icons_.push_back(std::move(name));
}

}  // namespace dore::test
