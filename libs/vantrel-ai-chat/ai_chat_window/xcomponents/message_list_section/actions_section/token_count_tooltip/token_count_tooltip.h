// The text of the token-count button's tooltip in a message's action row: how many o200k_base
// tokens the message's Markdown holds, special tokens allowed, as "42 tokens" (no singular:
// "1 tokens", "0 tokens"), or "Unknown tokens" when the encoder cannot be built. Nothing is
// logged and nothing is kept: the count is taken anew each time the tooltip opens, over the
// encoder that the process builds once, on first use.
#pragma once

#include <string>
#include <string_view>

#include "bpe-tokenizer/encoder/encoder.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::ai_chat_window {

std::string token_count_text(std::string_view markdown);

// The same over a given encoder, or over the error that building it gave.
std::string token_count_text(const vara::Result<bpe_tokenizer::Encoder>& encoder, std::string_view markdown);

}  // namespace vantrel_ai_chat::ai_chat_window
