/*
 * Formats a Markdown string's token count for display; the form without an encoder passes the
 * shared o200k_base result on to the other.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/token_count_tooltip/token_count_tooltip.h"

#include <fmt/format.h>

#include "bpe-tokenizer/o200k_base/o200k_base.h"

namespace vantrel_ai_chat::ai_chat_window {

std::string token_count_text(std::string_view markdown) {
  return token_count_text(bpe_tokenizer::o200k_base(), markdown);
}

std::string token_count_text(const vara::Result<bpe_tokenizer::Encoder>& encoder, std::string_view markdown) {
  // Checked before the text is looked at, so even an empty text reads as unknown.
  if (!encoder) return "Unknown tokens";
  return fmt::format("{} tokens", encoder->count(markdown));
}

}  // namespace vantrel_ai_chat::ai_chat_window
