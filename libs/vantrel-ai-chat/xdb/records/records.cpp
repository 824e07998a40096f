/*
 * Converts reply marks, roles and reasoning efforts to fixed texts, and reads marks and efforts
 * back. Each writer and its parser must keep the same spellings, or values already stored would
 * read back differently.
 */
#include "vantrel-ai-chat/xdb/records/message.h"
#include "vantrel-ai-chat/xdb/records/thread.h"

namespace vantrel_ai_chat::xdb {

std::string_view role_text(Role role) { return role == Role::Assistant ? "Assistant" : "User"; }

namespace {

constexpr std::string_view kErrorPrefix = "Error: ";

}  // namespace

// The result owns no text: for an error it is usable only while the string behind `mark.error`
// lives.
std::optional<std::string_view> reply_mark_line(const ReplyMark& mark) {
  switch (mark.kind) {
    case ReplyMark::Kind::Generating: return std::nullopt;
    case ReplyMark::Kind::Error: return mark.error.view();
    case ReplyMark::Kind::Stopped: return "Stopped";
    case ReplyMark::Kind::Interrupted: return "The reply was interrupted";
  }
  return std::nullopt;
}

std::string reply_mark_value(const ReplyMark& mark) {
  switch (mark.kind) {
    case ReplyMark::Kind::Generating: return "Generating";
    // The prefix keeps an error whose text is "Stopped" distinct from the stopped mark: it is
    // stored as "Error: Stopped".
    case ReplyMark::Kind::Error: return std::string(kErrorPrefix) + std::string(mark.error.view());
    case ReplyMark::Kind::Stopped: return "Stopped";
    case ReplyMark::Kind::Interrupted: return "Interrupted";
  }
  return "Interrupted";
}

ReplyMark parse_reply_mark(std::string_view value) {
  if (value == "Generating") return ReplyMark::generating();
  if (value == "Stopped") return ReplyMark::stopped();
  if (value == "Interrupted") return ReplyMark::interrupted();
  // Only one prefix is dropped, so "Error: Error: x" yields "Error: x"; unprefixed text is kept
  // whole.
  if (value.starts_with(kErrorPrefix)) value.remove_prefix(kErrorPrefix.size());
  return ReplyMark::failed(value);
}

std::string_view reasoning_effort_text(ReasoningEffort effort) {
  switch (effort) {
    case ReasoningEffort::One: return "ONE";
    case ReasoningEffort::Two: return "TWO";
    case ReasoningEffort::Three: return "THREE";
  }
  return "ONE";
}

// Matching is exact, so "one" or empty text gives nullopt and the caller must choose a fallback.
std::optional<ReasoningEffort> parse_reasoning_effort(std::string_view text) {
  if (text == "ONE") return ReasoningEffort::One;
  if (text == "TWO") return ReasoningEffort::Two;
  if (text == "THREE") return ReasoningEffort::Three;
  return std::nullopt;
}

}  // namespace vantrel_ai_chat::xdb
