/*
 * Turns an icon's name into a kebab-case svg path in the Brennet icon folder, the path into an svg
 * element, and can append that element to a button's children.
 */
#include "brennet/components/icon/icon.h"

#include "theme/icons/icon_slots.h"

namespace brennet::icon {

std::string radix_icon_path(std::string_view name) {
  return std::string(theme::icon_folder(theme::ThemeVariant::Brennet)) + theme::kebab_case(name) + ".svg";
}

dore::Svg radix_icon(std::string_view name) { return dore::svg().path(dore::SharedString(radix_icon_path(name))); }

headless::button::Button button_with_icon_child(headless::button::Button record, std::string_view name) {
  record.children.push_back(dore::into_any_element(radix_icon(name)));
  return record;
}

}  // namespace brennet::icon
