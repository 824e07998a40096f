#include "syntax/xinit/xinit.h"

#include <algorithm>
#include <span>
#include <vector>

#include "assets/sets/fonts.h"
#include "syntax-grammars/grammars/table_pages.h"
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

// Compiling walks every state of every grammar's tables, while highlighting needs only the
// languages of the code shown: the tables' pages go back to the kernel once every query is in,
// and the first parse in a language maps that language's pages again.
scheduler::Task<HighlightConfigs> build_in_background(Syntaxes syntaxes) {
  HighlightConfigs configs = build_highlight_configs(syntaxes);
  std::vector<const TSLanguage*> languages;
  for (const auto& syntax : syntaxes) {
    if (syntax && std::find(languages.begin(), languages.end(), syntax->language) == languages.end()) {
      languages.push_back(syntax->language);
    }
  }
  const std::size_t released = syntax_grammars::release_table_pages(languages);
  XLOG_DEBUG("syntax::xinit", "gave back {} KiB of grammar table pages", released / 1024);
  co_return configs;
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
