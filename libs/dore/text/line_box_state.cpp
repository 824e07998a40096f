/*
 * Turns shaped text and a cache key into the state of a line box. Inline elements are first worked
 * into the line, splitting glyph runs and pushing later glyphs right, so that wrapping afterwards
 * works on the widened line. The line then becomes one segment, or is wrapped when the key has a
 * wrap width. Where text is reordered, elements finally get their x from the visual lines. The
 * state shares ownership of a const line, so placing elements needs a line of its own.
 */
#include "dore/text/line_box_state.h"

#include <fmt/ranges.h>

#include "dore/text/visual_line.h"
#include "xlog/log/log.h"

namespace dore {

namespace {

// Glyph positions are measured along the line like `run.x`, not from the start of their run, so
// both have to move.
void shift_run(GlyphRun& run, Pixels dx) {
  run.x += dx;
  for (auto& glyph : run.glyphs) glyph.position.x += dx;
}

SpanElement placeholder(const SpanElementLayout& element, Pixels x) {
  return SpanElement{{{x, element.bounds.origin.y}, element.bounds.size}, element.utf8_ix};
}

}  // namespace

// Expects `elements` in ascending `utf8_ix`. `dx` is the total width of the elements placed so
// far, and whatever is appended later moves right by it.
Line place_span_elements(Line line, std::span<const SpanElementLayout> elements) {
  Pixels unwidened = line.size.width;
  for (const auto& element : elements) {
    line.size.width += element.bounds.size.width;
    line.size.height = line.size.height.max(element.bounds.size.height);
  }
  std::vector<LineItem> items;
  items.reserve(line.items.size() + elements.size());
  auto append = [&items](LineItem item) {
    // Splits and placeholders change the item count, so each run is renumbered to its new place.
    if (auto* run = std::get_if<GlyphRun>(&item)) run->line_item_ix = items.size();
    items.push_back(std::move(item));
  };
  std::size_t next = 0;
  Pixels dx{};
  for (auto& item : line.items) {
    auto* source = std::get_if<GlyphRun>(&item);
    // Only glyph runs are carried over; the placeholders in the result come from `elements` alone.
    if (source == nullptr) continue;
    GlyphRun run = std::move(*source);
    bool placement_ended = false;
    while (true) {
      // An element exactly at the run's end is not placed here: it goes before the run that starts
      // there, or after the loop when it ends the line.
      if (next == elements.size() || run.end() <= elements[next].utf8_ix) {
        shift_run(run, dx);
        append(std::move(run));
        break;
      }
      const SpanElementLayout& element = elements[next];
      // `next` moves on but the run stays, so several elements at one index line up side by side
      // before it.
      if (element.utf8_ix == run.utf8_ix) {
        append(placeholder(element, run.x + dx));
        dx += element.bounds.size.width;
        ++next;
        continue;
      }
      if (element.utf8_ix < run.utf8_ix) {
        // Elements out of order: the rest of the line is left out.
        placement_ended = true;
        break;
      }
      // The element falls inside the run. With four 10 px one-byte glyphs from x 0 and a 15 px
      // element at index 2, the first half keeps 20 px, the element lands at 20, and the second
      // half moves from 20 to 35.
      GlyphRun second = run;
      std::size_t split = 0;
      while (split < run.glyphs.size() && run.glyphs[split].utf8_ix < element.utf8_ix) ++split;
      second.glyphs.assign(run.glyphs.begin() + static_cast<std::ptrdiff_t>(split), run.glyphs.end());
      run.glyphs.resize(split);
      second.utf8_ix = element.utf8_ix;
      // Read while `run` still has its full length, which is cut two lines down.
      second.len = run.end() - element.utf8_ix;
      second.x = second.glyphs.empty() ? run.x + run.width : second.glyphs.front().position.x;
      run.len = element.utf8_ix - run.utf8_ix;
      Pixels first_width = second.x - run.x;
      second.width = run.width - first_width;
      run.width = first_width;
      shift_run(run, dx);
      append(std::move(run));
      // The second half is still unshifted and now starts at the element's index, so the next pass
      // places the element and later ones can split it again.
      run = std::move(second);
    }
    if (placement_ended) break;
  }
  // Also covers a line without runs, where `len` is 0 and the element sits at index 0.
  for (; next < elements.size() && elements[next].utf8_ix == line.len; ++next) {
    append(placeholder(elements[next], unwidened + dx));
    dx += elements[next].bounds.size.width;
  }
  line.items = std::move(items);
  return line;
}

// On a line with right-to-left text the inline elements stand where their visual lines put them.
void place_elements_in_visual_order(LineBoxState& state) {
  const auto& items = state.line().items;
  if (!state.span_element_layouts) {
    std::vector<SpanElementLayout> layouts;
    for (const auto& item : items) {
      if (const auto* element = std::get_if<SpanElement>(&item)) layouts.push_back({element->bounds, element->utf8_ix});
    }
    state.span_element_layouts = std::move(layouts);
  }
  std::vector<SpanElementLayout>& layouts = *state.span_element_layouts;
  // Maps each item to its layout, the k-th element to the k-th layout; `layouts.size()` stands for
  // no layout.
  std::vector<std::size_t> layout_of(items.size(), layouts.size());
  for (std::size_t i = 0, k = 0; i < items.size(); ++i) {
    if (std::holds_alternative<SpanElement>(items[i])) layout_of[i] = k++;
  }
  for (std::size_t segment = 0; segment < state.segments.size(); ++segment) {
    VisualLine visual(state, segment);
    for (const VisualPiece& piece : visual.pieces()) {
      std::size_t k = layout_of[piece.item_ix];
      // Only x changes; y and size stay as laid out.
      if (std::holds_alternative<SpanElement>(items[piece.item_ix]) && k < layouts.size())
        layouts[k].bounds.origin.x = piece.x;
    }
  }
}

LineBoxState build_line_box_state(PlatformTextSystem& platform, const LineCacheKeyRef& key) {
  return build_line_box_state(platform.layout_line(key.text, key.line_layout_runs), key);
}

namespace {

// `line`, its inline elements placed already when it has any, laid out for the key.
LineBoxState lay_out_line(std::shared_ptr<const Line> line, const LineCacheKeyRef& key, bool elements) {
  LineBoxState state;
  if (!key.wrap_width) {
    state.size = line->size;
    state.segments.push_back(Segment{{0, 0}, 0, line->len, {}, line->size.height, line->size.width});
    // Moved last, because the segment above still reads the line.
    state.shared_line = std::move(line);
  } else {
    XLOG_DEBUG("dore::line::line_box_state", "wrap_width={}, line_clamp={}, overflow_wrap={}", *key.wrap_width,
               key.line_clamp ? fmt::format("Some({})", *key.line_clamp) : std::string("None"),
               key.overflow_wrap ? fmt::format("Some({})", *key.overflow_wrap) : std::string("None"));
    state = wrap_line(key.text, std::move(line), *key.wrap_width, key.line_clamp,
                      key.overflow_wrap.value_or(OverflowWrap::WrapNormal));
  }
  if (elements && reorders(state)) place_elements_in_visual_order(state);
  return state;
}

bool has_elements(const LineCacheKeyRef& key) { return key.span_element_layouts && !key.span_element_layouts->empty(); }

}  // namespace

LineBoxState build_line_box_state(Line line, const LineCacheKeyRef& key) {
  const bool elements = has_elements(key);
  if (elements) line = place_span_elements(std::move(line), *key.span_element_layouts);
  return lay_out_line(std::make_shared<const Line>(std::move(line)), key, elements);
}

// `line` must not be null when the key has elements, as it is copied then; otherwise it stays
// shared.
LineBoxState build_line_box_state(std::shared_ptr<const Line> line, const LineCacheKeyRef& key) {
  // Placing elements changes the line: that state gets a line of its own.
  if (has_elements(key)) return build_line_box_state(Line(*line), key);
  return lay_out_line(std::move(line), key, false);
}

// A state without a line yields a shared empty one, so callers need no null check.
const Line& LineBoxState::line() const {
  static const Line kEmpty;
  return shared_line ? *shared_line : kEmpty;
}

}  // namespace dore

fmt::format_context::iterator fmt::formatter<dore::LineBoxState>::format(const dore::LineBoxState& state,
                                                                         fmt::format_context& context) const {
  std::vector<std::string> positions;
  for (const auto& item : state.line().items) {
    if (const auto* run = std::get_if<dore::GlyphRun>(&item)) {
      for (const auto& glyph : run->glyphs) positions.push_back(fmt::format("{}", glyph.position));
    }
  }
  std::string elements = "None";
  if (state.span_element_layouts) elements = fmt::format("Some([{}])", fmt::join(*state.span_element_layouts, ", "));
  return fmt::format_to(
      context.out(),
      "LineBoxState {{ line: Line {{ size: {}, glyph_positions: [{}] }}, size: {}, wrap_width: {}, segments: [{}], span_element_layouts: {} }}",
      state.line().size, fmt::join(positions, ", "), state.size,
      state.wrap_width ? fmt::format("Some({})", *state.wrap_width) : std::string("None"),
      fmt::join(state.segments, ", "), elements);
}
