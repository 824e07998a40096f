// The one-word values of the Responses API records: statuses, roles, phases, image settings, tool
// settings. Each is read from a string naming the value (or a one-member object whose key names
// it) and written as that string; any other text fails with the list of accepted values in
// their declared order. The request side's tool records use the same declarations.
#pragma once

#include <cstdint>

#include "ai/provider/open_ai/image_model/records.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

// Covers a whole response, and is wider than ItemStatus: Cancelled, Queued and Failed exist here
// but not there. Completed has value 0, so a value-initialized status reads as finished.
enum class ResponseStatus : std::uint8_t { Completed, Failed, InProgress, Cancelled, Queued, Incomplete };
enum class ServiceTier : std::uint8_t { Auto, Default, Flex, Scale, Priority };
enum class Truncation : std::uint8_t { Auto, Disabled };
// Declared from least to most effort. None is a real setting written as "none", which differs from
// an absent optional.
enum class ReasoningEffort : std::uint8_t { None, Minimal, Low, Medium, High, XHigh };
enum class ReasoningSummaryLevel : std::uint8_t { Auto, Concise, Detailed };
enum class TextVerbosity : std::uint8_t { Low, Medium, High };
// Here Completed has value 1, while in ResponseStatus it is 0. The status enums number their
// values differently, so convert between them by name and never by casting the integer.
enum class ItemStatus : std::uint8_t { InProgress, Completed, Incomplete };
enum class OutputMessageRole : std::uint8_t { User, Assistant };
enum class MessagePhase : std::uint8_t { Commentary, FinalAnswer };
// Starts with Completed, unlike the code interpreter and image generation statuses, which start
// with InProgress; a value-initialized status thus means different things in each.
enum class FileSearchCallStatus : std::uint8_t { Completed, InProgress, Searching, Incomplete, Failed };
enum class CodeInterpreterCallStatus : std::uint8_t { InProgress, Completed, Incomplete, Interpreting, Failed };
// Has no Incomplete value, so the text "incomplete", valid for a code interpreter call, is
// rejected for an image generation call.
enum class ImageGenerationCallStatus : std::uint8_t { InProgress, Completed, Generating, Failed };
enum class ApplyPatchCallStatus : std::uint8_t { InProgress, Completed };
enum class ApplyPatchCallOutputStatus : std::uint8_t { Completed, Failed };
enum class ClickButton : std::uint8_t { Left, Right, Wheel, Back, Forward };
// The leading underscore is there because a C++ identifier can't begin with a digit. The numbers
// are width, then height.
enum class ImageSize : std::uint8_t { _1024x1024, _1024x1536, _1536x1024, Auto };
// The image endpoint's declarations serve the image generation tool and its calls too.
using ImageQuality = open_ai::Quality;
using ImageOutputFormat = open_ai::OutputFormat;
using ImageBackground = open_ai::Background;
using InputFidelity = open_ai::InputFidelity;
enum class ImageModeration : std::uint8_t { Auto, Low };
enum class ImageGenerationAction : std::uint8_t { Generate, Edit, Auto };
enum class ComputerEnvironment : std::uint8_t { Windows, Mac, Linux, Ubuntu, Browser };
// Not declared by size: High is 1 and Medium is 2, so comparing with < would rank Medium above
// High. Use a switch when the order of sizes matters.
enum class SearchContextSize : std::uint8_t { Low, High, Medium };
// A single accepted value, so the field works as a fixed marker; any other location type fails to
// read.
enum class UserLocationType : std::uint8_t { Approximate };
// The underlying values are positions, not sizes: FourGb is 1 and SixtyFourGb is 3. Map them
// explicitly when an amount of memory is needed.
enum class ContainerMemoryLimit : std::uint8_t { OneGb, FourGb, SixteenGb, SixtyFourGb };
enum class GrammarSyntax : std::uint8_t { Lark, Regex };

// Each enum gets an overload like this, chosen by the pointer's type. They are inline because
// several source files include this header, and their auto return type means a body must be seen
// before the function is used. A new enumerator needs its own pair of value and string here as
// well as its place in the enum.
inline auto xjson_description(const ResponseStatus*) {
  using E = ResponseStatus;
  return xjson::enumeration<E>("ResponseStatus", {{E::Completed, "completed"},
                                                  {E::Failed, "failed"},
                                                  {E::InProgress, "in_progress"},
                                                  {E::Cancelled, "cancelled"},
                                                  {E::Queued, "queued"},
                                                  {E::Incomplete, "incomplete"}});
}
// Default is an ordinary tier with its own string "default", and Auto is another; neither stands
// for a missing value.
inline auto xjson_description(const ServiceTier*) {
  using E = ServiceTier;
  return xjson::enumeration<E>(
      "ServiceTier",
      {{E::Auto, "auto"}, {E::Default, "default"}, {E::Flex, "flex"}, {E::Scale, "scale"}, {E::Priority, "priority"}});
}
inline auto xjson_description(const Truncation*) {
  using E = Truncation;
  return xjson::enumeration<E>("Truncation", {{E::Auto, "auto"}, {E::Disabled, "disabled"}});
}
// XHigh is written as the unbroken word "xhigh", not "x_high", and shown_as separately gives its
// display name as "XHigh". Changing the display name leaves the string used in JSON alone.
inline auto xjson_description(const ReasoningEffort*) {
  using E = ReasoningEffort;
  return xjson::enumeration<E>("ReasoningEffort", {{E::None, "none"},
                                                   {E::Minimal, "minimal"},
                                                   {E::Low, "low"},
                                                   {E::Medium, "medium"},
                                                   {E::High, "high"},
                                                   {E::XHigh, "xhigh"}})
      .shown_as({{E::XHigh, "XHigh"}});
}
inline auto xjson_description(const ReasoningSummaryLevel*) {
  using E = ReasoningSummaryLevel;
  return xjson::enumeration<E>("ReasoningSummaryLevel",
                               {{E::Auto, "auto"}, {E::Concise, "concise"}, {E::Detailed, "detailed"}});
}
inline auto xjson_description(const TextVerbosity*) {
  using E = TextVerbosity;
  return xjson::enumeration<E>("TextVerbosity", {{E::Low, "low"}, {E::Medium, "medium"}, {E::High, "high"}});
}
// Shared by items of several kinds; ComputerCall uses it. Other tool calls have their own status
// enums with extra or fewer values, so a string accepted here, such as "incomplete", is not
// accepted by all of them.
inline auto xjson_description(const ItemStatus*) {
  using E = ItemStatus;
  return xjson::enumeration<E>(
      "ItemStatus", {{E::InProgress, "in_progress"}, {E::Completed, "completed"}, {E::Incomplete, "incomplete"}});
}
// Only these two roles are accepted for an output message, so a string such as "system" fails to
// read.
inline auto xjson_description(const OutputMessageRole*) {
  using E = OutputMessageRole;
  return xjson::enumeration<E>("OutputMessageRole", {{E::User, "user"}, {E::Assistant, "assistant"}});
}
// FinalAnswer shows the general pattern: two words in the enumerator become one lowercase string
// joined by an underscore.
inline auto xjson_description(const MessagePhase*) {
  using E = MessagePhase;
  return xjson::enumeration<E>("MessagePhase", {{E::Commentary, "commentary"}, {E::FinalAnswer, "final_answer"}});
}
inline auto xjson_description(const FileSearchCallStatus*) {
  using E = FileSearchCallStatus;
  return xjson::enumeration<E>("FileSearchCallStatus", {{E::Completed, "completed"},
                                                        {E::InProgress, "in_progress"},
                                                        {E::Searching, "searching"},
                                                        {E::Incomplete, "incomplete"},
                                                        {E::Failed, "failed"}});
}
// Besides the three values of ItemStatus it accepts "interpreting" and "failed", so code that
// switches on it must handle two more cases.
inline auto xjson_description(const CodeInterpreterCallStatus*) {
  using E = CodeInterpreterCallStatus;
  return xjson::enumeration<E>("CodeInterpreterCallStatus", {{E::InProgress, "in_progress"},
                                                             {E::Completed, "completed"},
                                                             {E::Incomplete, "incomplete"},
                                                             {E::Interpreting, "interpreting"},
                                                             {E::Failed, "failed"}});
}
inline auto xjson_description(const ImageGenerationCallStatus*) {
  using E = ImageGenerationCallStatus;
  return xjson::enumeration<E>("ImageGenerationCallStatus", {{E::InProgress, "in_progress"},
                                                             {E::Completed, "completed"},
                                                             {E::Generating, "generating"},
                                                             {E::Failed, "failed"}});
}
// Accepts no failure value: a failed patch is reported through ApplyPatchCallOutputStatus, on the
// output item.
inline auto xjson_description(const ApplyPatchCallStatus*) {
  using E = ApplyPatchCallStatus;
  return xjson::enumeration<E>("ApplyPatchCallStatus", {{E::InProgress, "in_progress"}, {E::Completed, "completed"}});
}
// The counterpart for outcomes: "in_progress" is rejected here, though the call's status accepts
// it.
inline auto xjson_description(const ApplyPatchCallOutputStatus*) {
  using E = ApplyPatchCallOutputStatus;
  return xjson::enumeration<E>("ApplyPatchCallOutputStatus", {{E::Completed, "completed"}, {E::Failed, "failed"}});
}
// Wheel is a click of the wheel button, while turning it is a ScrollAction.
inline auto xjson_description(const ClickButton*) {
  using E = ClickButton;
  return xjson::enumeration<E>(
      "ClickButton",
      {{E::Left, "left"}, {E::Right, "right"}, {E::Wheel, "wheel"}, {E::Back, "back"}, {E::Forward, "forward"}});
}
// The JSON string drops the underscore, and shown_as puts it back for display, so _1024x1536 is
// written "1024x1536" but shown as "_1024x1536". Auto needs no entry of its own there.
inline auto xjson_description(const ImageSize*) {
  using E = ImageSize;
  return xjson::enumeration<E>("ImageSize", {{E::_1024x1024, "1024x1024"},
                                             {E::_1024x1536, "1024x1536"},
                                             {E::_1536x1024, "1536x1024"},
                                             {E::Auto, "auto"}})
      .shown_as({{E::_1024x1024, "_1024x1024"}, {E::_1024x1536, "_1024x1536"}, {E::_1536x1024, "_1536x1024"}});
}
inline auto xjson_description(const ImageModeration*) {
  using E = ImageModeration;
  return xjson::enumeration<E>("ImageModeration", {{E::Auto, "auto"}, {E::Low, "low"}});
}
// Auto comes last here but first in enums such as ImageModeration, so don't take value 0 to mean
// auto throughout.
inline auto xjson_description(const ImageGenerationAction*) {
  using E = ImageGenerationAction;
  return xjson::enumeration<E>("ImageGenerationAction",
                               {{E::Generate, "generate"}, {E::Edit, "edit"}, {E::Auto, "auto"}});
}
// "ubuntu" and "linux" are separate values; a check for Linux alone misses Ubuntu.
inline auto xjson_description(const ComputerEnvironment*) {
  using E = ComputerEnvironment;
  return xjson::enumeration<E>(
      "ComputerEnvironment",
      {{E::Windows, "windows"}, {E::Mac, "mac"}, {E::Linux, "linux"}, {E::Ubuntu, "ubuntu"}, {E::Browser, "browser"}});
}
// The pairs follow the enum's own order, low, high, medium, which is also the order in which a
// read error lists the accepted values.
inline auto xjson_description(const SearchContextSize*) {
  using E = SearchContextSize;
  return xjson::enumeration<E>("SearchContextSize", {{E::Low, "low"}, {E::High, "high"}, {E::Medium, "medium"}});
}
inline auto xjson_description(const UserLocationType*) {
  using E = UserLocationType;
  return xjson::enumeration<E>("UserLocationType", {{E::Approximate, "approximate"}});
}
// The strings are short forms, so SixteenGb is written "16g", and a text such as "16gb" is
// rejected. All four values have a display name, because "16g" can't be derived from the
// enumerator's name by changing case.
inline auto xjson_description(const ContainerMemoryLimit*) {
  using E = ContainerMemoryLimit;
  return xjson::enumeration<E>("ContainerMemoryLimit",
                               {{E::OneGb, "1g"}, {E::FourGb, "4g"}, {E::SixteenGb, "16g"}, {E::SixtyFourGb, "64g"}})
      .shown_as(
          {{E::OneGb, "OneGb"}, {E::FourGb, "FourGb"}, {E::SixteenGb, "SixteenGb"}, {E::SixtyFourGb, "SixtyFourGb"}});
}
// Names the notation of a grammar: the string says how to interpret the text and doesn't check
// that the text is valid in it.
inline auto xjson_description(const GrammarSyntax*) {
  using E = GrammarSyntax;
  return xjson::enumeration<E>("GrammarSyntax", {{E::Lark, "lark"}, {E::Regex, "regex"}});
}

}  // namespace ai::provider::open_ai::responses_api
