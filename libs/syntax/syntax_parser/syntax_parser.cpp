#include "syntax/syntax_parser/syntax_parser.h"

#include <algorithm>
#include <queue>

#include "syntax-grammars/grammars/table_pages.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "syntax/syntax_manager/tree_sitter_handles.h"
#include "syntax/syntax_parser/text_predicates.h"
#include "vara/panic/panic.h"

namespace syntax {

namespace {

// The tree of [start, end) of `text` in `language`; null when the parse gives none.
TreeHandle parse(const TSLanguage* language, const TextProvider& text, std::size_t start, std::size_t end) {
  // Start-up gave the grammar tables' pages back; the first parse in a language takes its own.
  syntax_grammars::map_table_pages_again(language);
  ParserHandle parser(ts_parser_new());
  if (!ts_parser_set_language(parser.get(), language)) vara::panic("Error loading language");
  ParseInput input(text, start, end);
  return TreeHandle(ts_parser_parse(parser.get(), nullptr, input.input()));
}

class RunBuilder {
 public:
  RunBuilder(const SyntaxManager& manager, const HighlightConfig& config, const TextProvider& text)
      : manager_(manager), config_(config), text_(text), predicates_(text, 0) {}

  std::vector<CaptureRun> build(const TSLanguage* language) {
    TreeHandle tree = parse(language, text_, 0, text_.len());
    if (!tree) return {};
    QueryCursorHandle cursor(ts_query_cursor_new());
    ts_query_cursor_exec(cursor.get(), config_.query.query(), ts_tree_root_node(tree.get()));
    TSQueryMatch match;
    while (ts_query_cursor_next_match(cursor.get(), &match)) {
      if (!predicates_.satisfies(config_.query, match)) continue;
      const TSNode* content = content_node(match);
      std::optional<SyntaxName> injected = config_.query.injection_language(match.pattern_index);
      if (content && injected) {
        if (const CompiledQuery* query = config_.injection_query(*injected)) inject(*content, *injected, *query);
        continue;
      }
      for (std::uint16_t i = 0; i < match.capture_count; ++i) {
        const TSQueryCapture& capture = match.captures[i];
        append({config_.query.capture_name(capture.index), config_.query.capture_style(capture.index),
                ts_node_start_byte(capture.node), ts_node_end_byte(capture.node)});
      }
    }
    return std::move(runs_);
  }

 private:
  const TSNode* content_node(const TSQueryMatch& match) const {
    if (!config_.injection_content_capture) return nullptr;
    const TSNode* found = nullptr;
    for (std::uint16_t i = 0; i < match.capture_count; ++i) {
      if (match.captures[i].index == *config_.injection_content_capture) found = &match.captures[i].node;
    }
    return found;
  }

  // Another capture of the host's query. A capture of the same name as the last run, separated
  // from it only by blanks, extends over them; a capture of exactly the last run's bytes keeps
  // the last run's name, so the first capture of a node decides its style. A structural capture
  // (a local or an injection) decides nothing: it would leave the node unstyled.
  void append(CaptureRun run) {
    if (!runs_.empty()) {
      const CaptureRun& last = runs_.back();
      if (last.name == run.name && last.end <= run.start && text_.is_blank(last.end, run.start)) {
        run.start = last.start;
      } else if (last.start == run.start && last.end == run.end && last.style.can_style()) {
        run.name = last.name;
        run.style = last.style;
      }
    }
    runs_.push_back(run);
  }

  // The content node parsed alone in `language` and highlighted by `query`; captures in position
  // order, each kept only when it starts after the last one kept and ends inside the content.
  void inject(TSNode content, SyntaxName language, const CompiledQuery& query) {
    const Syntax* syntax = manager_.syntax(language);
    if (!syntax || query.pattern_count() == 0) return;
    std::size_t start = ts_node_start_byte(content);
    std::size_t end = ts_node_end_byte(content);
    TreeHandle tree = parse(syntax->language, text_, start, end);
    if (!tree) return;
    QueryCursorHandle cursor(ts_query_cursor_new());
    ts_query_cursor_exec(cursor.get(), query.query(), ts_tree_root_node(tree.get()));
    PredicateEvaluator predicates(text_, start);
    std::size_t kept_end = start;
    bool kept_any = false;
    TSQueryMatch match;
    std::uint32_t index = 0;
    while (ts_query_cursor_next_capture(cursor.get(), &match, &index)) {
      if (!predicates.satisfies(query, match)) {
        ts_query_cursor_remove_match(cursor.get(), match.id);
        continue;
      }
      const TSQueryCapture& capture = match.captures[index];
      std::size_t run_start = start + ts_node_start_byte(capture.node);
      std::size_t run_end = start + ts_node_end_byte(capture.node);
      if ((kept_any && run_start < kept_end) || run_end > end) continue;
      runs_.push_back({query.capture_name(capture.index), query.capture_style(capture.index), run_start, run_end});
      kept_end = run_end;
      kept_any = true;
    }
  }

  const SyntaxManager& manager_;
  const HighlightConfig& config_;
  const TextProvider& text_;
  PredicateEvaluator predicates_;
  std::vector<CaptureRun> runs_;
};

}  // namespace

std::vector<CaptureRun> capture_runs(const SyntaxManager& manager, const TextProvider& text,
                                     std::optional<SyntaxName> language) {
  SyntaxName name = language.value_or(SyntaxName::Plain);
  // Plain has no highlights, and a query without patterns has nothing to find: neither is parsed.
  if (name == SyntaxName::Plain || text.len() == 0) return {};
  const HighlightConfig* config = manager.highlight_config(name);
  const Syntax* syntax = manager.syntax(name);
  if (!config || !syntax || config->query.pattern_count() == 0) return {};
  return RunBuilder(manager, *config, text).build(syntax->language);
}

std::vector<HighlightedRun> style_runs(const SyntaxTheme& theme, std::span<const CaptureRun> runs,
                                       std::size_t text_len) {
  std::vector<HighlightedRun> styled;
  styled.reserve(runs.size());
  for (const CaptureRun& run : runs) {
    std::size_t end = std::max(std::min(run.end, text_len), run.start);
    styled.push_back({run.style.resolve(theme), run.start, end});
  }
  return styled;
}

std::vector<StyledRun> flatten_runs(std::span<const HighlightedRun> runs) {
  // A sweep over the run boundaries; at each point the winner is the shortest run covering it,
  // of equal ones the later.
  struct Boundary {
    std::size_t at;
    std::uint32_t run;
    bool opens;
  };
  std::vector<Boundary> boundaries;
  boundaries.reserve(runs.size() * 2);
  for (std::uint32_t i = 0; i < runs.size(); ++i) {
    if (!runs[i].style || runs[i].start >= runs[i].end) continue;
    boundaries.push_back({runs[i].start, i, true});
    boundaries.push_back({runs[i].end, i, false});
  }
  std::sort(boundaries.begin(), boundaries.end(), [](const Boundary& a, const Boundary& b) { return a.at < b.at; });

  auto loses_to = [&](std::uint32_t a, std::uint32_t b) {
    std::size_t length_a = runs[a].end - runs[a].start;
    std::size_t length_b = runs[b].end - runs[b].start;
    return length_a != length_b ? length_a > length_b : a < b;
  };
  std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, decltype(loses_to)> open(loses_to);
  std::vector<bool> closed(runs.size(), false);

  std::vector<StyledRun> flat;
  for (std::size_t i = 0; i < boundaries.size();) {
    std::size_t at = boundaries[i].at;
    for (; i < boundaries.size() && boundaries[i].at == at; ++i) {
      if (boundaries[i].opens) {
        open.push(boundaries[i].run);
      } else {
        closed[boundaries[i].run] = true;
      }
    }
    while (!open.empty() && closed[open.top()]) open.pop();
    if (open.empty() || i == boundaries.size()) continue;
    std::size_t next = boundaries[i].at;
    const HighlightStyle& style = *runs[open.top()].style;
    if (!flat.empty() && flat.back().end == at && flat.back().style == style) {
      flat.back().end = next;
    } else {
      flat.push_back({at, next, style});
    }
  }
  return flat;
}

std::vector<StyledRun> highlight_text(const SyntaxManager& manager, const TextProvider& text,
                                      std::optional<SyntaxName> language) {
  auto runs = capture_runs(manager, text, language);
  return flatten_runs(style_runs(manager.theme, runs, text.len()));
}

}  // namespace syntax
