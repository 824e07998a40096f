/*
 * Keeps a text input's rope, caret, selection, marked (composed) range, undo history and layout in
 * step. Edits come down to a clamped byte range and go through commit_edit, which may refuse a
 * user's edit, then finish_edit, layout_text, the input callbacks and a notify, in that order.
 * set_text and clear replace the text outside that path and drop the layout. The layout works in
 * offsets of what is shown, which can be a placeholder or a display text, so to_display and
 * to_text sit between it and rope offsets. Reading the settings before set_text_input has run
 * panics.
 */
#include "headless/text_input/xrenderer/text_input_renderer.h"

#include <algorithm>
#include <array>

#include "dore/text/text_position.h"
#include "dore/window/window.h"
#include "headless/text_input/xhelper/row_hit.h"
#include "headless/text_input/xhelper/text_sanitize.h"
#include "vara/panic/panic.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace headless::text_input {
namespace {

constexpr std::string_view kTarget = "headless::components::text_input::xrenderer";
constexpr std::string_view kInputTarget = "headless::components::text_input::xrenderer::input_handler";
constexpr std::string_view kTextTarget = "headless::components::text_input::xrenderer::text";

// Raised when settings or text are read before set_text_input (or, for the text, set_text) has
// supplied them.
[[noreturn]] void missing_option() { vara::panic("Defaultable option value must be present"); }

std::string debug_range(const std::optional<dore::Utf16Range>& range) {
  return range ? fmt::format("Some({}..{})", range->start, range->end) : std::string("None");
}

// The byte offset of UTF-16 offset `units` within `text`.
std::size_t bytes_within(std::string_view text, std::size_t units) {
  std::array<std::string_view, 1> chunks{text};
  return vara::byte_offset_from_utf16_offset(chunks, units);
}

// Advances `count` characters into `text` from its start; its length when it has fewer.
std::size_t offset_of_char(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  for (; count > 0 && offset < text.size(); --count)
    offset += std::max<std::size_t>(1, vara::decode_utf8_at(text, offset).len);
  return std::min(offset, text.size());
}

std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  // Counts the bytes that are not continuation bytes (10xxxxxx), which is one per character in
  // valid UTF-8: "é€" is 5 bytes and 2 characters.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Highlights as style runs over the whole text: sorted, overlaps cut, gaps in the base style.
std::vector<dore::SpanStyleRun> runs_from_highlights(std::vector<Highlight> highlights, std::size_t len) {
  std::sort(highlights.begin(), highlights.end(),
            [](const Highlight& a, const Highlight& b) { return a.range.start < b.range.start; });
  std::vector<dore::SpanStyleRun> runs;
  std::size_t at = 0;
  for (const Highlight& h : highlights) {
    // What an earlier highlight covered stays with it. With 10 bytes and highlights 2..6 and 4..8,
    // the runs are 2 base, 4 of the first, 2 of the second (6..8) and 2 base. Runs carry a length
    // and no offset, so a gap left out would shift the styles after it.
    std::size_t start = std::max(h.range.start, at);
    std::size_t end = std::min(h.range.end, len);
    if (start >= end) continue;
    if (start > at) runs.push_back({std::nullopt, start - at});
    runs.push_back({h.style, end - start});
    at = end;
  }
  if (at < len) runs.push_back({std::nullopt, len - at});
  return runs;
}

}  // namespace

dore::Entity<TextInputRenderer> TextInputRenderer::create(const dore::UniqueElementId& id, dore::Window& window,
                                                          dore::App& app) {
  XLOG_DEBUG(kTarget, "unique_element_id={}", id.debug());
  return app.new_entity<TextInputRenderer>(
      [&](dore::Context<TextInputRenderer>& cx) { return TextInputRenderer(cx.entity_id(), window, cx.app()); });
}

TextInputRenderer::TextInputRenderer(dore::EntityId self, dore::Window& window, dore::App& app)
    : self_(self), history_(kHistoryGroupInterval, kHistoryLimit, [executor = app.background_executor()] {
        return executor.now();
      }) {
  // The caret and selection states live as element state, so that other elements under the same
  // id reach them.
  auto shared_state = [&](std::string_view name, auto make) {
    using State = decltype(make());
    const std::vector<dore::ElementId>& stack = window.element_id_stack();
    dore::ElementId parent =
        stack.empty() ? dore::ElementId::name(dore::SharedString::from_static("root")) : stack.back();
    return window.with_element_id(dore::ElementId::named_child(parent, dore::SharedString::from_static(name)),
                                  [&](std::optional<dore::UniqueElementId> unique) {
                                    return window.with_element_state<State>(
                                        *unique, [&](std::optional<State> state, dore::Window&) {
                                          // State found under this id is taken over, otherwise it
                                          // is made now. It is a shared handle, so the copy
                                          // returned here and the copy the window keeps refer to
                                          // the same caret or selection.
                                          State value = state ? std::move(*state) : make();
                                          return std::pair{value, value};
                                        });
                                  });
  };
  cursor_ = text::TextCursor(shared_state("text_cursor", [] { return text::TextCursor().shared(); }));
  selection_ = text::TextSelection(shared_state(
      "text_selection", [] { return std::make_shared<text::TextSelectionState>(text::TextSelection().state()); }));
  // A fresh caret is unfocused: this leaves it hidden and schedules nothing.
  cursor_.blink(self_, cursor_.state().state_epoch, app);
}

// ---- Settings and text ----

void TextInputRenderer::set_text_input(TextInput settings, dore::App& app) {
  // Can run again with new settings while the input lives on: the default value counts only while
  // there is no text yet, and the focus handle is chosen once, so neither typed text nor focus is
  // lost.
  text_input_ = std::move(settings);
  if (!text_) text_.emplace(sanitize_utf8(text_input_->default_value ? text_input_->default_value->view() : ""));
  // An input given no handle of its own is reachable by Tab, in the order the window paints it.
  if (!focus_handle_) {
    focus_handle_ = text_input_->focus_handle ? *text_input_->focus_handle : app.focus_handle().tab_stop(true);
  }
  if (text_input_->selection_color) selection_.state().color = *text_input_->selection_color;
}

const TextInput& TextInputRenderer::settings() const {
  if (!text_input_) missing_option();
  return *text_input_;
}

TextInput& TextInputRenderer::settings_mut() {
  if (!text_input_) missing_option();
  return *text_input_;
}

const rope::Rope& TextInputRenderer::rope() const {
  if (!text_) missing_option();
  return *text_;
}

dore::SharedString TextInputRenderer::text() const { return dore::SharedString(rope().to_string()); }

bool TextInputRenderer::is_placeholder_shown() const {
  const TextInput& s = settings();
  return rope().is_empty() && s.placeholder && !s.placeholder->empty();
}

DisplayMode TextInputRenderer::display_mode() const {
  const TextInput& s = settings();
  if (s.uses_display_text && s.display_text) return DisplayMode::DisplayText;
  return is_placeholder_shown() ? DisplayMode::Placeholder : DisplayMode::Text;
}

// ---- Edits ----

vara::OffsetRange TextInputRenderer::clamp(vara::OffsetRange range) const {
  const rope::Rope& text = rope();
  // Going to UTF-16 units and back puts an offset that lies past the text or inside a character
  // onto a character boundary, so that replace and slice do not cut one. Ends in the wrong order
  // are swapped below.
  auto end_of_char = [&](std::size_t offset) {
    return text.byte_offset_from_utf16_offset(text.utf16_offset_from_byte_offset(offset));
  };
  vara::OffsetRange clamped{end_of_char(range.start), end_of_char(range.end)};
  if (clamped.start > clamped.end) std::swap(clamped.start, clamped.end);
  return clamped;
}

vara::OffsetRange TextInputRenderer::range_to_replace(std::optional<dore::Utf16Range> range) const {
  const rope::Rope& text = rope();
  if (range) {
    return clamp({text.byte_offset_from_utf16_offset(range->start), text.byte_offset_from_utf16_offset(range->end)});
  }
  // During a composition the selection is the input method's own, inside the marked text, so the
  // marked range has to be asked first; the other way round an update would be inserted into the
  // old composition instead of replacing it.
  if (marked_range_) return clamp(*marked_range_);
  if (auto selected = selection_.range()) return clamp({selected->start.utf8_ix, selected->end.utf8_ix});
  std::size_t caret = cursor_.utf8_ix();
  return clamp({caret, caret});
}

void TextInputRenderer::replace_text_in_range(std::optional<dore::Utf16Range> range, std::string_view text,
                                              dore::Window& window, dore::App& app) {
  XLOG_DEBUG(kInputTarget, "replace_text_in_range, range_utf16={}, new_subtext={:?}", debug_range(range), text);
  if (settings().is_disabled) return;
  apply_edit(range_to_replace(range), text, EditSource::User, window, app);
}

void TextInputRenderer::replace_bytes(std::optional<vara::OffsetRange> range, std::string_view text,
                                      dore::Window& window, dore::App& app) {
  XLOG_DEBUG(kInputTarget, "replace_text_in_range, new_subtext={:?}", text);
  if (settings().is_disabled) return;
  apply_edit(range ? clamp(*range) : range_to_replace(std::nullopt), text, EditSource::User, window, app);
}

void TextInputRenderer::apply_edit(vara::OffsetRange range, std::string_view text, EditSource source,
                                   dore::Window& window, dore::App& app) {
  std::string clean = sanitize_utf8(text);
  if (!commit_edit(range, clean, source, window, app)) return;
  // Measured on the cleaned text: one malformed byte in `text` puts three bytes into the rope.
  cursor_.set_utf8_ix(range.start + clean.size());
  finish_edit(app);
  // Laid out before the callbacks, so that they can ask for caret positions in the new text.
  layout_text(window, app);
  run_input_callbacks(app);
  cursor_.pause_blinking(self_, app);
  app.notify(self_);
}

bool TextInputRenderer::commit_edit(vara::OffsetRange range, std::string_view text, EditSource source, dore::Window&,
                                    dore::App&) {
  const TextInput& s = settings();
  // The edit is tried on a copy, so that `validate` sees the complete new text and a refusal
  // leaves the rope alone.
  rope::Rope candidate = rope();
  candidate.replace(range.start, range.end, text);
  // The history's own entries are applied as they were recorded: judging them again could skip
  // one whose entry already moved to the other stack.
  if (source == EditSource::User && s.validate && !s.validate(candidate.to_string())) return false;
  if (!history_.is_suspended()) {
    // Read before `text_` is replaced below. Putting back identical text, as when a composition is
    // committed unchanged, records no step. Typing "abc" over 4..6 records 4..6 as the old range
    // and 4..7 as the new.
    std::string old_text = rope().slice(range.start, range.end);
    if (old_text != text) {
      history_.push(TextEdit{std::move(old_text), std::string(text), range, {range.start, range.start + text.size()}});
    }
  }
  // The layout takes the same byte edit as the rope, which is possible just while it was built
  // from the plain rope; layout_valid_ records that.
  if (layout_valid_) layout_.edit(range.start, range.end, text);
  text_ = std::move(candidate);
  // The edit has used up both ranges; a composition sets its new ones after this call.
  marked_range_.reset();
  selection_.clear();
  return true;
}

void TextInputRenderer::finish_edit(dore::App&) {
  // A caret left past the text (a composition that replaced a selection ending after it) comes
  // back onto it.
  std::size_t caret = cursor_.utf8_ix();
  if (caret > rope().len() || !rope().is_char_boundary(caret)) cursor_.set_utf8_ix(rope().floor_char_boundary(caret));
}

void TextInputRenderer::replace_and_mark_text_in_range(std::optional<dore::Utf16Range> range, std::string_view text,
                                                       std::optional<dore::Utf16Range> selected, dore::Window& window,
                                                       dore::App& app) {
  XLOG_DEBUG(kInputTarget, "replace_and_mark_text_in_range");
  if (settings().is_disabled) return;
  std::string clean = sanitize_utf8(text);
  vara::OffsetRange replaced = range_to_replace(range);
  if (!commit_edit(replaced, clean, EditSource::User, window, app)) return;
  std::size_t start = replaced.start;
  if (!clean.empty()) {
    marked_range_ = vara::OffsetRange{start, start + clean.size()};
    vara::OffsetRange caret{start + clean.size(), start + clean.size()};
    if (selected) {
      // `selected` counts units from the start of the composed text. With "中文" at byte 6, units
      // 2..2 are 6 bytes in, so both ends become 12.
      caret = {start + bytes_within(clean, selected->start), start + bytes_within(clean, selected->end)};
      if (caret.start > caret.end) std::swap(caret.start, caret.end);
    }
    XLOG_DEBUG(kInputTarget, "utf8_range={}..{}", caret.start, caret.end);
    // The input method's caret is kept as a selection, empty or not; cursor_ is not moved.
    selection_.set_range(caret.start, caret.end);
  } else {
    // An empty mark remembers where the composition stands, so that the next update without a
    // range lands there.
    marked_range_ = vara::OffsetRange{start, start};
  }
  finish_edit(app);
  layout_text(window, app);
  run_input_callbacks(app);
  cursor_.pause_blinking(self_, app);
  app.notify(self_);
}

void TextInputRenderer::set_text(std::string_view text, dore::App& app) {
  // Replaces the text even when the input is disabled, with neither `validate` nor the input
  // callbacks run. Once text is set, a later set_text_input leaves the default value out.
  text_.emplace(sanitize_utf8(text));
  cursor_.reset();
  selection_.clear();
  marked_range_.reset();
  frame.first_paint_done = false;
  forget_layout();
  app.notify(self_);
}

void TextInputRenderer::clear(dore::App& app) {
  // Leaves an empty rope, not an absent one, so the default value does not come back.
  text_.emplace();
  cursor_.reset();
  selection_.clear();
  marked_range_.reset();
  forget_layout();
  app.notify(self_);
}

void TextInputRenderer::undo(dore::Window& window, dore::App& app) {
  history_.undo([&](const TextEdit& edit) {
    // `new_range` is where the edit's text lies now. Undoing an insertion of "abc" at 4 replaces
    // 4..7 with nothing and leaves the caret at 4; redo goes the opposite way with `old_range`.
    apply_edit(clamp(edit.new_range), edit.old_text, EditSource::History, window, app);
  });
}

void TextInputRenderer::redo(dore::Window& window, dore::App& app) {
  history_.redo([&](const TextEdit& edit) {
    apply_edit(clamp(edit.old_range), edit.new_text, EditSource::History, window, app);
  });
}

void TextInputRenderer::run_input_callbacks(dore::App& app) {
  const TextInput& s = settings();
  if (!s.input_callback) return;
  XLOG_DEBUG(kTarget, "input_callback");
  // A callback may replace the settings; it runs on a copy of the list.
  std::vector<InputCallback> callbacks = *s.input_callback;
  for (InputCallback& callback : callbacks) callback(*this, app);
}

// ---- Caret and selection ----

void TextInputRenderer::move_cursor_to(std::size_t offset, dore::App& app) {
  cursor_.set_utf8_ix(std::min(offset, rope().len()));
  cursor_.set_bias(0);
  cursor_.pause_blinking(self_, app);
  selection_.clear();
}

void TextInputRenderer::select_to(std::size_t offset) {
  offset = std::min(offset, rope().len());
  if (selection_.has_selection()) {
    std::optional<dore::CaretPosition> caret = caret_position(offset, false);
    selection_.extend_to(caret ? text::TextSelectionIx{offset, {caret->x, caret->y}, caret->height}
                               : text::TextSelectionIx{offset, {}, {}});
  } else {
    std::size_t current = cursor_.utf8_ix();
    // A new selection is anchored at the caret and stored in ascending order. From caret 5, going
    // to 2 gives 2..5 marked as reversed, with the caret then at 2.
    if (offset < current) {
      selection_.set_range(offset, current);
      selection_.set_reversed(true);
    } else {
      selection_.set_range(current, offset);
    }
  }
  cursor_.set_utf8_ix(offset);
}

bool TextInputRenderer::acts_on_selection() const {
  auto range = selection_.range();
  // An empty selection counts while a composition is marked, since it is then the input method's
  // caret.
  return range && (range->start.utf8_ix != range->end.utf8_ix || marked_range_);
}

std::optional<std::string> TextInputRenderer::selected_display_text() const {
  auto range = selection_.range();
  if (!range || range->start.utf8_ix == range->end.utf8_ix) return std::nullopt;
  // Gives what is shown rather than the text itself: with "abc" shown as "•••", selection 1..3
  // becomes display bytes 3..9, two bullets.
  if (display_mode() == DisplayMode::DisplayText && displayed_) {
    std::size_t start = to_display(range->start.utf8_ix);
    std::size_t end = to_display(range->end.utf8_ix);
    return std::string(displayed_->view().substr(start, end - start));
  }
  return rope().slice(range->start.utf8_ix, range->end.utf8_ix);
}

// ---- Input method ----

std::optional<dore::Utf16Selection> TextInputRenderer::selected_text_range() const {
  auto range = selection_.range();
  if (!range) return std::nullopt;
  return dore::Utf16Selection{{utf16_offset(range->start.utf8_ix), utf16_offset(range->end.utf8_ix)}, false};
}

std::optional<dore::Utf16Range> TextInputRenderer::marked_text_range() const {
  if (!marked_range_) return std::nullopt;
  vara::OffsetRange marked = clamp(*marked_range_);
  return dore::Utf16Range{utf16_offset(marked.start), utf16_offset(marked.end)};
}

std::string TextInputRenderer::text_for_range(dore::Utf16Range range, dore::Utf16Range& adjusted) const {
  const rope::Rope& text = rope();
  vara::OffsetRange bytes =
      clamp({text.byte_offset_from_utf16_offset(range.start), text.byte_offset_from_utf16_offset(range.end)});
  adjusted = dore::Utf16Range{utf16_offset(bytes.start), utf16_offset(bytes.end)};
  return text.slice(bytes.start, bytes.end);
}

// ---- Layout ----

std::optional<dore::StyleRefinement> TextInputRenderer::mode_style() const {
  const TextInput& s = settings();
  if (s.uses_display_text && s.display_text_styles) return dore::compose_style_refinements(s.display_text_styles);
  if (is_placeholder_shown() && s.placeholder_styles) return dore::compose_style_refinements(s.placeholder_styles);
  return std::nullopt;
}

dore::StyleRefinement TextInputRenderer::composed_style() const {
  const TextInput& s = settings();
  dore::StyleRefinement style = dore::compose_style_refinements(s.styles).value_or(dore::StyleRefinement{});
  if (s.is_disabled) style.refine(dore::compose_style_refinements(s.disabled_styles));
  // Later refinements override earlier ones, so the placeholder or display text styles win over
  // the disabled ones.
  style.refine(mode_style());
  return style;
}

dore::TextStyle TextInputRenderer::input_text_style(dore::Window&) const {
  // Starts from the default text style, not the window's; the surrounding font and colour get in
  // through the style functions.
  dore::TextStyle style;
  style.refine(composed_style().text);
  if (auto mode = mode_style()) style.refine(mode->text);
  XLOG_DEBUG(kTextTarget, "text_style={}", style.font_family.view());
  return style;
}

dore::Pixels TextInputRenderer::input_line_height(dore::Window& window) const {
  // The line height, unlike the font, starts from the window's current text style, so it depends
  // on the frame being drawn.
  dore::TextStyle style = window.text_style();
  if (auto mode = mode_style()) style.refine(mode->text);
  return style.line_height_in_pixels(window.rem_size());
}

void TextInputRenderer::layout_text(dore::Window& window, dore::App& app) {
  const TextInput& s = settings();
  auto shape_line = [&](std::size_t utf8_ix, std::size_t len) {
    // Single lines are shaped with the run, line height and wrap width of the last full layout, so
    // that they fit the lines around them; layout_key_ must be set by then.
    dore::LineRun run = layout_key_->run;
    run.len = len;
    std::vector<dore::LineRun> runs{run};
    std::vector<dore::LineBox> boxes =
        dore::shape_text(window.text_context(), dore::SharedString(rope().slice(utf8_ix, utf8_ix + len)), runs,
                         std::nullopt, layout_key_->line_height, layout_key_->wrap_width, std::nullopt, std::nullopt);
    return std::move(boxes.front());
  };
  if (frame.laid_out_this_frame) {
    // A repeat call in one frame shapes just the lines still waiting for it; the flag is added to,
    // not overwritten, so an earlier change in the frame is not lost.
    if (layout_.has_unshaped()) frame.line_boxes_changed |= layout_.shape_pending(shape_line);
    return;
  }

  std::optional<std::vector<Highlight>> ranges;
  if (highlights) ranges = highlights(*this, app);
  DisplayMode mode = display_mode();
  dore::TextStyle style = input_text_style(window);
  // The surrounding text style and rem size are the window's only while it draws; an edit between
  // frames lays out with those of the last frame.
  bool drawing = window.is_drawing();
  dore::TextSystem& text_system = *window.text_context().text_system;
  dore::Pixels line_height;
  dore::LineRun base;
  if (drawing || !layout_key_) {
    line_height = input_line_height(window);
    // A run of length 1 serves as a pattern for the style; its length is then set to 0 so that the
    // key compares style and not text length.
    base = dore::to_line_runs(text_system, {}, style, 1, window.rem_size()).front();
    base.len = 0;
    base.line_height = line_height;
  } else {
    line_height = layout_key_->line_height;
    base = layout_key_->run;
  }
  LayoutKey key{mode, frame.wrap_width, line_height, base};

  bool changed = false;
  // The cheap path: the rope is shown as it is and mode, width, line height and run are unchanged,
  // so untouched lines keep their shapes. Highlights take the full path, since they are computed
  // anew and may differ even when the text does not.
  if (!ranges && mode == DisplayMode::Text && layout_valid_ && layout_key_ == key) {
    changed = layout_.shape_pending(shape_line);
  } else {
    dore::SharedString shown = mode == DisplayMode::Text          ? dore::SharedString(rope().to_string())
                               : mode == DisplayMode::Placeholder ? *s.placeholder
                                                                  : s.display_text(rope());
    XLOG_DEBUG(kTextTarget, "text={:?}", shown.view());
    std::vector<dore::LineRun> runs;
    if (ranges) {
      std::vector<dore::SpanStyleRun> styled = runs_from_highlights(std::move(*ranges), shown.size());
      runs = dore::to_line_runs(text_system, styled, style, shown.size(), window.rem_size());
      for (dore::LineRun& run : runs) run.line_height = line_height;
    } else {
      dore::LineRun whole = base;
      whole.len = shown.size();
      runs.push_back(whole);
    }
    std::vector<dore::LineBox> boxes = dore::shape_text(window.text_context(), shown, runs, std::nullopt, line_height,
                                                        frame.wrap_width, std::nullopt, std::nullopt);
    XLOG_DEBUG(kTextTarget, "line_boxes={}", boxes.size());
    changed = layout_.assign(std::move(boxes));
    layout_key_ = key;
    // Placeholder, display text and highlighted layouts cannot be patched by commit_edit; leaving
    // them invalid makes the next full layout start over.
    layout_valid_ = mode == DisplayMode::Text && !ranges;
    displayed_ = mode == DisplayMode::DisplayText ? std::optional<dore::SharedString>(shown) : std::nullopt;
  }
  // Laid out between frames, the text is checked again by the next frame's own layout.
  frame.laid_out_this_frame = drawing;
  frame.line_boxes_changed = frame.line_boxes_changed || changed;
  frame.line_height = line_height;

  const RowMode& rows = s.rows;
  if (rows.kind == RowMode::Kind::Fixed) {
    frame.visible_rows = rows.fixed_rows;
  } else {
    std::size_t visible = layout_.row_count();
    // The maximum is applied first, so the minimum wins if they cross. 7 rows with a maximum of 5
    // show 5; 1 row with a minimum of 2 shows 2; the result is at least 1.
    if (rows.max_rows && *rows.max_rows < visible) visible = *rows.max_rows;
    if (rows.min_rows && *rows.min_rows > visible) visible = *rows.min_rows;
    frame.visible_rows = visible == 0 ? 1 : visible;
  }
}

std::size_t TextInputRenderer::to_display(std::size_t utf8_ix) const {
  switch (display_mode()) {
    case DisplayMode::Text: return std::min(utf8_ix, rope().len());
    case DisplayMode::Placeholder: return 0;
    case DisplayMode::DisplayText: break;
  }
  if (!displayed_) return 0;
  // Maps by character count, taking the display text to have one character for each of the text's.
  // In "é€" shown as "••", byte 2 follows 1 character and becomes display byte 3; a shorter
  // display text answers its end.
  return offset_of_char(displayed_->view(), char_count(rope().slice(0, utf8_ix)));
}

std::size_t TextInputRenderer::to_text(std::size_t display_ix) const {
  switch (display_mode()) {
    case DisplayMode::Text: return rope().floor_char_boundary(display_ix);
    case DisplayMode::Placeholder: return 0;
    case DisplayMode::DisplayText: break;
  }
  if (!displayed_) return 0;
  std::size_t chars = char_count(displayed_->view().substr(0, std::min(display_ix, displayed_->size())));
  // Walks to the character with that number. Display byte 3 of "••" is 1 character in, which is
  // byte 2 of "é€"; a display text with more characters than the text can answer the text's end.
  for (rope::RopeChar c : rope().chars_at(0)) {
    if (chars == 0) return c.offset;
    --chars;
  }
  return rope().len();
}

dore::Pixels TextInputRenderer::available_width() const {
  return frame.wrap_width ? *frame.wrap_width : frame.text_size.width;
}

std::optional<dore::CaretPosition> TextInputRenderer::caret_position(std::size_t utf8_ix, bool prefer_next_row) const {
  std::size_t shown = to_display(utf8_ix);
  std::optional<TextLayout::LineRef> line = layout_.line_at_offset(shown);
  if (!line || !line->line->state) return std::nullopt;
  dore::CaretPosition caret = dore::caret_position(line->state(), shown - line->utf8_ix, available_width(),
                                                   settings().text_align, prefer_next_row);
  caret.y += line->top;
  return caret;
}

bool TextInputRenderer::is_at_soft_wrap(std::size_t utf8_ix) const {
  // At a soft wrap one offset has two carets, at the end of the upper row and the start of the
  // lower, so asking for both and comparing y finds it.
  auto upper = caret_position(utf8_ix, false);
  auto lower = caret_position(utf8_ix, true);
  return upper && lower && upper->y != lower->y;
}

std::pair<std::size_t, std::uint8_t> TextInputRenderer::hit_test(dore::Point<dore::Pixels> point) const {
  std::optional<TextLayout::LineRef> line = layout_.line_at_y(point.y);
  if (!line || !line->line->state) return {0, 0};
  dore::Point<dore::Pixels> local{point.x, point.y - line->top};
  dore::LineBoxHit hit = hit_row(line->state(), local, available_width(), settings().text_align);
  // The second value is 1 when the position opens a wrapped row, so that it can be told from the
  // end of the row above, which has the same offset.
  return {to_text(line->utf8_ix + hit.utf8_ix), hit.at_wrapped_line_start ? std::uint8_t{1} : std::uint8_t{0}};
}

std::optional<vara::OffsetRange> TextInputRenderer::line_range(std::size_t utf8_ix) const {
  std::optional<TextLayout::LineRef> line = layout_.line_at_offset(to_display(utf8_ix));
  if (!line) return std::nullopt;
  return vara::OffsetRange{to_text(line->utf8_ix), to_text(line->utf8_ix + line->len())};
}

}  // namespace headless::text_input
