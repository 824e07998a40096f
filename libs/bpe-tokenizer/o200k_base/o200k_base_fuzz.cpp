// Fuzzes the o200k_base encoder: any text, valid UTF-8 or not, encodes into ranks of the
// vocabulary or its special tokens, and decoding them gives back exactly the text's bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bpe-tokenizer/o200k_base/o200k_base.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& encoder = bpe_tokenizer::o200k_base();
  if (!encoder) std::abort();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tokens = encoder->encode(text);
  if (tokens.size() > text.size()) std::abort();
  auto decoded = encoder->decode(tokens);
  if (!decoded || *decoded != text) std::abort();
  return 0;
}
