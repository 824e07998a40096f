// FontSet: the faces the typesetter draws with, read once from the program image: Latin Modern
// Math for the formulas, Latin Modern Roman (regular, bold, italic, bold italic) and Latin Modern
// Sans for \text and its relatives, and IBM Plex Mono for \mathtt and \texttt. `System` names no
// face of the set: its glyphs come from the program's text system (text of other scripts).
#pragma once

#include <cstdint>
#include <memory>

#include "vara/error/error.h"
#include "xtypst/font/face.h"

namespace xtypst {

enum class FaceId : std::uint8_t { Math, Text, TextBold, TextItalic, TextBoldItalic, TextSans, Mono, System };

class FontSet {
 public:
  // Parses the embedded faces; an error names the face that failed.
  static vara::Result<std::shared_ptr<const FontSet>> load_embedded();

  // The face of `id`; System, which has none here, gives the text face.
  const Face& face(FaceId id) const;
  const Face& math() const { return *faces_[0]; }

 private:
  // By FaceId, System excepted.
  std::unique_ptr<Face> faces_[static_cast<int>(FaceId::System)];
};

}  // namespace xtypst
