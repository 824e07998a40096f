// Img: an element that shows an image from an ImageOrigin, fitted into its bounds, with rounded
// corners, grayscale and animated frames. Its intrinsic size (pixels over the image's scale
// factor) fills in an auto width or height and gives the aspect ratio. While the image loads, an
// optional loading element shows once 200 ms have passed; when loading failed, an optional
// fallback element shows. With an element id the element keeps its state across frames
// (animation, the loading delay); without one it neither animates nor shows the loading element.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "dore/element/any_element.h"
#include "dore/element/element_id.h"
#include "dore/image/image_origin.h"
#include "dore/img/image_fit.h"
#include "dore/interactivity/interactivity.h"
#include "dore/style/style.h"
#include "scheduler/dispatcher/platform_dispatcher.h"
#include "scheduler/task/task.h"

namespace dore {

struct ImgState;

class Img {
 public:
  using Builder = std::function<AnyElement(Window&, App&)>;

  struct RequestLayoutState {
    std::optional<AnyElement> placeholder;
    std::size_t frame_index = 0;
    Style style;  // as computed by the interactivity block
  };
  struct PrepaintState {
    std::optional<Hitbox> hitbox;
  };

  explicit Img(ImageOrigin source) : source_(std::move(source)) {}

  Img id(ElementId id) && {
    interactivity.element_id = std::move(id);
    return std::move(*this);
  }
  Img style(StyleRefinement refinement) && {
    interactivity.styles.base_style.refine(refinement);
    return std::move(*this);
  }
  StyleRefinement& style() { return interactivity.styles.base_style; }
  Img fit(ImageFit fit) && {
    fit_ = fit;
    return std::move(*this);
  }
  Img grayscale(bool grayscale) && {
    grayscale_ = grayscale;
    return std::move(*this);
  }
  Img image_cache(std::shared_ptr<ImageCache> cache) && {
    image_cache_ = std::move(cache);
    return std::move(*this);
  }
  Img with_loading(Builder loading) && {
    loading_ = std::move(loading);
    return std::move(*this);
  }
  Img with_fallback(Builder fallback) && {
    fallback_ = std::move(fallback);
    return std::move(*this);
  }

  std::optional<ElementId> id() const { return interactivity.element_id; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>& id, Window& window,
                                                             App& app);
  PrepaintState prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState& state,
                         Window& window, App& app);
  void paint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState& state,
             PrepaintState& prepaint, Window& window, App& app);

  Interactivity interactivity;

 private:
  LayoutNodeId layout_image(Style style, ImgState* state, RequestLayoutState& layout_state, Window& window, App& app);
  void paint_content(Bounds<Pixels> bounds, RequestLayoutState& state, Window& window, App& app);
  // The element's own cache, else the innermost one a container put in force.
  std::shared_ptr<ImageCache> chosen_cache(const Window& window) const;

  ImageOrigin source_;
  std::shared_ptr<ImageCache> image_cache_;
  ImageFit fit_ = ImageFit::Contain;
  bool grayscale_ = false;
  Builder loading_;
  Builder fallback_;
};

inline Img img(ImageOrigin source) { return Img(std::move(source)); }

// What an Img with an id keeps from frame to frame.
struct ImgState {
  std::size_t frame_index = 0;
  struct LoadingStarted {
    scheduler::Instant at;
    scheduler::Task<void> delay;
  };
  std::optional<LoadingStarted> loading_started;
  std::optional<scheduler::Instant> last_frame_time;
};

}  // namespace dore
