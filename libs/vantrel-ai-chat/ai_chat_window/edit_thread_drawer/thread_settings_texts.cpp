/*
 * Converts between stored thread settings and what the controls show or accept, with no state and
 * no access to views. The slider functions all take label and range from slider_spec, so a label
 * and the clamping of the same slider cannot disagree. The output token limit is read in two ways
 * that share parse_signed: the keystroke filter takes the text as it is and adds a 32-bit range,
 * while the parser trims first and allows 64 bits.
 */
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_texts.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <fmt/format.h>

namespace vantrel_ai_chat::ai_chat_window {

namespace {

// A fixed ASCII set, independent of the locale; bytes of multi-byte UTF-8 characters never match
// it.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text and is empty when that text is all white space.
std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// An optional sign and one or more digits, as a 64-bit number; none otherwise or on overflow.
std::optional<std::int64_t> parse_signed(std::string_view text) {
  std::string_view digits = text;
  bool plus = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    plus = digits.front() == '+';
    digits.remove_prefix(1);
  }
  // Checked before from_chars so that a lone sign or a second one is refused: "+-1" loses its plus
  // and leaves "-1", which from_chars alone would read as a number.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // from_chars reads a leading minus but not a plus, so "+12" is passed on as "12" and "-12"
  // whole.
  std::string_view number = plus ? digits : text;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The digits are known to be good here, so the error that can still occur is a value too large
  // for 64 bits.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace

// The views point at string literals and stay valid after the call.
std::string_view reasoning_effort_text(std::optional<ReasoningEffort> effort) {
  if (!effort) return "No reasoning";
  switch (*effort) {
    case ReasoningEffort::One: return "Low reasoning effort";
    case ReasoningEffort::Two: return "Medium reasoning effort";
    case ReasoningEffort::Three: break;
  }
  return "High reasoning effort";
}

// Relies on the array holding every effort; one that is missing would give 4, one past the last
// item.
std::size_t reasoning_effort_index(std::optional<ReasoningEffort> effort) {
  auto found = std::find(kReasoningEffortChoices.begin(), kReasoningEffortChoices.end(), effort);
  return static_cast<std::size_t>(found - kReasoningEffortChoices.begin());
}

std::string message_context_text(std::optional<std::int64_t> limit) {
  if (!limit) return "All previous messages";
  if (*limit == 0) return "No messages";
  if (*limit == 1) return "Last 1 message";
  return fmt::format("Last {} messages", *limit);
}

std::optional<std::size_t> message_context_index(std::optional<std::int64_t> limit) {
  if (!limit) return 0;
  if (*limit < 0 || *limit > kLargestListedMessageContext) return std::nullopt;
  return static_cast<std::size_t>(*limit) + 1;
}

// Each label ends in a colon and a space, so the label functions append the value directly.
SliderSpec slider_spec(SliderSetting setting) {
  switch (setting) {
    case SliderSetting::Temperature: return {"Temperature: ", 0.0f, 1.0f, {"Factual", "Normal", "Creative"}};
    case SliderSetting::PresencePenalty: return {"Presence penalty: ", -1.0f, 1.0f, {"Balanced", "Open-minded"}};
    case SliderSetting::FrequencyPenalty: return {"Frequency penalty: ", -1.0f, 1.0f, {"Balanced", "Less-repetitive"}};
    case SliderSetting::TopP: break;
  }
  return {"Top P: ", 0.0f, 1.0f, {"Precise", "Creative"}};
}

float slider_value(std::optional<double> stored, float when_absent) {
  return stored ? static_cast<float>(*stored) : when_absent;
}

std::string slider_label(SliderSetting setting, float value) {
  return fmt::format("{}{:.1f}", slider_spec(setting).label, value);
}

std::string unset_slider_label(SliderSetting setting) { return fmt::format("{}Not set", slider_spec(setting).label); }

double slider_stored_value(SliderSetting setting, float value) {
  SliderSpec spec = slider_spec(setting);
  return static_cast<double>(std::clamp(value, spec.min, spec.max));
}

// Empty text passes so that the field can be cleared. 2147483648 parses as 64 bits and fails the
// range check; a longer number may already fail in the parse.
bool accepts_output_token_limit(std::string_view text) {
  if (text.empty()) return true;
  std::optional<std::int64_t> value = parse_signed(text);
  return value && *value >= std::numeric_limits<std::int32_t>::min() &&
         *value <= std::numeric_limits<std::int32_t>::max();
}

std::optional<std::int64_t> parse_output_token_limit(std::string_view text) { return parse_signed(trim(text)); }

std::optional<std::string> system_prompt_from_text(std::string_view text) {
  if (trim(text).empty()) return std::nullopt;
  return std::string(text);
}

}  // namespace vantrel_ai_chat::ai_chat_window
