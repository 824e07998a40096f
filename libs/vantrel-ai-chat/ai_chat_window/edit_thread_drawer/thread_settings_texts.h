// What the thread settings drawers show and accept, apart from any view: the texts of the
// reasoning effort and message context choices, the sliders' ranges, labels and legends (the
// sliders work in 32-bit floats), and the output token limit's keystroke filter and parsing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vantrel-ai-chat/xdb/records/thread.h"

namespace vantrel_ai_chat::ai_chat_window {

using xdb::ReasoningEffort;

// "No reasoning" when absent, else "Low", "Medium" or "High reasoning effort".
std::string_view reasoning_effort_text(std::optional<ReasoningEffort> effort);
// The efforts in the select's order, absent first.
inline constexpr std::array<std::optional<ReasoningEffort>, 4> kReasoningEffortChoices = {
    std::nullopt, ReasoningEffort::One, ReasoningEffort::Two, ReasoningEffort::Three};
// The item of the effort among kReasoningEffortChoices.
std::size_t reasoning_effort_index(std::optional<ReasoningEffort> effort);

// "All previous messages", "No messages", "Last 1 message", "Last n messages".
std::string message_context_text(std::optional<std::int64_t> limit);
// The select lists "All previous messages" and then the limits 0 to 10.
inline constexpr std::int64_t kLargestListedMessageContext = 10;
// The item of the limit (0 for absent, n + 1 for n); none for a limit the list does not hold.
std::optional<std::size_t> message_context_index(std::optional<std::int64_t> limit);

enum class SliderSetting { Temperature, PresencePenalty, FrequencyPenalty, TopP };
inline constexpr std::array<SliderSetting, 4> kSliderSettings = {
    SliderSetting::Temperature, SliderSetting::PresencePenalty, SliderSetting::FrequencyPenalty, SliderSetting::TopP};

struct SliderSpec {
  std::string_view label;  // "Temperature: "
  float min;
  float max;
  std::vector<std::string_view> legend;  // left to right
};
SliderSpec slider_spec(SliderSetting setting);

// The value a slider shows: the stored one narrowed to 32 bits, else `when_absent`.
float slider_value(std::optional<double> stored, float when_absent);
// The label followed by the value with one decimal place ("Presence penalty: -0.3").
std::string slider_label(SliderSetting setting, float value);
// The label of a setting that is not set and is sent as not set ("Temperature: Not set").
std::string unset_slider_label(SliderSetting setting);
// What a slider change stores: the value clamped to the setting's range, widened to 64 bits.
double slider_stored_value(SliderSetting setting, float value);

// The filter of the output token limit field: the whole text an edit would leave is accepted
// when it is empty, or an optional "+" or "-" followed by one or more decimal digits whose value
// fits a signed 32-bit integer.
bool accepts_output_token_limit(std::string_view text);
// The field's text as a number: none when it is blank (after trimming white space) or is no
// signed 64-bit decimal integer.
std::optional<std::int64_t> parse_output_token_limit(std::string_view text);

// A system prompt as typed: none when only white space, else the text untrimmed.
std::optional<std::string> system_prompt_from_text(std::string_view text);

}  // namespace vantrel_ai_chat::ai_chat_window
