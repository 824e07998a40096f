// The typography list: a bulleted or numbered list for the rich text of rendered Markdown. `List`
// turns its children into ListItems inside a vertical flex container; a ListItem draws one row,
// a marker box (at least 1 rem wide, never wrapping) and then the item's content. The marker is
// a bullet chosen by the nesting depth (marker 2), or the item's number and a full stop (any
// other marker).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dore/div/div.h"
#include "headless/components/xhelper/component.h"

namespace headless::typography {

inline constexpr std::uint8_t kBulleted = 2;

// "▪", "•", "◦", "‣", "⁃", then "▪" again from depth 5 on.
std::string_view bullet_for(std::uint64_t depth);
// The bullet for a bulleted marker, else "<number>.".
std::string marker_text(std::uint8_t marker, std::uint64_t number, std::uint64_t depth);

struct ListItem : Component<ListItem> {
  static constexpr std::string_view kTypeName = "headless::typography::list::list_item::list_item::ListItem";

  dore::StyleRefinement style;
  std::vector<dore::AnyElement> children;
  std::uint64_t number = 0;
  std::uint64_t depth = 0;
  std::uint8_t marker = 0;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

struct List {
  // The first item's number; 0 when absent.
  std::optional<std::uint64_t> start;
  dore::StyleRefinement style;
  std::uint64_t depth = 0;
  std::vector<dore::AnyElement> children;
  std::uint8_t marker = 0;

  template <typename E>
  List child(E element) && {
    children.push_back(dore::into_any_element(std::move(element)));
    return std::move(*this);
  }
  dore::Div into_div() &&;
};

}  // namespace headless::typography
