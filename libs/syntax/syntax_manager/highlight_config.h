// HighlightConfig: what highlighting one language needs, compiled once: the combined query over
// the language's grammar (its injections, locals and highlights patterns in that order), the
// index of the "injection.content" capture, and the highlights queries of the languages this
// language may inject, each compiled against that language's own grammar.
//
// Only five hosts inject: JavaScript and TypeScript (JsDoc, Json, Css, Html, Sql, TypeScript,
// JavaScript, Tsx, Yaml, GraphQL), Markdown (MarkdownInline, Html, Toml, Yaml), Rust (Rust) and
// Html (JavaScript, Css). Other hosts' injection patterns find no query and add nothing.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "syntax/syntax_manager/compiled_query.h"
#include "syntax/syntax_manager/syntax.h"
#include "syntax/syntax_manager/syntax_name.h"
#include "vara/error/error.h"

namespace syntax {

struct HighlightConfig {
  SyntaxName name = SyntaxName::Plain;
  CompiledQuery query;
  std::optional<std::uint32_t> injection_content_capture;
  // In the host's order; hosts share the compiled queries of a language.
  std::vector<std::pair<SyntaxName, std::shared_ptr<const CompiledQuery>>> injection_queries;

  // The highlights query of injected language `language`, or null when this host has none for it.
  const CompiledQuery* injection_query(SyntaxName language) const;
};

using HighlightConfigs = std::array<std::optional<HighlightConfig>, kSyntaxNameCount>;

// The languages `host` may inject, in order.
std::span<const SyntaxName> injection_languages(SyntaxName host);

// The configuration of every language of `syntaxes` whose grammar and combined query are sound.
// A failing language is logged and left out; a failing injection query is logged and leaves only
// that language out of its hosts. Runs on any thread.
HighlightConfigs build_highlight_configs(const Syntaxes& syntaxes);

// One language's configuration; `injections` holds the compiled highlights of injectable
// languages (built on first need and shared between hosts).
class InjectionQueries;
vara::Result<HighlightConfig> build_highlight_config(const Syntax& syntax, const Syntaxes& syntaxes,
                                                     InjectionQueries& injections);

class InjectionQueries {
 public:
  // The highlights query of `language`, compiled on first request; null when it fails, which is
  // logged once per host asking.
  std::shared_ptr<const CompiledQuery> get(const Syntax& language);

 private:
  std::array<std::optional<vara::Result<std::shared_ptr<const CompiledQuery>>>, kSyntaxNameCount> built_;
};

}  // namespace syntax
