// FontSet: the three faces the typesetter draws with, read once from the program image: Latin
// Modern Math for the formulas, Latin Modern Roman for \text and IBM Plex Mono for \mathtt.
#pragma once

#include <cstdint>
#include <memory>

#include "vara/error/error.h"
#include "xtypst/font/face.h"

namespace xtypst {

enum class FaceId : std::uint8_t { Math, Text, Mono };

class FontSet {
 public:
  // Parses the embedded faces; an error names the face that failed.
  static vara::Result<std::shared_ptr<const FontSet>> load_embedded();

  const Face& face(FaceId id) const;
  const Face& math() const { return *math_; }

 private:
  std::unique_ptr<Face> math_;
  std::unique_ptr<Face> text_;
  std::unique_ptr<Face> mono_;
};

}  // namespace xtypst
