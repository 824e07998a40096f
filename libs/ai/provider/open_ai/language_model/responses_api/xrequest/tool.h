// `Tool`: one tool definition, as a request lists it in "tools" and as a response echoes it.
// Exactly twelve kinds, told apart by "type"; any other kind fails the tool and the whole list.
// Also the custom tool, the shell tool with its execution environment, and the two tools without
// settings (local shell, apply patch). Of all of them the request builder only ever makes an
// image generation and a web search tool without options (`image_generation_tool`,
// `web_search_tool`).
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/hosted_tools.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/network_policy.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/search_tools.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api::xrequest {

using vara::SharedString;

// Carries no data; the tag alone says it all. Extra members are dropped, so
// {"type":"text","extra":1} is written back as {"type":"text"}.
struct TextFormatInput {
  bool operator==(const TextFormatInput&) const = default;
};
// Both members are required in JSON, and the Lark default applies only in code. The definition is
// plain text to this type: nothing here checks it against the chosen syntax.
struct GrammarFormatInput {
  GrammarSyntax syntax = GrammarSyntax::Lark;
  SharedString definition;
  bool operator==(const GrammarFormatInput&) const = default;
};
// "text", "grammar".
struct CustomToolInputFormat : std::variant<TextFormatInput, GrammarFormatInput> {
  using variant::variant;
};
// Only the name is required. An empty description or format is omitted from the output, not
// written as null.
struct Custom {
  SharedString name;
  std::optional<SharedString> description;
  std::optional<CustomToolInputFormat> format;
  bool operator==(const Custom&) const = default;
};

struct ShellContainerAuto {
  // An empty list is kept and written as [], while a missing one stays missing.
  std::optional<std::vector<SharedString>> file_ids;
  // Reading takes the limit as "16g" or as the one-member object {"16g":{}}; writing gives the
  // plain string in both cases.
  std::optional<ContainerMemoryLimit> memory_limit;
  std::optional<NetworkPolicy> network_policy;
  bool operator==(const ShellContainerAuto&) const = default;
};
// Without "container_id" the reading fails, so a reference never comes from JSON lacking one.
struct ShellContainerReference {
  SharedString container_id;
  bool operator==(const ShellContainerReference&) const = default;
};
// Has no settings: a "container_id" sent along with "local" is ignored and not written back.
struct ShellLocal {
  bool operator==(const ShellLocal&) const = default;
};
// "container_auto", "container_reference", "local".
struct ShellToolEnvironment : std::variant<ShellContainerAuto, ShellContainerReference, ShellLocal> {
  using variant::variant;
};
struct ShellTool {
  // A missing environment and an explicit null both read as empty, and both are written as
  // {"type":"shell"}.
  std::optional<ShellToolEnvironment> environment;
  bool operator==(const ShellTool&) const = default;
};

// A tool kind of its own, not a ShellTool running in ShellLocal: this one is
// {"type":"local_shell"}, the other {"type":"shell","environment":{"type":"local"}}.
struct LocalShell {
  bool operator==(const LocalShell&) const = default;
};
// Two of these are always equal, since there is nothing to compare; within a Tool, the held
// alternative sets it apart from LocalShell.
struct ApplyPatch {
  bool operator==(const ApplyPatch&) const = default;
};

// "function", "file_search", "computer_use_preview", "web_search_preview", "web_search",
// "image_generation", "mcp", "code_interpreter", "custom", "local_shell", "shell", "apply_patch".
struct Tool : std::variant<Function, FileSearch, ComputerUse, WebSearch, WebSearchNonPreview, ImageGeneration, McpTool,
                           CodeInterpreterTool, Custom, LocalShell, ShellTool, ApplyPatch> {
  using variant::variant;
};

// {"type":"image_generation"}
inline Tool image_generation_tool() { return Tool{ImageGeneration{}}; }
// {"type":"web_search_preview"}
inline Tool web_search_tool() { return Tool{WebSearch{}}; }

inline auto xjson_description(const TextFormatInput*) { return xjson::record<TextFormatInput>("Text"); }
inline auto xjson_description(const GrammarFormatInput*) {
  using R = GrammarFormatInput;
  // The record name and the union given to variant_of are what diagnostics use to name the type.
  // They do not appear in the JSON, where the tag is "grammar".
  return xjson::record<R>("Grammar", xjson::field("syntax", &R::syntax), xjson::field("definition", &R::definition))
      .variant_of("CustomToolInputFormat");
}
inline auto xjson_description(const CustomToolInputFormat*) {
  // Tags pair with the variant's alternatives by position: "text" is the first, "grammar" the
  // second. Reordering one list without the other would attach the wrong tag.
  return xjson::tagged_union<CustomToolInputFormat>("CustomToolInputFormat", "type", {"text", "grammar"});
}
inline auto xjson_description(const Custom*) {
  using R = Custom;
  // A tool may also be read from an array of the tag followed by the fields in this order. All
  // three places count, even for optional fields: ["custom","t",null] fails with "invalid length
  // 2, expected struct variant Tool::Custom with 3 elements".
  return xjson::record<R>("Custom", xjson::field("name", &R::name), xjson::field("description", &R::description),
                          xjson::field("format", &R::format))
      .variant_of("Tool");
}
inline auto xjson_description(const ShellContainerAuto*) {
  using R = ShellContainerAuto;
  return xjson::record<R>("ContainerAuto", xjson::field("file_ids", &R::file_ids),
                          xjson::field("memory_limit", &R::memory_limit),
                          xjson::field("network_policy", &R::network_policy))
      .variant_of("ShellToolEnvironment");
}
inline auto xjson_description(const ShellContainerReference*) {
  return xjson::record<ShellContainerReference>("ContainerReference",
                                                xjson::field("container_id", &ShellContainerReference::container_id))
      .variant_of("ShellToolEnvironment");
}
inline auto xjson_description(const ShellLocal*) { return xjson::record<ShellLocal>("Local"); }
inline auto xjson_description(const ShellToolEnvironment*) {
  // Same positional pairing as above. Because a tag selects the alternative, an error inside it
  // stays precise, for instance "missing field `container_id`".
  return xjson::tagged_union<ShellToolEnvironment>("ShellToolEnvironment", "type",
                                                   {"container_auto", "container_reference", "local"});
}
inline auto xjson_description(const ShellTool*) {
  // Not marked as a variant of Tool, so errors call it "struct ShellTool", as ["shell"] shows with
  // its "invalid length 0".
  return xjson::record<ShellTool>("ShellTool", xjson::field("environment", &ShellTool::environment));
}
inline auto xjson_description(const LocalShell*) { return xjson::record<LocalShell>("LocalShell"); }
inline auto xjson_description(const ApplyPatch*) { return xjson::record<ApplyPatch>("ApplyPatch"); }
inline auto xjson_description(const Tool*) {
  // Both lists run parallel to the alternatives of Tool: "shell" and "Shell" stand at index 10,
  // where the variant has ShellTool. A new kind has to be inserted at the same index in all three.
  // Note the web search pair: "web_search_preview" belongs to WebSearch, "web_search" to
  // WebSearchNonPreview. The tag order also shows in the text of the unknown variant error, which
  // the tests compare literally.
  return xjson::tagged_union<Tool>(
             "Tool", "type",
             {"function", "file_search", "computer_use_preview", "web_search_preview", "web_search", "image_generation",
              "mcp", "code_interpreter", "custom", "local_shell", "shell", "apply_patch"})
      .wrapping({"", "FileSearch", "ComputerUse", "WebSearch", "WebSearchNonPreview", "ImageGeneration", "Mcp",
                 "CodeInterpreter", "", "", "Shell", ""});
}

}  // namespace ai::provider::open_ai::responses_api::xrequest
