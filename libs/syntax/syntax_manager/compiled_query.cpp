/*
 * Builds a `CompiledQuery` by joining the given texts, compiling them as one tree-sitter query and
 * reading out what matching needs. `JoinedSource` maps an offset in the joined text back to the
 * text it came from, so both library errors and predicate errors are reported against the named
 * text. `PatternReader` then walks the predicate steps of each pattern, collecting text predicates
 * and the injection language. Last come the capture names with their style slots, stored so that a
 * capture's id is its index. Any failure drops the whole query.
 */
#include "syntax/syntax_manager/compiled_query.h"

#include <algorithm>
#include <cctype>

namespace syntax {

namespace {

std::string_view kind_name(TSQueryError error) {
  switch (error) {
    case TSQueryErrorSyntax: return "Syntax";
    case TSQueryErrorNodeType: return "NodeType";
    case TSQueryErrorField: return "Field";
    case TSQueryErrorCapture: return "Capture";
    case TSQueryErrorStructure: return "Structure";
    case TSQueryErrorLanguage: return "Language";
    case TSQueryErrorNone: break;
  }
  return "Predicate";
}

// The offset of the first byte of the line holding `offset`.
std::size_t line_start_of(std::string_view source, std::size_t offset) {
  // At offset 0 the subtraction below would wrap around. Searching from `offset - 1` makes a line
  // feed belong to the line it ends: in "ab\ncd", offset 2 gives line start 0 and offset 4 gives
  // 3.
  if (offset == 0) return 0;
  std::size_t line_feed = source.rfind('\n', offset - 1);
  return line_feed == std::string_view::npos ? 0 : line_feed + 1;
}

// The joined texts of a query (at least one), and the way back from an offset in them to one text.
class JoinedSource {
 public:
  explicit JoinedSource(std::span<const QueryText> texts) : texts_(texts) {
    for (const QueryText& text : texts) {
      // The line feed keeps a comment at the end of one text from swallowing the start of the
      // next. None is added while the joined text is still empty, so the texts "", "(a)" and "(b)"
      // start at 0, 0 and 4.
      if (!source_.empty()) source_ += '\n';
      starts_.push_back(source_.size());
      source_.append(text.text);
    }
  }
  std::string_view source() const { return source_; }

  vara::Unexpected error(std::size_t offset, std::string_view kind, std::string_view detail) const {
    offset = std::min(offset, source_.size());
    // Finds the last text that starts at or before `offset`. With starts 0, 0 and 4, offset 3 (the
    // joining line feed) belongs to the second text and offset 4 to the third; an empty leading
    // text is passed over.
    std::size_t part = 0;
    while (part + 1 < starts_.size() && starts_[part + 1] <= offset) ++part;
    std::string_view text = texts_[part].text;
    std::size_t local = std::min(offset - starts_[part], text.size());
    std::size_t line_start = line_start_of(text, local);
    // Counts the line feeds before the line's start, which gives a row from 0; the message adds
    // one. The column counts bytes, so a multi-byte character earlier in the line moves it by more
    // than one.
    std::size_t row = static_cast<std::size_t>(std::count(text.begin(), text.begin() + line_start, '\n'));
    return vara::fail("Query error in the {} text at row {}, column {} (offset {}): {}: {}",
                      texts_[part].name, row + 1, local - line_start + 1, local, kind, detail);
  }

 private:
  // Borrowed, not copied: the array of texts must outlive this object. Views from `source()`
  // likewise last only as long as the object.
  std::span<const QueryText> texts_;
  std::string source_;
  std::vector<std::size_t> starts_;
};

// What the C library reports beside the kind: the name it could not resolve, or the line.
std::string error_detail(std::string_view source, std::size_t offset, TSQueryError error) {
  // Without the clamp, an offset past the end would make `substr` throw.
  offset = std::min(offset, source.size());
  if (error == TSQueryErrorNodeType || error == TSQueryErrorField || error == TSQueryErrorCapture) {
    // Extends over letters, digits, "_", "-" and "." to take the whole name. The cast is needed
    // because `std::isalnum` is undefined for negative char values.
    std::size_t end = offset;
    while (end < source.size() && (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_' ||
                                   source[end] == '-' || source[end] == '.')) {
      ++end;
    }
    return std::string(source.substr(offset, end - offset));
  }
  std::size_t line_start = line_start_of(source, offset);
  std::size_t line_end = source.find('\n', offset);
  // On the last line `line_end` is npos, which as a count means the rest of the text.
  return std::string(source.substr(line_start, line_end == std::string_view::npos ? line_end : line_end - line_start));
}

struct Step {
  TSQueryPredicateStepType type;
  std::uint32_t value_id;
};

// The predicates and language setting of one pattern, read from its steps.
class PatternReader {
 public:
  PatternReader(const TSQuery* query, SyntaxName host) : query_(query), host_(host) {}

  // The library gives a pattern's predicates as one flat list of steps, each predicate closed by a
  // Done step: `(#eq? @a "x")` reads as String eq?, Capture a, String x, Done. On failure
  // `predicates` may already hold earlier entries, so the caller must discard them.
  vara::Result<void> read(std::uint32_t pattern, std::vector<TextPredicate>& predicates,
                          std::optional<SyntaxName>& language) {
    std::uint32_t count = 0;
    const TSQueryPredicateStep* steps = ts_query_predicates_for_pattern(query_, pattern, &count);
    std::vector<Step> args;
    bool language_set = false;
    // The loop has no increment of its own; the body moves `i` past the arguments and the Done
    // step.
    for (std::uint32_t i = 0; i < count;) {
      if (steps[i].type != TSQueryPredicateStepTypeString) return fail("a predicate must start with its name");
      std::string_view name = string(steps[i].value_id);
      args.clear();
      for (++i; i < count && steps[i].type != TSQueryPredicateStepTypeDone; ++i) {
        args.push_back({steps[i].type, steps[i].value_id});
      }
      ++i;  // the Done step
      if (name == "set!") {
        // Once a language is set, later `set!` steps are not even read. Those that set something
        // else leave the flag false, so the search goes on.
        if (!language_set) language_set = read_language(args, language);
        continue;
      }
      auto predicate = TRY(text_predicate(name, args));
      if (predicate) predicates.push_back(std::move(*predicate));
    }
    return {};
  }

 private:
  std::string_view string(std::uint32_t id) const {
    std::uint32_t length = 0;
    // The view points into the query's storage; values kept in a `TextPredicate` are copied into
    // strings of their own.
    const char* text = ts_query_string_value_for_id(query_, id, &length);
    return {text, length};
  }

  static vara::Unexpected fail(std::string_view detail) { return vara::fail("{}", detail); }

  // `#set! injection.language "name"`, `#set! injection.self`, `#set! injection.parent`, in
  // order; the first that names a language decides.
  bool read_language(const std::vector<Step>& args, std::optional<SyntaxName>& language) const {
    // A `set!` may name a capture before its key, in which case the key is argument 1 instead of
    // 0.
    std::size_t first = (!args.empty() && args[0].type == TSQueryPredicateStepTypeCapture) ? 1 : 0;
    if (args.size() <= first || args[first].type != TSQueryPredicateStepTypeString) return false;
    std::string_view key = string(args[first].value_id);
    if (key == "injection.language") {
      if (args.size() <= first + 1 || args[first + 1].type != TSQueryPredicateStepTypeString) return false;
      language = syntax_name_from_str(string(args[first + 1].value_id));
      // A name that matches no `SyntaxName` counts as not set, so a later `set!` still gets its
      // chance.
      return language.has_value();
    }
    if (key == "injection.self") {
      language = host_;
      return true;
    }
    return false;
  }

  vara::Result<std::optional<TextPredicate>> text_predicate(std::string_view name,
                                                            const std::vector<Step>& args) const {
    // "not-eq?" becomes "eq?" with `negated` set, so both forms share one branch; error messages
    // keep the full name.
    bool negated = name.starts_with("not-");
    std::string_view base = negated ? name.substr(4) : name;
    using Kind = TextPredicate::Kind;
    TextPredicate predicate;
    predicate.negated = negated;
    if (base == "eq?") {
      if (args.size() != 2 || args[0].type != TSQueryPredicateStepTypeCapture) {
        return fail(fmt::format("#{} takes a capture and a capture or a string", name));
      }
      predicate.capture = args[0].value_id;
      // The second argument's type picks the comparison: `(#eq? @a @b)` compares two captures,
      // `(#eq? @a "x")` a capture with fixed text.
      if (args[1].type == TSQueryPredicateStepTypeCapture) {
        predicate.kind = Kind::EqCapture;
        predicate.other_capture = args[1].value_id;
      } else {
        predicate.kind = Kind::EqString;
        predicate.value = std::string(string(args[1].value_id));
      }
      return predicate;
    }
    if (base == "match?" || base == "lua-match?") {
      if (args.size() != 2 || args[0].type != TSQueryPredicateStepTypeCapture ||
          args[1].type != TSQueryPredicateStepTypeString) {
        return fail(fmt::format("#{} takes a capture and a regular expression", name));
      }
      predicate.kind = Kind::Match;
      predicate.capture = args[0].value_id;
      std::string_view expression = string(args[1].value_id);
      // Both spellings end up as `Kind::Match` and differ only in how the expression is compiled.
      // A bad expression fails here, when the query is built, rather than during matching.
      auto regex = base == "match?" ? Regex::compile(expression) : Regex::compile_lua_pattern(expression);
      if (!regex) return fail(regex.error().message());
      predicate.regex = std::move(*regex);
      return predicate;
    }
    if (base == "any-of?") {
      if (args.size() < 2 || args[0].type != TSQueryPredicateStepTypeCapture) {
        return fail(fmt::format("#{} takes a capture and strings", name));
      }
      predicate.kind = Kind::AnyOf;
      predicate.capture = args[0].value_id;
      for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].type != TSQueryPredicateStepTypeString) {
          return fail(fmt::format("#{} takes a capture and strings", name));
        }
        predicate.values.emplace_back(string(args[i].value_id));
      }
      return predicate;
    }
    // An unrecognised name is not an error: the empty optional tells `read` to add nothing and go
    // on.
    return std::nullopt;
  }

  const TSQuery* query_;
  SyntaxName host_;
};

}  // namespace

vara::Result<CompiledQuery> CompiledQuery::compile(const TSLanguage* language, std::span<const QueryText> texts,
                                                   SyntaxName host) {
  JoinedSource joined(texts);
  std::string_view source = joined.source();
  // An empty text needs no compiling, which costs tens of milliseconds for a large grammar.
  if (source.find_first_not_of(" \t\r\n") == std::string_view::npos) return CompiledQuery();
  std::uint32_t error_offset = 0;
  TSQueryError error = TSQueryErrorNone;
  TSQuery* raw =
      ts_query_new(language, source.data(), static_cast<std::uint32_t>(source.size()), &error_offset, &error);
  if (!raw) return joined.error(error_offset, kind_name(error), error_detail(source, error_offset, error));

  CompiledQuery compiled;
  // The handle takes ownership before the loop below, which can return early on a bad predicate.
  compiled.query_.reset(raw);
  std::uint32_t patterns = ts_query_pattern_count(raw);
  // Sized for every pattern, including those without predicates, because the accessors index by
  // pattern number without a check and `pattern_count` is this vector's size.
  compiled.predicates_.resize(patterns);
  compiled.languages_.resize(patterns);
  PatternReader reader(raw, host);
  for (std::uint32_t pattern = 0; pattern < patterns; ++pattern) {
    auto read = reader.read(pattern, compiled.predicates_[pattern], compiled.languages_[pattern]);
    if (!read) {
      // The position reported is the start of the pattern, not of the predicate that failed.
      return joined.error(ts_query_start_byte_for_pattern(raw, pattern), "Predicate", read.error().message());
    }
  }
  std::uint32_t captures = ts_query_capture_count(raw);
  for (std::uint32_t capture = 0; capture < captures; ++capture) {
    std::uint32_t length = 0;
    const char* name = ts_query_capture_name_for_id(raw, capture, &length);
    // Capture ids run from 0 without gaps, so appending in id order makes the id the index in both
    // vectors. The view stays valid because the query is kept in the same object.
    compiled.capture_names_.emplace_back(name, length);
    compiled.capture_styles_.push_back(CaptureStyleSlots::of(compiled.capture_names_.back()));
  }
  return compiled;
}

std::optional<std::uint32_t> CompiledQuery::capture_index(std::string_view name) const {
  auto found = std::find(capture_names_.begin(), capture_names_.end(), name);
  if (found == capture_names_.end()) return std::nullopt;
  return static_cast<std::uint32_t>(found - capture_names_.begin());
}

}  // namespace syntax
