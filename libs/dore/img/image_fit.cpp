/*
 * Turns an image size and a fit mode into a drawing rectangle; the proportional modes compare
 * width-to-height ratios to find the limiting axis, then centre the result.
 */
#include "dore/img/image_fit.h"

namespace dore {

namespace {

Bounds<Pixels> centred(const Bounds<Pixels>& bounds, float width, float height) {
  return {{bounds.origin.x + Pixels{(bounds.size.width.value - width) / 2},
           bounds.origin.y + Pixels{(bounds.size.height.value - height) / 2}},
          {Pixels{width}, Pixels{height}}};
}

Bounds<Pixels> contain(const Bounds<Pixels>& bounds, float iw, float ih) {
  float bw = bounds.size.width.value;
  float bh = bounds.size.height.value;
  // A relatively narrower image is limited by height, others by width: 200 × 100 in a 100 × 100
  // box becomes 100 × 50, moved down 25.
  if (iw / ih < bw / bh) return centred(bounds, bh / ih * iw, bh);
  return centred(bounds, bw, bw / iw * ih);
}

}  // namespace

Bounds<Pixels> fitted_bounds(ImageFit fit, const Bounds<Pixels>& bounds, Size<float> image_size) {
  float iw = image_size.width;
  float ih = image_size.height;
  float bw = bounds.size.width.value;
  float bh = bounds.size.height.value;
  switch (fit) {
    case ImageFit::Fill: return bounds;
    case ImageFit::Contain: return contain(bounds, iw, ih);
    case ImageFit::Cover:
      // Takes the opposite axis to contain, so that same image stays 200 × 100 and starts 50 left
      // of the box.
      if (iw / ih < bw / bh) return centred(bounds, bw, bw / iw * ih);
      return centred(bounds, bh / ih * iw, bh);
    case ImageFit::ScaleDown:
      if (!unit_less(bw, iw) && !unit_less(bh, ih)) return centred(bounds, iw, ih);
      return contain(bounds, iw, ih);
    case ImageFit::None: return {bounds.origin, {Pixels{iw}, Pixels{ih}}};
  }
  return bounds;
}

}  // namespace dore
