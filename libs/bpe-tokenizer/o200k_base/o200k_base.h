// The o200k_base encoder, built into the program: its 199,998 ranked byte strings, the special
// tokens "<|endoftext|>" (199999) and "<|endofprompt|>" (200018) and its pre-tokenisation
// pattern, from the rank table packed at build time. Counting needs no file and no network.
//
// The encoder is built on first use, once for the process, whichever thread asks first; later
// calls return the same encoder (or the same error) at once.
#pragma once

#include "bpe-tokenizer/encoder/encoder.h"
#include "vara/error/error.h"

namespace bpe_tokenizer {

const vara::Result<Encoder>& o200k_base();

}  // namespace bpe_tokenizer
