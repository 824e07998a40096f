// What the two styled sliders share: each frame the element finds the slider's renderer, reads
// the value's fill fraction, builds the four layers' geometry (slider_layers.h) and paints them
// with the set's look, a table of the parts' colours for each look variant and for a disabled
// slider. Disabled wins over the variant; a variant byte above 2 draws as Tinted; high contrast
// changes only the Raised range's bevel.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/style/background.h"
#include "headless/components/slider/slider_layers.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace headless::slider {

using Shadows = std::vector<dore::BoxShadow>;

// A part's fill and shadows; what is unset stays unset.
struct PartLook {
  std::optional<dore::Hsla> background;
  std::optional<Shadows> shadows;
};

struct PartsLook {
  PartLook track, range, thumb;
};

// A styled set's slider look.
struct SliderLook {
  PartsLook raised, outlined, tinted, disabled;
  // The Raised range's bevel with high contrast.
  Shadows high_contrast_bevel;
};

// The four layers of `record` drawn at `fraction` (0 to 1) in `look`.
SliderLayers styled_layers(const Slider& record, float fraction, const theme::Theme& theme, const SliderLook& look);

// The styled slider element of a set. `Look` provides `static constexpr std::string_view
// kTypeName` and `static SliderLook look(const SliderSettings&, const theme::Theme&)`.
template <typename Look>
class StyledSlider : public RecordComponent<StyledSlider<Look>, Slider> {
 public:
  static constexpr std::string_view kTypeName = Look::kTypeName;
  using RecordComponent<StyledSlider<Look>, Slider>::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app) {
    Slider record = this->take_record();
    attach_renderer(record, window, app);
    const theme::Theme& theme = theme::Theme::global(app);
    SliderLayers layers =
        styled_layers(record, record_fill_fraction(record, app), theme, Look::look(record.settings, theme));
    append_layers(record, std::move(layers));
    return dore::into_any_element(std::move(record));
  }
};

}  // namespace headless::slider
