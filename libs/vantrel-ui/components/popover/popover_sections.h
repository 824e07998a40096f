// The rows popups share: the title row of a drawer (its title and the x button that closes it),
// the top section of a search popup, and the small style and tooltip helpers the chat window
// hands to its popups and their triggers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "dore/element/any_view.h"
#include "dore/style/style.h"
#include "headless/components/drawer/drawer_content.h"
#include "headless/components/popover/popover_content.h"
#include "theme/theme/theme.h"

namespace vantrel_ui::popover {

// Which title colour a drawer's title row takes.
enum class TitleStyle {
  BySet,          // gray 12 under Brennet, the colour theme's muted 12 under Velmor UI
  AlwaysBrennet,  // gray 12 in both sets (an existing thread's settings)
};

// The header builder of a drawer: a row styled as the drawer's title row for its size, with the
// title text and, at its right end, the x button that closes the drawer of `content`. The row is
// a keep-clear area: no toast covers it.
std::shared_ptr<const headless::drawer::DrawerContentState::Builder> titled_top_section(
    dore::SharedString title, headless::popover::SharedPopoverContentState content,
    TitleStyle style = TitleStyle::BySet);

// The top section of a search popup: 12 px at the sides (space 3), the given bottom padding, a
// 1 px bottom border in the theme's border colour.
dore::StyleRefinement popover_top_section_style(dore::StyleRefinement style, const theme::Theme& theme);

dore::StyleRefinement justify_start(dore::StyleRefinement style);
// All four corners at 9999 px.
dore::StyleRefinement fully_rounded(dore::StyleRefinement style);

// "No bookmarked messages", "1 bookmarked message", "<n> bookmarked messages".
std::string bookmarks_tooltip_text(std::size_t count);
// A tooltip view of a text, drawn through the theme's tooltip style.
dore::AnyView text_tooltip(std::string text, dore::App& app);

}  // namespace vantrel_ui::popover
