// The drawers' texts and the output token limit's filter, as tables.
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace vantrel_ai_chat::ai_chat_window {
namespace {

// Checks the text and number conversions row by row, with no window or app. Most tables pair an
// input with the expected result and put values on both sides of each limit. The filter and the
// parser of the output token limit are tested apart because they differ on purpose: " 12" is
// refused as a keystroke but " 12 " parses to 12.
TEST(ThreadSettingsTexts, MessageContextTriggerAndSelectedItem) {
  struct Row {
    std::optional<std::int64_t> limit;
    const char* text;
    std::optional<std::size_t> item;
  };
  // The row for 10 is the last limit the select lists, as item 11. The row for 25 has a trigger
  // text but no item, which is how a stored limit outside the list appears.
  for (const Row& row : std::vector<Row>{{std::nullopt, "All previous messages", 0},
                                         {0, "No messages", 1},
                                         {1, "Last 1 message", 2},
                                         {7, "Last 7 messages", 8},
                                         {10, "Last 10 messages", 11},
                                         {25, "Last 25 messages", std::nullopt}}) {
    // Names the row in a failure message, since all rows share the same two expectations.
    SCOPED_TRACE(row.text);
    EXPECT_EQ(message_context_text(row.limit), row.text);
    EXPECT_EQ(message_context_index(row.limit), row.item);
  }
}

// Pins both the wording and the order of the choices, because the select marks its item by
// position.
TEST(ThreadSettingsTexts, ReasoningEffortTextsInTheSelectsOrder) {
  std::vector<std::string> texts;
  for (auto effort : kReasoningEffortChoices) {
    texts.emplace_back(reasoning_effort_text(effort));
    // A round trip: the index found for an effort must lead back to that effort, so no index has
    // to be written out here.
    EXPECT_EQ(kReasoningEffortChoices[reasoning_effort_index(effort)], effort);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"No reasoning", "Low reasoning effort", "Medium reasoning effort",
                                             "High reasoning effort"}));
}

// The two rows with an unset temperature differ only in the fallback, 1.0 and 0.5, which shows
// that the caller's value is used and not a fixed one. The negative rows check that the sign
// survives formatting.
TEST(ThreadSettingsTexts, SlidersShowThirtyTwoBitValuesWithOneDecimal) {
  struct Row {
    SliderSetting setting;
    std::optional<double> stored;
    float when_absent;
    const char* label;
  };
  for (const Row& row :
       std::vector<Row>{{SliderSetting::Temperature, std::nullopt, 1.0f, "Temperature: 1.0"},
                        {SliderSetting::Temperature, std::nullopt, 0.5f, "Temperature: 0.5"},
                        {SliderSetting::Temperature, 0.7, 1.0f, "Temperature: 0.7"},
                        {SliderSetting::PresencePenalty, -0.3, 0.0f, "Presence penalty: -0.3"},
                        {SliderSetting::PresencePenalty, -1.0, 0.0f, "Presence penalty: -1.0"},
                        {SliderSetting::FrequencyPenalty, std::nullopt, 0.0f, "Frequency penalty: 0.0"},
                        {SliderSetting::TopP, std::nullopt, 1.0f, "Top P: 1.0"}}) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(slider_label(row.setting, slider_value(row.stored, row.when_absent)), row.label);
  }
  EXPECT_EQ(unset_slider_label(SliderSetting::Temperature), "Temperature: Not set");
  // Narrowed for display, widened again when stored: 0.7 stores the widening of the nearest float.
  EXPECT_EQ(slider_value(0.7, 1.0f), 0.7f);
  // The expected value is the widened float and not a decimal literal, since that is what a slider
  // move stores.
  EXPECT_EQ(slider_stored_value(SliderSetting::Temperature, 0.7f), static_cast<double>(0.7f));
  // Shows that storing does not round back to the decimal: the nearest float to 0.7 widens to a
  // different double.
  EXPECT_NE(slider_stored_value(SliderSetting::Temperature, 0.7f), 0.7);
  // A value outside the slider's range is clamped to it.
  EXPECT_EQ(slider_stored_value(SliderSetting::Temperature, -0.2f), 0.0);
  // One value below a range and one above it, on sliders whose lower ends differ.
  EXPECT_EQ(slider_stored_value(SliderSetting::PresencePenalty, -1.5f), -1.0);
  EXPECT_EQ(slider_stored_value(SliderSetting::TopP, 1.5f), 1.0);
}

// Legends are compared as whole vectors, so a changed order fails as well as a changed word.
TEST(ThreadSettingsTexts, SliderRangesAndLegends) {
  using Legend = std::vector<std::string_view>;
  EXPECT_EQ(slider_spec(SliderSetting::Temperature).legend, (Legend{"Factual", "Normal", "Creative"}));
  EXPECT_EQ(slider_spec(SliderSetting::PresencePenalty).legend, (Legend{"Balanced", "Open-minded"}));
  EXPECT_EQ(slider_spec(SliderSetting::FrequencyPenalty).legend, (Legend{"Balanced", "Less-repetitive"}));
  EXPECT_EQ(slider_spec(SliderSetting::TopP).legend, (Legend{"Precise", "Creative"}));
  EXPECT_EQ(slider_spec(SliderSetting::PresencePenalty).min, -1.0f);
  // Top P starts at 0, unlike the penalties, which reach down to -1.
  EXPECT_EQ(slider_spec(SliderSetting::TopP).min, 0.0f);
  EXPECT_EQ(slider_spec(SliderSetting::TopP).max, 1.0f);
}

TEST(ThreadSettingsTexts, OutputTokenLimitFilter) {
  struct Row {
    const char* text;
    bool accepted;
  };
  // The pairs around 2147483647 and -2147483648 sit on the two ends of the 32-bit range. The long
  // run of nines does not fit 64 bits either, so it is refused by the parse and not by the range
  // check. Leading zeros are allowed.
  for (const Row& row : std::vector<Row>{{"", true},
                                         {"-", false},
                                         {"+", false},
                                         {"12", true},
                                         {"-12", true},
                                         {"+12", true},
                                         {"1a", false},
                                         {"abc", false},
                                         {" 12", false},
                                         {"1 2", false},
                                         {"12-", false},
                                         {"+-1", false},
                                         {"--1", false},
                                         {"2147483647", true},
                                         {"2147483648", false},
                                         {"-2147483648", true},
                                         {"-2147483649", false},
                                         {"99999999999999999999999", false},
                                         {"0012", true}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(accepts_output_token_limit(row.text), row.accepted);
  }
}

// Covers what the filter would refuse but the parser must still handle, such as outer spaces and
// values beyond 32 bits.
TEST(ThreadSettingsTexts, OutputTokenLimitParsing) {
  EXPECT_EQ(parse_output_token_limit(""), std::nullopt);
  EXPECT_EQ(parse_output_token_limit("  \n"), std::nullopt);
  EXPECT_EQ(parse_output_token_limit(" 12 "), 12);
  EXPECT_EQ(parse_output_token_limit("-12"), -12);
  EXPECT_EQ(parse_output_token_limit("+12"), 12);
  EXPECT_EQ(parse_output_token_limit("12x"), std::nullopt);
  // The largest signed 64-bit value parses; one more overflows and gives none, not a wrapped or
  // capped number.
  EXPECT_EQ(parse_output_token_limit("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(parse_output_token_limit("9223372036854775808"), std::nullopt);
}

TEST(ThreadSettingsTexts, BlankSystemPromptIsNoneAndOtherTextKeepsItsSpaces) {
  EXPECT_EQ(system_prompt_from_text(""), std::nullopt);
  EXPECT_EQ(system_prompt_from_text("  \n\t \n"), std::nullopt);
  // Trimming only decides whether the prompt is blank; the stored text keeps its spaces and line
  // break.
  EXPECT_EQ(system_prompt_from_text("  be brief \n"), "  be brief \n");
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
