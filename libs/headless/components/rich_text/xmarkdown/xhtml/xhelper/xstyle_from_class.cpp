/*
 * Searches a class text with a fixed set of PCRE2 expressions and writes what they capture into a
 * style or an object fit. xstyle_from_class runs the style rules one after another through
 * Pattern::for_each_match and keeps its last result per thread, while xobject_fit_from_class runs
 * a single rule with no such memory. The compiled expressions are shared by all threads and built
 * at the first use.
 */
#include "headless/components/rich_text/xmarkdown/xhtml/xhelper/xstyle_from_class.h"

// Must come before the include: it makes the plain pcre2_ names stand for the functions that work
// on bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "vara/panic/panic.h"

namespace headless::rich_text {
namespace {

// One compiled expression, shared by every thread once built.
class Pattern {
 public:
  explicit Pattern(std::string_view pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // With PCRE2_UTF the subject is checked as UTF-8 too. Text that is not valid UTF-8 makes the
    // match fail with an error, so for_each_match calls nothing.
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &error, &offset,
                          nullptr);
    if (!code_) vara::panic(fmt::format("invalid class expression {:?}", pattern));
  }
  // The destructor frees `code_`, so a copy would free it twice.
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;
  ~Pattern() { pcre2_code_free(code_); }

  // `f(captures)` for every non-overlapping match from left to right; captures[0] is the match.
  template <typename F>
  void for_each_match(std::string_view subject, F&& f) const {
    // The match results live in this call, not in the Pattern, which is what lets threads search
    // with one Pattern at the same time.
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code_, nullptr), &pcre2_match_data_free);
    PCRE2_SIZE start = 0;
    while (start <= subject.size()) {
      int count = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, 0,
                              data.get(), nullptr);
      // Negative results mean no further match or an error, and both end the search.
      if (count <= 0) return;
      const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
      // Room for the whole match and three groups, as many as the size rule has. Captures beyond
      // that would be dropped.
      std::array<std::string_view, 4> captures{};
      for (int i = 0; i < count && i < static_cast<int>(captures.size()); ++i) {
        // A group that took no part in the match stays an empty view.
        if (ovector[2 * i] == PCRE2_UNSET) continue;
        captures[static_cast<std::size_t>(i)] = subject.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]);
      }
      f(captures);
      // After an empty match the search moves one on, or it would find the same empty match
      // forever.
      start = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
    }
  }

 private:
  pcre2_code* code_ = nullptr;
};

struct ClassRules {
  Pattern position{"(relative|absolute)"};
  Pattern display{"(flex|grid|block)"};
  Pattern rounded{"rounded-(sm|md|lg|xl)"};
  Pattern items{"items-(center|start|end|baseline)"};
  Pattern gap{"gap-(\\d+)"};
  Pattern padding{"p-(\\d+)"};
  Pattern border{"border-(1|2|3)"};
  // Captures field, number and unit: "h-[2.5rem]" gives "h", "2.5" and "rem". A digit must stand
  // before the point, so "w-[.5rem]" does not match.
  Pattern size{"(w|h|min-w|min-h|max-w|max-h)-\\[(\\d+(?:\\.\\d+)?)(px|rem|%)\\]"};
  // A hyphen counts as a word boundary, so "x-object-cover" still matches while "myobject-cover"
  // does not.
  Pattern object_fit{"\\bobject-(contain|cover|fill|none|scale-down)\\b"};
};

const ClassRules& rules() {
  // C++ builds a local static once, even when several threads arrive together.
  static const ClassRules compiled;
  return compiled;
}

// 1 to 4 as quarters of a rem; other numbers give nothing.
std::optional<float> quarter_rems(std::string_view digits) {
  // The digits are compared as text, so "04" gives nothing although its number is 4.
  if (digits == "1") return 0.25f;
  if (digits == "2") return 0.5f;
  if (digits == "3") return 0.75f;
  if (digits == "4") return 1.0f;
  return std::nullopt;
}

// A number too large for a float gives 0 rather than no value, so the rule still sets its field.
float parse_number(std::string_view digits) {
  float value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return 0;
  return value;
}

// No two rules write the same field, so their order here does not matter. Within a rule a later
// match overwrites an earlier one.
dore::StyleRefinement style_of_classes(std::string_view text) {
  dore::StyleRefinement style;
  const ClassRules& r = rules();
  r.position.for_each_match(text, [&](const auto& m) {
    style.position = m[1] == "relative" ? dore::Position::Relative : dore::Position::Absolute;
  });
  r.display.for_each_match(text, [&](const auto& m) {
    style.display = m[1] == "flex" ? dore::Display::Flex : m[1] == "grid" ? dore::Display::Grid : dore::Display::Block;
  });
  r.rounded.for_each_match(text, [&](const auto& m) {
    float rems = m[1] == "sm" ? 0.125f : m[1] == "md" ? 0.25f : m[1] == "lg" ? 0.5f : 0.75f;
    dore::FixedLength radius = dore::FixedLength::rems(rems);
    style.corner_radii = {radius, radius, radius, radius};
  });
  r.items.for_each_match(text, [&](const auto& m) {
    if (m[1] == "center") {
      style.align_items = dore::AlignItems::Center;
    } else if (m[1] == "start") {
      style.align_items = dore::AlignItems::FlexStart;
    } else if (m[1] == "end") {
      style.align_items = dore::AlignItems::FlexEnd;
    } else {
      style.align_items = dore::AlignItems::Baseline;
    }
  });
  r.gap.for_each_match(text, [&](const auto& m) {
    // An unknown step leaves the earlier value in place: "gap-2 gap-7" keeps 0.5 rem.
    if (std::optional<float> rems = quarter_rems(m[1])) {
      style.gap = {dore::RelativeLength::rems(*rems), dore::RelativeLength::rems(*rems)};
    }
  });
  r.padding.for_each_match(text, [&](const auto& m) {
    if (std::optional<float> rems = quarter_rems(m[1])) {
      dore::RelativeLength edge = dore::RelativeLength::rems(*rems);
      style.padding = {edge, edge, edge, edge};
    }
  });
  r.border.for_each_match(text, [&](const auto& m) {
    dore::FixedLength width = dore::FixedLength::pixels(parse_number(m[1]));
    style.border_widths = {width, width, width, width};
  });
  r.size.for_each_match(text, [&](const auto& m) {
    float number = parse_number(m[2]);
    // The pattern admits only three units, so the last branch is "%": "80%" becomes 0.8.
    dore::Length length = m[3] == "px"    ? dore::Length::pixels(number)
                          : m[3] == "rem" ? dore::Length::rems(number)
                                          : dore::Length::fraction_of(number / 100.0f);
    std::string_view field = m[1];
    if (field == "w") {
      style.size.width = length;
    } else if (field == "h") {
      style.size.height = length;
    } else if (field == "min-w") {
      style.min_size.width = length;
    } else if (field == "min-h") {
      style.min_size.height = length;
    } else if (field == "max-w") {
      style.max_size.width = length;
    } else {
      style.max_size.height = length;
    }
  });
  return style;
}

}  // namespace

dore::StyleRefinement xstyle_from_class(const std::optional<dore::SharedString>& class_name) {
  if (!class_name) return {};
  // The elements of a message mostly repeat one class text line after line: the last one's style
  // is kept (per thread, as conversions run on several).
  struct Last {
    std::string class_name;
    dore::StyleRefinement style;
    bool set = false;
  };
  thread_local Last last;
  // Only one class text is remembered, so two that alternate are worked out anew at each call.
  if (!last.set || last.class_name != class_name->view()) {
    last.style = style_of_classes(class_name->view());
    last.class_name = class_name->view();
    last.set = true;
  }
  return last.style;
}

ObjectFit xobject_fit_from_class(const std::optional<dore::SharedString>& class_name) {
  if (!class_name) return ObjectFit::None;
  std::optional<ObjectFit> fit;
  rules().object_fit.for_each_match(class_name->view(), [&](const auto& m) {
    // The first match wins here, unlike in the style rules: "object-cover object-fill" gives
    // Cover. The later matches are still visited but change nothing.
    if (fit) return;
    if (m[1] == "contain") {
      fit = ObjectFit::Contain;
    } else if (m[1] == "cover") {
      fit = ObjectFit::Cover;
    } else if (m[1] == "fill") {
      fit = ObjectFit::Fill;
    } else if (m[1] == "none") {
      fit = ObjectFit::None;
    } else {
      fit = ObjectFit::ScaleDown;
    }
  });
  return fit.value_or(ObjectFit::None);
}

}  // namespace headless::rich_text
