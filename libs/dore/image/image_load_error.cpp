/*
 * Turns a stored load error into its display text by visiting the variant with one lambda for each
 * kind of failure.
 */
#include "dore/image/image_load_error.h"

#include <fmt/format.h>

namespace dore {

namespace {
// Inherits the call operator of each lambda and merges them into one overload set, from which
// std::visit picks by payload type.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

std::string ImageLoadError::display() const {
  using namespace image_load_error;
  // A kind added to the variant without a matching lambda here fails to compile, so no failure can
  // lack a text.
  return std::visit(Overloaded{
                        [](const Other& e) { return fmt::format("error: {}", e.error->chain()); },
                        [](const Io& e) { return fmt::format("IO error: {}", e.message.view()); },
                        [](const HttpStatus& e) {
                          return fmt::format("unexpected http status for {}: {}, body: {}", e.uri.view(), e.status,
                                             e.body);
                        },
                        [](const Asset& e) { return fmt::format("asset error: {}", e.message.view()); },
                        [](const Decode& e) { return fmt::format("image error: {}", e.message.view()); },
                        [](const Svg& e) { return fmt::format("svg error: {}", e.message.view()); },
                    },
                    *kind_);
}

}  // namespace dore
