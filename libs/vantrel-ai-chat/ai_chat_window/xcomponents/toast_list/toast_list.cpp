#include "vantrel-ai-chat/ai_chat_window/xcomponents/toast_list/toast_list.h"

#include <algorithm>
#include <string>

#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xplain_button/plain_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {
constexpr std::size_t kShownToasts = 5;
}

dore::AnyElement toast_list(const dore::Entity<vantrel_ui::Toaster>& toaster, dore::Window&, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  const auto& toasts = toaster.read(app).toasts;
  dore::Div column = xstyle::styled([](dore::StyleRefinement& s) {
    xstyle::column(s);
    s.position = dore::Position::Absolute;
    s.inset.top = dore::Length::pixels(8);
    s.inset.right = dore::Length::pixels(8);
    s.align_items = dore::AlignItems::End;
    xstyle::gap_px(s, 8);
  });
  std::size_t first = toasts.size() > kShownToasts ? toasts.size() - kShownToasts : 0;
  for (std::size_t i = first; i < toasts.size(); ++i) {
    const vantrel_ui::Toast& toast = toasts[i].read(app);
    dore::Div box = xstyle::styled([&](dore::StyleRefinement& s) {
      xstyle::row(s);
      s.align_items = dore::AlignItems::Center;
      xstyle::gap_px(s, 8);
      xstyle::padding_px(s, 8, 12);
      xstyle::rounded(s, dore::FixedLength::pixels(8));
      xstyle::border_all(s, theme.border_color());
      s.background = dore::Background{theme.background_color()};
      s.max_size.width = dore::Length::pixels(360);
      s.text.color = theme.muted_scale().solid.step(12);
      s.box_shadow = std::vector<dore::BoxShadow>{
          dore::BoxShadow{dore::Pixels{6}, dore::Hsla{0, 0, 0, 0.1f}, false, {dore::Pixels{0}, dore::Pixels{4}}, {}}};
    });
    box = std::move(box).id("toast:" + toast.id).block_mouse();
    box = std::move(box).child(dore::Span(toast.content));
    if (!toast.timeout) {
      std::string id = toast.id;
      box = std::move(box).child(
          plain_button(theme, PlainButton{dore::ElementId::name(dore::SharedString("toast_close:" + id)), "Close",
                                          std::nullopt, false, false, [toaster, id](dore::Window&, dore::App& app) {
                                            vantrel_ui::dismiss_toast(app, toaster, id);
                                          }}));
    }
    column = std::move(column).child(std::move(box));
  }
  return dore::into_any_element(std::move(column));
}

}  // namespace vantrel_ai_chat::ai_chat_window
