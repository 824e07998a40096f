// ArenaClearNeeded: the token a window draw hands back. Once the drawn frame is no longer
// needed, the caller calls `clear`, which clears the calling thread's element arena; every
// element of the frame is dropped then, and handles to them fail their next access.
#pragma once

namespace dore {

class [[nodiscard]] ArenaClearNeeded {
 public:
  void clear();
};

}  // namespace dore
