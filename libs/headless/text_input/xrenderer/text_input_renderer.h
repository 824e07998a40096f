// TextInputRenderer: the entity behind every editable text (text fields, text areas, the chat
// inputs). It owns the text (a rope), the input-method composition range, the undo history, the
// focus and scroll handles and the laid-out text, and shares the caret and the selection with
// their elements.
//
// Every change of the text, whatever its source (typing, composition, the edit actions, paste,
// undo and redo), goes through one edit path (`replace_text_in_range`): the candidate text is a
// constant-time copy of the rope with the edit applied, which the owner's validator may reject;
// a change is recorded in the history, committed, laid out, reported to the owner's callbacks and
// notified. Stored offsets are UTF-8 byte offsets on character boundaries; UTF-16 offsets appear
// only at the input-method interface. Ranges handed in are clamped to the text.
//
// All operations run on the main thread while the entity is leased for an update. Anything that
// needs the settings or the text before the first render stops the program with "Defaultable
// option value must be present".
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dore/app/app.h"
#include "dore/input/input_handler.h"
#include "dore/scroll/scroll_handle.h"
#include "dore/text/text_position.h"
#include "dore/text/text_runs.h"
#include "headless/text_input/text_input.h"
#include "headless/text_input/xrenderer/text_layout.h"
#include "rope/rope/rope.h"
#include "text/text_cursor/text_cursor.h"
#include "text/text_selection/text_selection.h"
#include "vara-history/history/history_manager.h"
#include "vara/text/text_chunks.h"

namespace headless::text_input {

// One recorded edit: `old_text` occupied `old_range` and `new_text` occupies `new_range`.
struct TextEdit {
  std::string old_text;
  std::string new_text;
  vara::OffsetRange old_range;
  vara::OffsetRange new_range;
};

// What the layout shows: the text, the placeholder, or the owner's display text.
enum class DisplayMode { Text, Placeholder, DisplayText };

class TextInputRenderer {
 public:
  static constexpr std::chrono::seconds kHistoryGroupInterval{1};
  static constexpr std::size_t kHistoryLimit = 1000;

  // A new renderer entity. Its caret and selection states are the window's element states under
  // the element-id path current now, with the child names "text_cursor" and "text_selection".
  static dore::Entity<TextInputRenderer> create(const dore::UniqueElementId& id, dore::Window& window, dore::App& app);
  TextInputRenderer(dore::EntityId self, dore::Window& window, dore::App& app);

  // ---- Settings and text ----
  // The settings of this frame; the first call also makes the text (from `default_value`) and the
  // focus handle (the settings', or a new one).
  void set_text_input(TextInput settings, dore::App& app);
  const TextInput& settings() const;
  TextInput& settings_mut();
  const rope::Rope& rope() const;
  dore::SharedString text() const;
  bool is_placeholder_shown() const;
  DisplayMode display_mode() const;

  // ---- Edits ----
  // The byte range an edit of `range` (UTF-16) replaces: the range, else the composition, else
  // the selection, else the caret.
  vara::OffsetRange range_to_replace(std::optional<dore::Utf16Range> range) const;
  void replace_text_in_range(std::optional<dore::Utf16Range> range, std::string_view text, dore::Window& window,
                             dore::App& app);
  // The same with a byte range (none: as range_to_replace).
  void replace_bytes(std::optional<vara::OffsetRange> range, std::string_view text, dore::Window& window,
                     dore::App& app);
  // A composition update: replaces as above, marks the inserted text and selects `selected`
  // (UTF-16 offsets into `text`) within it, or puts the input method's caret at its end.
  void replace_and_mark_text_in_range(std::optional<dore::Utf16Range> range, std::string_view text,
                                      std::optional<dore::Utf16Range> selected, dore::Window& window, dore::App& app);
  // Ends the composition, keeping its text.
  void unmark_text() { marked_range_.reset(); }
  // Replaces the whole text without recording it; the caret goes to 0 and the input callbacks
  // run again at the next paint.
  void set_text(std::string_view text, dore::App& app);
  // Empties the text without recording it or running the input callbacks.
  void clear(dore::App& app);
  void undo(dore::Window& window, dore::App& app);
  void redo(dore::Window& window, dore::App& app);

  // ---- Caret and selection ----
  void move_cursor_to(std::size_t offset, dore::App& app);
  // Starts or extends the selection towards `offset` and puts the caret there.
  void select_to(std::size_t offset);
  text::TextCursor& cursor() { return cursor_; }
  const text::TextCursor& cursor() const { return cursor_; }
  text::TextSelection& selection() { return selection_; }
  const text::TextSelection& selection() const { return selection_; }
  const std::optional<vara::OffsetRange>& marked_range() const { return marked_range_; }
  // Whether the keys act on the selection: one that covers text, or any during a composition
  // (the input method's caret). Ends that met (a shift-move that went nowhere) select nothing,
  // so that the next key acts at the caret.
  bool acts_on_selection() const;
  // The selected text as shown: the text, or the display text's characters at the same places.
  std::optional<std::string> selected_display_text() const;

  // ---- Input method (UTF-16) ----
  std::optional<dore::Utf16Selection> selected_text_range() const;
  std::optional<dore::Utf16Range> marked_text_range() const;
  std::string text_for_range(dore::Utf16Range range, dore::Utf16Range& adjusted) const;
  std::size_t utf16_offset(std::size_t byte_offset) const { return rope().utf16_offset_from_byte_offset(byte_offset); }

  // ---- Layout ----
  // Lays the displayed text out unless that was done in this frame (lines an edit changed are
  // shaped in any case).
  void layout_text(dore::Window& window, dore::App& app);
  const TextLayout& layout() const { return layout_; }
  // Displayed-text offsets from text offsets and back (characters at the same places).
  std::size_t to_display(std::size_t utf8_ix) const;
  std::size_t to_text(std::size_t display_ix) const;
  // The caret geometry of a text offset, relative to the text's origin; none when no line holds it.
  std::optional<dore::CaretPosition> caret_position(std::size_t utf8_ix, bool prefer_next_row) const;
  // The text offset under a point relative to the text's origin, and whether it starts a wrapped row.
  std::pair<std::size_t, std::uint8_t> hit_test(dore::Point<dore::Pixels> point) const;
  bool is_at_soft_wrap(std::size_t utf8_ix) const;
  // The width rows are aligned within: the wrap width, else the text width recorded at paint.
  dore::Pixels available_width() const;
  // The line holding a text offset, as text offsets [start, end) (the line without its feed).
  std::optional<vara::OffsetRange> line_range(std::size_t utf8_ix) const;

  // ---- Rendering ----
  dore::AnyElement render(dore::Window& window, dore::Context<TextInputRenderer>& cx);
  // The input's style: its style functions, then those of the display text or the placeholder.
  dore::StyleRefinement composed_style() const;
  // The line height: the window's text style refined by the display text's or placeholder's style.
  dore::Pixels input_line_height(dore::Window& window) const;

  // Styled ranges for the layout; owners may set it.
  HighlightsFunction highlights;
  // Adds the owner's own listeners to the container at every render.
  DivRefiner div_refiner;

  // The layout cache that the element reads and writes.
  struct Frame {
    std::optional<dore::Pixels> wrap_width;
    std::size_t visible_rows = 1;
    dore::Pixels line_height{};
    dore::Size<dore::Pixels> scroll_size{};
    dore::Size<dore::Pixels> reported_size{};  // the container's, as the bounds-reporting element saw it
    dore::Size<dore::Pixels> size{};           // the visible text area: less padding and caret reserve
    std::pair<std::size_t, std::size_t> visible_row_range{0, 0};
    dore::Point<dore::Pixels> text_origin{};
    dore::Size<dore::Pixels> text_size{};
    bool laid_out_this_frame = false;
    bool line_boxes_changed = false;
    bool first_paint_done = false;
    bool focused_at_last_paint = false;
  };
  Frame frame;
  dore::ScrollHandle scroll_handle;
  const std::optional<dore::FocusHandle>& focus_handle() const { return focus_handle_; }
  dore::EntityId entity_id() const { return self_; }
  vara_history::HistoryManager<TextEdit>& history() { return history_; }
  const vara_history::HistoryManager<TextEdit>& history() const { return history_; }
  // The input callbacks, in order.
  void run_input_callbacks(dore::App& app);

 private:
  enum class EditSource { User, History };
  void apply_edit(vara::OffsetRange range, std::string_view text, EditSource source, dore::Window& window,
                  dore::App& app);
  // The edit steps after the candidate was accepted: record, commit, clear, lay out.
  bool commit_edit(vara::OffsetRange range, std::string_view text, EditSource source, dore::Window& window,
                   dore::App& app);
  void finish_edit(dore::App& app);
  // The range within the text, each end on the end of the character it falls in.
  vara::OffsetRange clamp(vara::OffsetRange range) const;
  void forget_layout() { layout_valid_ = false; }
  // The style of the text's runs and the input's line height, from the settings and the window.
  dore::TextStyle input_text_style(dore::Window& window) const;
  // The fold of the display text's styles or the placeholder's, whichever applies.
  std::optional<dore::StyleRefinement> mode_style() const;

  dore::EntityId self_;
  std::optional<vara::OffsetRange> marked_range_;
  std::optional<TextInput> text_input_;
  std::optional<rope::Rope> text_;
  vara_history::HistoryManager<TextEdit> history_;
  std::optional<dore::FocusHandle> focus_handle_;
  text::TextCursor cursor_;
  text::TextSelection selection_;
  TextLayout layout_;
  // What the last full layout was made for; the layout follows edits only while it holds.
  struct LayoutKey {
    DisplayMode mode = DisplayMode::Text;
    std::optional<dore::Pixels> wrap_width;
    dore::Pixels line_height{};
    dore::LineRun run;
    bool operator==(const LayoutKey&) const = default;
  };
  std::optional<LayoutKey> layout_key_;
  bool layout_valid_ = false;
  // The display text of the last layout, when one was shown.
  std::optional<dore::SharedString> displayed_;
  // The container's own listeners (movement, selection, editing, clipboard, history, the palette
  // and the left button), made at the first render and handed to the container of every render
  // after it: they reach the renderer through its weak handle, which stays the same.
  struct OwnListeners {
    std::vector<std::pair<dore::TypeId, dore::ActionCallback>> actions;
    std::vector<dore::MouseEventCallback<dore::MouseDownEvent>> mouse_down;
    std::vector<dore::MouseEventCallback<dore::MouseUpEvent>> mouse_up;
  };
  std::optional<OwnListeners> own_listeners_;
};

}  // namespace headless::text_input
