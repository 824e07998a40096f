#include "vantrel-ui/components/window/window_root.h"

#include <utility>

#include "theme/theme/theme.h"

namespace vantrel_ui {

dore::StyleRefinement window_root_style(dore::StyleRefinement style, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  style.text.font_family = theme.font_family;
  style.text.color = theme.variant == theme::ThemeVariant::VelmorUI ? theme.color_theme().foreground
                                                                    : theme.palette.gray_scale().steps.step(12);
  style.background = dore::Background(theme.background_color());
  return style;
}

dore::RootViewBuilder window_root_builder(dore::RootViewBuilder content, dore::WindowRoot::Wrapper wrapper) {
  return [build = dore::window_root_builder(std::move(content), std::move(wrapper))](dore::Window& window,
                                                                                     dore::App& app) mutable {
    dore::AnyView view = build(window, app);
    if (auto root = view.downcast<dore::WindowRoot>()) {
      root->update(
          app, [](dore::WindowRoot& root, dore::Context<dore::WindowRoot>&) { root.set_style(&window_root_style); });
      // Keys reach the root's Tab listeners through the focus: a window whose content focuses
      // nothing gives the root the focus, so that Tab finds the window's first control.
      // So does a window whose focused control went (the styled set switched, a row deleted).
      dore::FocusId root_focus = root->read(app).focus_handle().id();
      if (!window.focused()) window.focus(root_focus);
      window.set_fallback_focus(root_focus);
    }
    return view;
  };
}

}  // namespace vantrel_ui
