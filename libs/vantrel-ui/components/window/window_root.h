// The root of every application window: the framework's WindowRoot and frame counter around the
// window's own view, styled by the active styled set. At every frame the root takes the theme's
// UI font, its text colour (Velmor UI: the colour theme's foreground; Brennet: gray step 12) and
// the theme's background, so a change of set or mode recolours the whole window at the next frame.
//
//   app.open_window(dore::window_builder(options, vantrel_ui::window_root_builder(content)));
#pragma once

#include "dore/app/app.h"
#include "dore/style/style.h"
#include "dore/window/window_options.h"
#include "dore/window_root/window_root.h"

namespace vantrel_ui {

// The root builder: makes the frame counter, then the WindowRoot over what `content` builds, and
// gives the root the style below.
dore::RootViewBuilder window_root_builder(dore::RootViewBuilder content, dore::WindowRoot::Wrapper wrapper = {});

// The root's style from the Theme global: font family, text colour and background.
dore::StyleRefinement window_root_style(dore::StyleRefinement style, dore::App& app);

}  // namespace vantrel_ui
