// TextInput: the settings of one text input, built anew by its owner (a text field, a text area,
// an application input) every frame and handed to the input's renderer, which keeps the latest
// copy. Everything here is optional and defaults to a plain, enabled, single-line input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "dore/div/div.h"
#include "dore/focus/focus_handle.h"
#include "dore/shared_string/shared_string.h"
#include "dore/style/style.h"
#include "dore/text/text_runs.h"
#include "headless/components/presets/look_variant.h"
#include "rope/rope/rope.h"
#include "theme/theme/theme_enums.h"
#include "vara/text/text_chunks.h"

namespace headless::text_input {

class TextInputRenderer;

// How many rows a multi-line input shows: as many as its text has (within the limits), or fixed.
struct RowMode {
  enum class Kind { Auto, Fixed };
  Kind kind = Kind::Auto;
  std::optional<std::size_t> max_rows;
  std::optional<std::size_t> min_rows;
  std::size_t fixed_rows = 0;

  static RowMode automatic(std::optional<std::size_t> max_rows = {}, std::optional<std::size_t> min_rows = {}) {
    return {Kind::Auto, max_rows, min_rows, 0};
  }
  static RowMode fixed(std::size_t rows) { return {Kind::Fixed, {}, {}, rows}; }
};

// A styled stretch of the text (byte offsets).
struct Highlight {
  vara::OffsetRange range;
  dore::SpanStyle style;
};

using StyleFunctions = std::optional<std::vector<dore::StyleFunction>>;

// The look of an input, read only by the styled sets.
struct InputLook {
  // 0 to 3.
  std::uint8_t size = 2;
  presets::LookVariant variant = presets::LookVariant::Outlined;
  theme::ColorVariant color_variant = theme::ColorVariant::Muted;
  // Brennet: this named scale in place of the colour variant's (Velmor UI ignores it).
  std::optional<theme::AccentColor> color = std::nullopt;
  theme::Radius radius = theme::Radius::of(theme::RadiusKind::Theme);
};
using InputCallback = std::function<void(TextInputRenderer&, dore::App&)>;
using HighlightsFunction = std::function<std::vector<Highlight>(TextInputRenderer&, dore::App&)>;
using DivRefiner = std::function<dore::Div(dore::Div)>;

struct TextInput {
  RowMode rows;
  // The input's own container; its element id is the input's identity across frames.
  std::optional<dore::Div> div;
  std::optional<dore::SharedString> placeholder;
  // The initial text, read once at the first render.
  std::optional<dore::SharedString> default_value;
  StyleFunctions styles;
  // Applied on top while `uses_display_text` is set.
  StyleFunctions display_text_styles;
  // Applied on top while the placeholder is shown.
  StyleFunctions placeholder_styles;
  // Applied to the container after the input's own style.
  StyleFunctions div_styles;
  // Applied on top of `styles` while the input is disabled.
  StyleFunctions disabled_styles;
  // The container's style while it has the focus.
  StyleFunctions focus_styles;
  // The selection highlight's colour; the selection's own when absent.
  std::optional<dore::Hsla> selection_color;
  InputLook look;
  // Called in order after every committed edit and once at the first paint.
  std::optional<std::vector<InputCallback>> input_callback;
  std::optional<dore::FocusHandle> focus_handle;
  // What is laid out and painted instead of the text while `uses_display_text` is set (a masked
  // key); offsets still address the text.
  std::function<dore::SharedString(const rope::Rope&)> display_text;
  // Judges the whole text an edit would leave; a rejected edit is dropped.
  std::function<bool(std::string_view)> validate;
  bool is_disabled = false;
  bool uses_display_text = false;
  bool is_multiline = false;
  dore::TextAlign text_align = dore::TextAlign::Left;

  // Settings with a container whose element id is the caller's source location.
  static TextInput make(vara::SourceLocation at = vara::SourceLocation::current());
  static TextInput with_id(dore::ElementId id);
};

}  // namespace headless::text_input
