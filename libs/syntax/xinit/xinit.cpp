#include "syntax/xinit/xinit.h"

#include <span>
#include <vector>

#include "assets/sets/fonts.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "xlog/log/log.h"

namespace syntax {

namespace {

// The ".ttf" files under "fonts" of the embedded sets, used in place.
vara::Result<std::vector<dore::AssetBytes>> embedded_fonts() {
  std::vector<dore::AssetBytes> fonts;
  for (const assets::AssetTable* set : {&embedded_syntax_queries(), &assets::sets::fonts()}) {
    for (const assets::AssetEntry& entry : set->with_prefix("fonts")) {
      if (!entry.path.ends_with(".ttf")) continue;
      auto bytes = set->find(entry.path);
      if (!bytes) return vara::fail("could not find asset at path \"{}\"", entry.path);
      fonts.push_back(dore::AssetBytes::borrowed(*bytes));
    }
  }
  return fonts;
}

scheduler::Task<HighlightConfigs> build_in_background(Syntaxes syntaxes) {
  co_return build_highlight_configs(syntaxes);
}

scheduler::Task<void> install_highlight_configs(dore::AsyncApp cx, scheduler::Task<HighlightConfigs> building) {
  HighlightConfigs configs = co_await building;
  (void)cx.update([&](dore::App& app) {
    if (!app.has_global<SyntaxManager>()) return;
    app.global_mut<SyntaxManager>().install(std::move(configs));
    app.refresh_windows();
    XLOG_DEBUG("syntax::xinit", "syntax highlighting is ready");
  });
}

}  // namespace

vara::Result<void> init(dore::App& app) {
  auto fonts = TRY(embedded_fonts());
  TRY(app.text_system()->platform()->add_fonts(fonts));

  SyntaxManager manager = new_syntax_manager();

  auto building = app.background_executor().spawn(build_in_background(manager.syntaxes));
  app.insert_global(std::move(manager));
  app.spawn([building = std::move(building)](dore::AsyncApp cx) mutable {
       return install_highlight_configs(std::move(cx), std::move(building));
     })
      .detach();
  XLOG_DEBUG("syntax::xinit", "syntax is initialized");
  return {};
}

}  // namespace syntax
