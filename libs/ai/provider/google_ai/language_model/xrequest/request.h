// `Request`: the body of a streamed generate-content POST of the Generative Language API, written
// as compact camelCase JSON with its keys in a fixed order and absent values left out; and the
// builder that fills it from a provider-independent request. The records cover the wire format's
// safety settings, tools and tool configuration even where the builder sets none of them.
// Written only; diagnostic texts show the snake_case field names.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai/language_model/request.h"
#include "ai/provider/google_ai/catalogue.h"
#include "ai/provider/google_ai/language_model/content.h"
#include "xjson/xjson.h"

namespace ai::provider::google_ai::language_model::xrequest {

// Holds parts only, with no role, unlike the Content entries of a conversation.
struct SystemInstruction {
  std::vector<Part> parts;
};

// Each enumerator has two spellings in its description below: "TEXT" in the JSON and "Text" in
// diagnostics.
enum class Modality : std::uint8_t { Text, Image };
enum class MediaResolution : std::uint8_t {
  MediaResolutionUnspecified,
  MediaResolutionLow,
  MediaResolutionMedium,
  MediaResolutionHigh
};
// Written in lower case, such as "minimal", unlike the other enumerations here, whose JSON names
// are upper case.
enum class ThinkingLevel : std::uint8_t { Minimal, Low, Medium, High };

// Both values are free text here; nothing in this record checks them.
struct ImageConfig {
  std::optional<SharedString> aspect_ratio;
  std::optional<SharedString> image_size;
};
// The builder fills this by position, with the budget first and the other two unset, so a change
// in the order of the members has to be carried over there.
struct ThinkingConfig {
  std::optional<std::uint32_t> thinking_budget;
  std::optional<bool> include_thoughts;
  std::optional<ThinkingLevel> thinking_level;
};

// Every member is optional so that "not given" stays apart from a real zero: a temperature of 0 is
// written, an unset one is left out. The builder sets the modalities, the sampling and limit
// values and the thinking budget; the other members stay unset there.
struct GenerationConfig {
  std::optional<std::vector<Modality>> response_modalities;
  std::optional<std::uint64_t> candidate_count;
  std::optional<std::vector<SharedString>> stop_sequences;
  std::optional<std::uint64_t> max_output_tokens;
  std::optional<double> temperature;
  std::optional<double> top_p;
  std::optional<std::uint64_t> top_k;
  std::optional<double> frequency_penalty;
  std::optional<double> presence_penalty;
  std::optional<std::int64_t> seed;
  std::optional<SharedString> response_mime_type;
  // Held as a ready JSON value, so its inner keys are data and not members described below.
  std::optional<xjson::JsonValue> response_schema;
  std::optional<bool> audio_timestamp;
  std::optional<MediaResolution> media_resolution;
  std::optional<ImageConfig> image_config;
  std::optional<ThinkingConfig> thinking_config;
};

// The enumerators drop the common prefix of the JSON names, which the description adds back:
// HateSpeech is written as "HARM_CATEGORY_HATE_SPEECH".
enum class HarmCategory : std::uint8_t {
  Unspecified,
  Derogatory,
  Toxicity,
  Violence,
  Sexual,
  Medical,
  Dangerous,
  Harassment,
  HateSpeech,
  SexuallyExplicit,
  DangerousContent,
  CivicIntegrity,
};
// In the JSON only Unspecified carries the type's name as a prefix; BlockNone is plain
// "BLOCK_NONE" and Off is "OFF".
enum class HarmBlockThreshold : std::uint8_t {
  Unspecified,
  BlockLowAndAbove,
  BlockMediumAndAbove,
  BlockOnlyHigh,
  BlockNone,
  Off
};
// Neither member is optional, so a setting left at its defaults still names both its category and
// its threshold, as the unspecified values.
struct SafetySetting {
  HarmCategory category = HarmCategory::Unspecified;
  HarmBlockThreshold threshold = HarmBlockThreshold::Unspecified;
};

// All three members are required by the type; parameters is a ready JSON value, as with the
// response schema.
struct FunctionDeclarationValidated {
  SharedString name;
  SharedString description;
  xjson::JsonValue parameters;
};

using FreeKeys = std::map<std::string, xjson::JsonValue>;
// Written as an object of one member named after the tool: {"googleSearch": {}}.
struct Tool : std::variant<std::map<std::string, std::string>, FreeKeys, FreeKeys, FreeKeys, FreeKeys, FreeKeys,
                           xjson::JsonValue, std::vector<FunctionDeclarationValidated>> {
  using variant::variant;
  // The alternative is chosen by index because five others share the type FreeKeys, so a type
  // alone cannot tell the tools apart. Index 0 belongs to "googleSearch", the first key in the
  // description of Tool, and its empty map gives the empty object.
  static Tool google_search() { return Tool(std::in_place_index<0>); }
};

// Any and None are modes of their own; the absence of a choice is expressed by leaving out the
// whole ToolConfig.
enum class FunctionCallingMode : std::uint8_t { Auto, Any, None, Validated };
// The mode has a value from the start, Auto, while the name list can be absent, which is not the
// same as an empty list.
struct FunctionCallingConfig {
  FunctionCallingMode mode = FunctionCallingMode::Auto;
  std::optional<std::vector<SharedString>> allowed_function_names;
};
// The default of 0, 0 is itself a real point, so "no position" has to be expressed by the optional
// in RetrievalConfig.
struct LatLng {
  double latitude = 0;
  double longitude = 0;
};
struct RetrievalConfig {
  std::optional<LatLng> lat_lng;
};
// The calling config is not optional: a ToolConfig that is present always brings a mode, "AUTO"
// unless changed.
struct ToolConfig {
  FunctionCallingConfig function_calling_config;
  std::optional<RetrievalConfig> retrieval_config;
};

// The builder fills the model, contents, generation config and tools for every request and the
// system instruction for some; the remaining members stay unset. A member added here reaches the
// JSON only once it is also listed in the description of Request at the end of the file.
struct Request {
  SharedString model;
  std::vector<Content> contents;
  std::optional<SystemInstruction> system_instruction;
  std::optional<GenerationConfig> generation_config;
  std::optional<std::vector<SafetySetting>> safety_settings;
  std::optional<std::vector<Tool>> tools;
  std::optional<ToolConfig> tool_config;
  std::optional<SharedString> cached_content;
  std::optional<std::map<std::string, std::string>> labels;
};

// The record for a conversation: every message in order (an empty one too), the system prompt as
// a system instruction (for Gemma models as the opening text of the first user turn), the
// model's output modalities, the sampling values unchanged, a thinking budget of 5000, 10000 or
// 20000 tokens by the reasoning effort for the models that think, and the search tool when web
// search is on. Cannot fail.
Request build_google_ai_request(const ai::language_model::LanguageModelRequest& request, const GoogleAIModel& model);

// The request as compact JSON, in a buffer that starts with room for 128 bytes.
std::string write_request_body(const Request& request);
// Uses the same descriptions as the JSON, but with the field names as listed and the shown_as
// names where an enumeration has them.
std::string debug_text(const Request& request);

// The unnamed pointer is only a tag that lets overload resolution pick the description by type; it
// is never read, so no object is needed. The same holds for all the overloads below. "parts" is
// one word, so no camel_case() is needed here.
inline auto xjson_description(const SystemInstruction*) {
  return xjson::record<SystemInstruction>("SystemInstruction", xjson::field("parts", &SystemInstruction::parts));
}
// The first table holds the JSON names, shown_as the names for diagnostics. A new enumerator needs
// an entry in both.
inline auto xjson_description(const Modality*) {
  return xjson::enumeration<Modality>("Modality", {{Modality::Text, "TEXT"}, {Modality::Image, "IMAGE"}})
      .shown_as({{Modality::Text, "Text"}, {Modality::Image, "Image"}});
}
// The enumerators repeat the type's name, so the diagnostic names do too: MediaResolutionLow is
// "MEDIA_RESOLUTION_LOW" in the JSON.
inline auto xjson_description(const MediaResolution*) {
  using E = MediaResolution;
  return xjson::enumeration<E>("MediaResolution", {{E::MediaResolutionUnspecified, "MEDIA_RESOLUTION_UNSPECIFIED"},
                                                   {E::MediaResolutionLow, "MEDIA_RESOLUTION_LOW"},
                                                   {E::MediaResolutionMedium, "MEDIA_RESOLUTION_MEDIUM"},
                                                   {E::MediaResolutionHigh, "MEDIA_RESOLUTION_HIGH"}})
      .shown_as({{E::MediaResolutionUnspecified, "MediaResolutionUnspecified"},
                 {E::MediaResolutionLow, "MediaResolutionLow"},
                 {E::MediaResolutionMedium, "MediaResolutionMedium"},
                 {E::MediaResolutionHigh, "MediaResolutionHigh"}});
}
// Has no shown_as table, so only one set of names is given for this type.
inline auto xjson_description(const ThinkingLevel*) {
  using E = ThinkingLevel;
  return xjson::enumeration<E>("ThinkingLevel",
                               {{E::Minimal, "minimal"}, {E::Low, "low"}, {E::Medium, "medium"}, {E::High, "high"}});
}
// camel_case() turns the listed names into the JSON keys, here "aspectRatio" and "imageSize".
inline auto xjson_description(const ImageConfig*) {
  using R = ImageConfig;
  return xjson::record<R>("ImageConfig", xjson::field("aspect_ratio", &R::aspect_ratio),
                          xjson::field("image_size", &R::image_size))
      .camel_case();
}
// The names are listed in snake_case and become "thinkingBudget", "includeThoughts" and
// "thinkingLevel" in the JSON.
inline auto xjson_description(const ThinkingConfig*) {
  using R = ThinkingConfig;
  return xjson::record<R>("ThinkingConfig", xjson::field("thinking_budget", &R::thinking_budget),
                          xjson::field("include_thoughts", &R::include_thoughts),
                          xjson::field("thinking_level", &R::thinking_level))
      .camel_case();
}
// The order of this list, and not that of the struct, is what fixes the order of the keys,
// although the two agree now. A one-word name such as "temperature" is the same in both spellings;
// "top_p" becomes "topP".
inline auto xjson_description(const GenerationConfig*) {
  using R = GenerationConfig;
  return xjson::record<R>(
             "GenerationConfig", xjson::field("response_modalities", &R::response_modalities),
             xjson::field("candidate_count", &R::candidate_count), xjson::field("stop_sequences", &R::stop_sequences),
             xjson::field("max_output_tokens", &R::max_output_tokens), xjson::field("temperature", &R::temperature),
             xjson::field("top_p", &R::top_p), xjson::field("top_k", &R::top_k),
             xjson::field("frequency_penalty", &R::frequency_penalty),
             xjson::field("presence_penalty", &R::presence_penalty), xjson::field("seed", &R::seed),
             xjson::field("response_mime_type", &R::response_mime_type),
             xjson::field("response_schema", &R::response_schema), xjson::field("audio_timestamp", &R::audio_timestamp),
             xjson::field("media_resolution", &R::media_resolution), xjson::field("image_config", &R::image_config),
             xjson::field("thinking_config", &R::thinking_config))
      .camel_case();
}
// The names are spelled out one by one, so a misspelt one would compile and only show in the body
// that is sent.
inline auto xjson_description(const HarmCategory*) {
  using E = HarmCategory;
  return xjson::enumeration<E>("HarmCategory", {{E::Unspecified, "HARM_CATEGORY_UNSPECIFIED"},
                                                {E::Derogatory, "HARM_CATEGORY_DEROGATORY"},
                                                {E::Toxicity, "HARM_CATEGORY_TOXICITY"},
                                                {E::Violence, "HARM_CATEGORY_VIOLENCE"},
                                                {E::Sexual, "HARM_CATEGORY_SEXUAL"},
                                                {E::Medical, "HARM_CATEGORY_MEDICAL"},
                                                {E::Dangerous, "HARM_CATEGORY_DANGEROUS"},
                                                {E::Harassment, "HARM_CATEGORY_HARASSMENT"},
                                                {E::HateSpeech, "HARM_CATEGORY_HATE_SPEECH"},
                                                {E::SexuallyExplicit, "HARM_CATEGORY_SEXUALLY_EXPLICIT"},
                                                {E::DangerousContent, "HARM_CATEGORY_DANGEROUS_CONTENT"},
                                                {E::CivicIntegrity, "HARM_CATEGORY_CIVIC_INTEGRITY"}});
}
// The prefix differs between the entries, so the names cannot be derived from the enumerators by
// one rule.
inline auto xjson_description(const HarmBlockThreshold*) {
  using E = HarmBlockThreshold;
  return xjson::enumeration<E>("HarmBlockThreshold", {{E::Unspecified, "HARM_BLOCK_THRESHOLD_UNSPECIFIED"},
                                                      {E::BlockLowAndAbove, "BLOCK_LOW_AND_ABOVE"},
                                                      {E::BlockMediumAndAbove, "BLOCK_MEDIUM_AND_ABOVE"},
                                                      {E::BlockOnlyHigh, "BLOCK_ONLY_HIGH"},
                                                      {E::BlockNone, "BLOCK_NONE"},
                                                      {E::Off, "OFF"}});
}
// Both keys are single words, so the record is the same with or without camel_case().
inline auto xjson_description(const SafetySetting*) {
  using R = SafetySetting;
  return xjson::record<R>("SafetySetting", xjson::field("category", &R::category),
                          xjson::field("threshold", &R::threshold));
}
inline auto xjson_description(const FunctionDeclarationValidated*) {
  using R = FunctionDeclarationValidated;
  return xjson::record<R>("FunctionDeclarationValidated", xjson::field("name", &R::name),
                          xjson::field("description", &R::description), xjson::field("parameters", &R::parameters));
}
// The keys are matched to the alternatives of Tool by position: entry 0 is the string map, entries
// 1 to 5 the FreeKeys tools, entry 6 ("retrieval") the JSON value and entry 7 the function
// declarations. Swapping two of the entries 1 to 5 would still compile, as their types are equal,
// but would send one tool under the name of another.
inline auto xjson_description(const Tool*) {
  return xjson::keyed_union<Tool>("Tool", {{"googleSearch", "GoogleSearch"},
                                           {"enterpriseWebSearch", "EnterpriseWebSearch"},
                                           {"urlContext", "UrlContext"},
                                           {"codeExecution", "CodeExecution"},
                                           {"fileSearch", "FileSearch"},
                                           {"googleMaps", "GoogleMaps"},
                                           {"retrieval", "Retrieval"},
                                           {"functionDeclarations", "FunctionDeclarations"}});
}
inline auto xjson_description(const FunctionCallingMode*) {
  using E = FunctionCallingMode;
  return xjson::enumeration<E>("FunctionCallingMode",
                               {{E::Auto, "AUTO"}, {E::Any, "ANY"}, {E::None, "NONE"}, {E::Validated, "VALIDATED"}})
      .shown_as({{E::Auto, "Auto"}, {E::Any, "Any"}, {E::None, "None"}, {E::Validated, "Validated"}});
}
// The key of the second field becomes "allowedFunctionNames"; the names inside the list are data
// and stay as they are.
inline auto xjson_description(const FunctionCallingConfig*) {
  using R = FunctionCallingConfig;
  return xjson::record<R>("FunctionCallingConfig", xjson::field("mode", &R::mode),
                          xjson::field("allowed_function_names", &R::allowed_function_names))
      .camel_case();
}
inline auto xjson_description(const LatLng*) {
  return xjson::record<LatLng>("LatLng", xjson::field("latitude", &LatLng::latitude),
                               xjson::field("longitude", &LatLng::longitude));
}
// The key becomes "latLng"; the two numbers inside come from the description of LatLng.
inline auto xjson_description(const RetrievalConfig*) {
  return xjson::record<RetrievalConfig>("RetrievalConfig", xjson::field("lat_lng", &RetrievalConfig::lat_lng))
      .camel_case();
}
// Writes "functionCallingConfig" for any ToolConfig, and "retrievalConfig" only when it is set.
inline auto xjson_description(const ToolConfig*) {
  using R = ToolConfig;
  return xjson::record<R>("ToolConfig", xjson::field("function_calling_config", &R::function_calling_config),
                          xjson::field("retrieval_config", &R::retrieval_config))
      .camel_case();
}
// Top level of the body, with keys such as "systemInstruction" and "generationConfig".
// camel_case() concerns the field names of this record; the keys of the labels map are the
// caller's data. The nested records each rely on their own description, so each has to ask for
// camel_case() itself.
inline auto xjson_description(const Request*) {
  using R = Request;
  return xjson::record<R>("Request", xjson::field("model", &R::model), xjson::field("contents", &R::contents),
                          xjson::field("system_instruction", &R::system_instruction),
                          xjson::field("generation_config", &R::generation_config),
                          xjson::field("safety_settings", &R::safety_settings), xjson::field("tools", &R::tools),
                          xjson::field("tool_config", &R::tool_config),
                          xjson::field("cached_content", &R::cached_content), xjson::field("labels", &R::labels))
      .camel_case();
}

}  // namespace ai::provider::google_ai::language_model::xrequest
