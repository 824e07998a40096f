// AsyncStatusIcon: the outcome of an asynchronous task, such as a reply being generated, as a small
// icon beside the content. A success shows a check in the success colour, an error an alert in the
// danger colour; a task that is ready or still running keeps the alert's place without drawing it,
// so the content beside the icon does not move when the outcome arrives. The colours come from the
// theme's scales of the styled set in force; the shapes are the same in both sets.
//
//   row.child(vantrel_ui::AsyncStatusIcon(message.status));
#pragma once

#include <string_view>
#include <utility>

#include "ai/video_model/types.h"
#include "headless/components/xhelper/component.h"
#include "tabler-icons/asset_manager/tabler_icon.h"
#include "theme/theme/theme_enums.h"

namespace vantrel_ui {

using ai::video_model::AsyncStatus;

// What a status shows: the icon, the scale of its colour (step 10 is drawn) and whether it is drawn.
struct AsyncStatusLook {
  tabler_icons::TablerIcon icon;
  theme::ColorVariant color;
  bool visible;
};
AsyncStatusLook async_status_look(const AsyncStatus& status);

class AsyncStatusIcon : public headless::Component<AsyncStatusIcon> {
 public:
  static constexpr std::string_view kTypeName =
      "vantrel_ui::components::async_status_icon::async_status_icon::AsyncStatusIcon";

  explicit AsyncStatusIcon(AsyncStatus status) : status_(std::move(status)) {}
  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  AsyncStatus status_;
};

}  // namespace vantrel_ui
