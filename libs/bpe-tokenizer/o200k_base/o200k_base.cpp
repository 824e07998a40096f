/*
 * Builds the o200k_base encoder from the packed rank table inside a function-local static, so
 * concurrent first calls wait for one build and its result, value or error, is kept.
 */
#include "bpe-tokenizer/o200k_base/o200k_base.h"

#include "assets/sets/bpe_ranks.h"

namespace bpe_tokenizer {

const vara::Result<Encoder>& o200k_base() {
  static const vara::Result<Encoder> encoder = []() -> vara::Result<Encoder> {
    auto table = assets::sets::bpe_ranks().find("o200k_base.bpe");
    if (!table) return vara::fail("the o200k_base rank table is not built in");
    return Encoder::build(*table).map_error(vara::context("Building the o200k_base encoder"));
  }();
  return encoder;
}

}  // namespace bpe_tokenizer
