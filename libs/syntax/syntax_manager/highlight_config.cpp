/*
 * Compiles, for each available language, its combined query and the highlights queries of the
 * languages it can inject. `build_highlight_configs` walks the syntaxes and passes one
 * `InjectionQueries` to every `build_highlight_config` call, so hosts with an injected language in
 * common share its compiled query. A language that fails is logged and skipped while the rest go
 * on.
 */
#include "syntax/syntax_manager/highlight_config.h"

#include "syntax/syntax_manager/tree_sitter_handles.h"
#include "xlog/log/log.h"

namespace syntax {

namespace {

using enum SyntaxName;

// JavaScript and TypeScript share this list, and it contains both, so each can also inject itself.
// The order here becomes the order of `injection_queries`.
constexpr SyntaxName kScriptInjections[] = {JsDoc, Json, Css, Html, Sql, TypeScript, JavaScript, Tsx, Yaml, GraphQL};
constexpr SyntaxName kMarkdownInjections[] = {MarkdownInline, Html, Toml, Yaml};
constexpr SyntaxName kRustInjections[] = {Rust};
constexpr SyntaxName kHtmlInjections[] = {JavaScript, Css};

// Tries the grammar on a temporary parser, which refuses one whose ABI version is outside the
// library's supported range. The message then states the grammar's version and that range.
vara::Result<void> check_language(const TSLanguage* language) {
  ParserHandle parser(ts_parser_new());
  if (ts_parser_set_language(parser.get(), language)) return {};
  vara::Error version(fmt::format("Incompatible language version {}. Expected minimum {}, maximum {}",
                                  ts_language_abi_version(language), TREE_SITTER_MIN_COMPATIBLE_LANGUAGE_VERSION,
                                  TREE_SITTER_LANGUAGE_VERSION));
  return vara::Unexpected(std::move(version).context("Parser cannot set language"));
}

}  // namespace

const CompiledQuery* HighlightConfig::injection_query(SyntaxName language) const {
  for (const auto& [name, query] : injection_queries) {
    if (name == language) return query.get();
  }
  return nullptr;
}

std::span<const SyntaxName> injection_languages(SyntaxName host) {
  switch (host) {
    case JavaScript:
    case TypeScript: return kScriptInjections;
    case Markdown: return kMarkdownInjections;
    case Rust: return kRustInjections;
    case Html: return kHtmlInjections;
    // An empty span makes the injection loop in `build_highlight_config` do nothing.
    default: return {};
  }
}

std::shared_ptr<const CompiledQuery> InjectionQueries::get(const Syntax& language) {
  auto& slot = built_[index_of(language.name)];
  // A slot has three states: empty (not asked for yet), a query, or an error. Errors are kept too,
  // so a failing query is compiled once, though logged again at each request.
  if (!slot) {
    // Only the highlights text goes in, so the injected language's own injection and locals
    // patterns are not part of this query.
    const QueryText texts[] = {{"highlights", language.highlights_query}};
    auto compiled = CompiledQuery::compile(language.language, texts, language.name);
    if (compiled) {
      slot.emplace(std::make_shared<const CompiledQuery>(std::move(*compiled)));
    } else {
      slot.emplace(vara::Unexpected(std::move(compiled).error()));
    }
  }
  if (!*slot) {
    XLOG_ERROR("syntax::syntax", "failed to build injection query for {}: {}", variant_name(language.name),
               slot->error());
    return nullptr;
  }
  // The first dereference opens the optional, the second the result; the caller gets a shared
  // pointer to the same query.
  return **slot;
}

vara::Result<HighlightConfig> build_highlight_config(const Syntax& syntax, const Syntaxes& syntaxes,
                                                     InjectionQueries& injections) {
  TRY(check_language(syntax.language));
  // The texts are joined in this order, so pattern numbers run through injections first, then
  // locals, then highlights.
  const QueryText texts[] = {{"injections", syntax.injections_query},
                             {"locals", syntax.locals_query},
                             {"highlights", syntax.highlights_query}};
  auto query = CompiledQuery::compile(syntax.language, texts, syntax.name);
  if (!query) return vara::Unexpected(std::move(query).error().context("Tree sitter query cannot initialize"));

  HighlightConfig config;
  config.name = syntax.name;
  config.query = std::move(*query);
  // Stays empty when no pattern captures "injection.content".
  config.injection_content_capture = config.query.capture_index("injection.content");
  for (SyntaxName language : injection_languages(syntax.name)) {
    const auto& injected = syntaxes[index_of(language)];
    // A language with no entry in `syntaxes` is passed over, and the host keeps its other
    // injections.
    if (!injected) continue;
    if (auto compiled = injections.get(*injected)) config.injection_queries.emplace_back(language, std::move(compiled));
  }
  return config;
}

HighlightConfigs build_highlight_configs(const Syntaxes& syntaxes) {
  HighlightConfigs configs;
  // Lives for the whole loop: Html, for example, is compiled once as an injection for JavaScript,
  // TypeScript and Markdown.
  InjectionQueries injections;
  for (const auto& syntax : syntaxes) {
    if (!syntax) continue;
    auto config = build_highlight_config(*syntax, syntaxes, injections);
    if (!config) {
      constexpr auto kTarget = "syntax::syntax_manager";
      XLOG_ERROR(kTarget, "syntax should be initialized");
      XLOG_ERROR(kTarget, "syntax_name={}", variant_name(syntax->name));
      XLOG_ERROR(kTarget, "error={}", config.error());
      continue;
    }
    // Stored by the language's own index, so a failed or absent language leaves its place empty.
    configs[index_of(syntax->name)].emplace(std::move(*config));
  }
  return configs;
}

}  // namespace syntax
