/*
 * Turns the renderer's selection into clipboard text, either as a slice of the Markdown source or
 * as the shown bytes gathered run by run. Both builders first ask `selected` for ordered,
 * non-empty bounds, and hand back no value when there are none. `bind_rich_text_actions` registers
 * one handler per action on the next frame's dispatch tree, and the builder runs only when the
 * action fires. The handler writes the clipboard only if the builder gave a value.
 */
#include "headless/components/rich_text/xrenderer/copy.h"

#include <algorithm>

#include "dore/window/window.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup_sliceable.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget = "headless::components::rich_text::rich_text::xrenderer::copy";

// The `utf8_ix` fields of the selection hold rich-text offsets here, not source offsets: the mouse
// listeners store them that way. A backward range is put in order, so callers can rely on first <
// second.
std::optional<std::pair<std::size_t, std::size_t>> selected(const RichTextRenderer& renderer) {
  std::optional<text::TextSelectionRange> range = renderer.text_selection().range();
  if (!range) return std::nullopt;
  std::size_t s = std::min(range->start.utf8_ix, range->end.utf8_ix);
  std::size_t e = std::max(range->start.utf8_ix, range->end.utf8_ix);
  XLOG_DEBUG(kTarget, "rich_text_utf8_ix={}, rich_text_utf8_ix={}", s, e);
  if (s == e) return std::nullopt;
  return std::pair{s, e};
}

// The bytes a run shows from rich offset `from` to `to` (both inside the run).
std::string_view shown_slice(const ShownRun& run, std::string_view source, std::size_t from, std::size_t to) {
  std::size_t rs = run.rich_text_range.start.rich_text_utf8_ix;
  std::optional<std::string_view> slice;
  if (run.text) {
    slice = vara::slice_at_char_boundaries(run.text->view(), from - rs, to - rs);
  } else {
    // A run without its own text shows source bytes unchanged, so the distance into the run is the
    // same on both sides. In "x **bold** y" the run "bold" is rich 2..6 and source 4..8, so rich
    // 3..5 reads source 5..7.
    std::size_t us = run.rich_text_range.start.utf8_ix;
    slice = vara::slice_at_char_boundaries(source, us + (from - rs), us + (to - rs));
  }
  return slice.value_or(std::string_view());
}

template <typename A, typename F>
void on_action(dore::Window& window, const dore::Entity<RichTextRenderer>& renderer, const RichTextLayout& layout,
               F copy) {
  // The handler holds the renderer weakly, so a registered action does not keep it alive; the
  // layout is captured by value.
  dore::WeakEntity<RichTextRenderer> weak = renderer.downgrade();
  window.next_frame().dispatch_tree.on_action(
      dore::type_id_of<A>(), [weak, layout, copy](const dore::Action&, dore::DispatchPhase phase, dore::DispatchContext& cx) {
        if (phase != dore::DispatchPhase::Bubble) return;
        std::optional<dore::Entity<RichTextRenderer>> entity = weak.upgrade();
        if (!entity) return;
        std::optional<std::string> text;
        cx.app()->update(*entity, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>&) { text = copy(r, layout); });
        XLOG_DEBUG(kTarget, "text={:?}", text.value_or(""));
        if (text) cx.app()->write_to_clipboard(dore::ClipboardItem::new_string(std::move(*text)));
      });
}

}  // namespace

std::vector<dore::KeyBinding> key_bindings() {
  return {
      dore::KeyBinding::make("ctrl-c", Copy{}, "RichText"),
      dore::KeyBinding::make("ctrl-shift-c", CopyRichText{}, "RichText"),
  };
}

std::optional<std::string> copied_markdown(const RichTextRenderer& renderer, const RichTextLayout& layout) {
  std::optional<std::pair<std::size_t, std::size_t>> range = selected(renderer);
  if (!range) return std::nullopt;
  std::string_view source = renderer.text().view();
  Utf8Range utf8 = utf8_range_for_rich_text_utf8_range(layout, source, range->first, range->second);
  // The lengths are unsigned: without this check a reversed range would wrap and copy through to
  // the end of the source.
  if (utf8.end < utf8.start) return std::string();
  return std::string(source.substr(utf8.start, utf8.end - utf8.start));
}

std::optional<std::string> copied_rich_text(const RichTextRenderer& renderer, const RichTextLayout& layout) {
  std::optional<std::pair<std::size_t, std::size_t>> range = selected(renderer);
  if (!range) return std::nullopt;
  auto [a, b] = *range;
  XLOG_DEBUG(kTarget, "rich_text_utf8_range={}..{}", a, b);
  std::string_view source = renderer.text().view();
  std::span<const ShownRun> runs = layout.shown_runs();
  // The first run that ends at or after the selection's start.
  auto first = std::lower_bound(runs.begin(), runs.end(), a, [](const ShownRun& run, std::size_t value) {
    // The search relies on runs ordered by their end. A run ending exactly at `a` is kept, because
    // its end is needed to detect a separator before the next run.
    return run.rich_text_range.end.rich_text_utf8_ix < value;
  });
  std::string out;
  std::optional<std::size_t> previous_end;
  for (auto it = first; it != runs.end(); ++it) {
    std::size_t from = std::max(it->rich_text_range.start.rich_text_utf8_ix, a);
    std::size_t to = std::min(it->rich_text_range.end.rich_text_utf8_ix, b);
    if (from > to) break;
    // A run the selection only touches stands for the separator before it, if there is one.
    bool separated = previous_end && it->rich_text_range.start.rich_text_utf8_ix > *previous_end;
    // Recorded before the skip below, so that a run adding no text still marks where the next gap
    // begins.
    previous_end = it->rich_text_range.end.rich_text_utf8_ix;
    // With "one" at 0..3 and "two" at 4..7, selecting 0..4 reaches "two" with from == to == 4. The
    // gap after 3 keeps it, and the result is "one" plus a line feed.
    if (from == to && !separated) continue;
    if (!out.empty()) out += '\n';
    out += shown_slice(*it, source, from, to);
  }
  XLOG_DEBUG(kTarget, "rich_text={:?}", out);
  return out;
}

void bind_rich_text_actions(const dore::Entity<RichTextRenderer>& renderer, const RichTextLayout& layout,
                            dore::Window& window) {
  // This name has to match the context given in `key_bindings`, or the shortcuts do not reach this
  // node.
  window.next_frame().dispatch_tree.set_key_context(dore::KeyContext::parse("RichText"));
  on_action<Copy>(window, renderer, layout, &copied_markdown);
  on_action<CopyRichText>(window, renderer, layout, &copied_rich_text);
}

}  // namespace headless::rich_text
