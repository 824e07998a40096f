// Tool definitions of the function tool, the code interpreter, a remote MCP server and the image
// generator. The MCP tool's authorization and headers are credentials supplied by whoever builds
// the tool; diagnostic texts never show them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/network_policy.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api::xrequest {

using vara::SharedString;

// Name, parameters and strict are plain members and so have a value in every Function; only the
// description can be absent.
struct Function {
  SharedString name;
  xjson::JsonValue parameters;  // a JSON schema, any JSON value
  bool strict = false;
  std::optional<SharedString> description;
  bool operator==(const Function&) const = default;
};

// The second form of CodeInterpreterContainer, used when no existing container id is given. The
// three optional members keep "not given" apart from an empty or zero value.
struct CodeInterpreterContainerAuto {
  // Named differently from its JSON key: the description below maps it to "type". It has no
  // default text, so whoever builds the container has to fill it in.
  SharedString container_type;  // "type", any text
  std::optional<std::vector<SharedString>> file_ids;
  std::optional<ContainerMemoryLimit> memory_limit;
  std::optional<NetworkPolicy> network_policy;
  bool operator==(const CodeInterpreterContainerAuto&) const = default;
};
// A container id, or a container to create.
struct CodeInterpreterContainer : std::variant<SharedString, CodeInterpreterContainerAuto> {
  using variant::variant;
};
struct CodeInterpreterTool {
  CodeInterpreterContainer container;
  bool operator==(const CodeInterpreterTool&) const = default;
};

// Used in two places, as the filter form of McpAllowedTools and as both sides of
// McpApprovalFilter, so a new member shows up in each. An unset read_only is a third state beside
// true and false.
struct McpToolFilter {
  std::optional<bool> read_only;
  std::optional<std::vector<SharedString>> tool_names;
  bool operator==(const McpToolFilter&) const = default;
};
// Tool names, or a filter.
struct McpAllowedTools : std::variant<std::vector<SharedString>, McpToolFilter> {
  using variant::variant;
};
// Two independent filters under the keys "always" and "never"; either, both or neither may be set.
struct McpApprovalFilter {
  std::optional<McpToolFilter> always;
  std::optional<McpToolFilter> never;
  bool operator==(const McpApprovalFilter&) const = default;
};
// One mode for every tool (any text), or a filter.
struct McpRequireApproval : std::variant<SharedString, McpApprovalFilter> {
  using variant::variant;
};
// Only server_label is a plain member. The type itself does not tie server_url and connector_id
// together, so it can hold one, both or neither.
struct McpTool {
  SharedString server_label;
  std::optional<McpAllowedTools> allowed_tools;
  // Hidden in diagnostic text by the redacted() mark in the description, but still part of
  // operator==, so two tools that differ only in this value are unequal.
  std::optional<SharedString> authorization;
  std::optional<SharedString> connector_id;
  // A std::map holds one value per exact key and iterates in key order, so the order in which
  // headers were inserted affects neither comparison nor iteration.
  std::optional<std::map<SharedString, SharedString>> headers;
  std::optional<McpRequireApproval> require_approval;
  std::optional<SharedString> server_description;
  std::optional<SharedString> server_url;
  bool operator==(const McpTool&) const = default;
};

// Both members are std::string rather than the SharedString used by the other tools, as is
// ImageGeneration's model.
struct InputImageMask {
  std::optional<std::string> image_url;
  std::optional<std::string> file_id;
  bool operator==(const InputImageMask&) const = default;
};
// Every member is optional, so a default-constructed value states no setting at all.
struct ImageGeneration {
  std::optional<ImageGenerationAction> action;
  std::optional<ImageBackground> background;
  std::optional<InputFidelity> input_fidelity;
  std::optional<InputImageMask> input_image_mask;
  std::optional<std::string> model;
  std::optional<ImageModeration> moderation;
  // Eight bits hold 0 to 255. A larger integer converted to this type wraps modulo 256, so 300
  // would become 44; check the range before assigning. An engaged 0 is not the same as an unset
  // value.
  std::optional<std::uint8_t> output_compression;
  std::optional<ImageOutputFormat> output_format;
  std::optional<std::uint8_t> partial_images;
  std::optional<ImageQuality> quality;
  std::optional<ImageSize> size;
  bool operator==(const ImageGeneration&) const = default;
};

// The description field is marked null_when_absent, so a function without one carries an explicit
// null under that key. The optional fields of the other tools in this header have no such mark.
inline auto xjson_description(const Function*) {
  using R = Function;
  return xjson::record<R>("Function", xjson::field("name", &R::name), xjson::field("parameters", &R::parameters),
                          xjson::field("strict", &R::strict),
                          xjson::field("description", &R::description).null_when_absent())
      .variant_of("Tool");
}
// The member container_type is stored under the JSON key "type", and shown_as gives it back its
// member name for display. Here "type" is an ordinary field holding free text, not a tag supplied
// by a union.
inline auto xjson_description(const CodeInterpreterContainerAuto*) {
  using R = CodeInterpreterContainerAuto;
  return xjson::record<R>("CodeInterpreterContainerAuto",
                          xjson::exact_field("type", &R::container_type).shown_as("container_type"),
                          xjson::field("file_ids", &R::file_ids), xjson::field("memory_limit", &R::memory_limit),
                          xjson::field("network_policy", &R::network_policy));
}
// With no tag, the JSON shape tells the alternatives apart: a plain string is a container id, an
// object is a container to create.
inline auto xjson_description(const CodeInterpreterContainer*) {
  return xjson::untagged_union<CodeInterpreterContainer>("CodeInterpreterContainer");
}
inline auto xjson_description(const CodeInterpreterTool*) {
  return xjson::record<CodeInterpreterTool>("CodeInterpreterTool",
                                            xjson::field("container", &CodeInterpreterTool::container));
}
inline auto xjson_description(const McpToolFilter*) {
  using R = McpToolFilter;
  return xjson::record<R>("McpToolFilter", xjson::field("read_only", &R::read_only),
                          xjson::field("tool_names", &R::tool_names));
}
// An array such as ["search","fetch"] is the list of names, and an object such as
// {"read_only":true} is the filter. A further alternative would need a shape that differs from
// both.
inline auto xjson_description(const McpAllowedTools*) {
  return xjson::untagged_union<McpAllowedTools>("McpAllowedTools");
}
inline auto xjson_description(const McpApprovalFilter*) {
  using R = McpApprovalFilter;
  return xjson::record<R>("McpApprovalFilter", xjson::field("always", &R::always), xjson::field("never", &R::never));
}
// A string is the single mode, an object is the pair of filters.
inline auto xjson_description(const McpRequireApproval*) {
  return xjson::untagged_union<McpRequireApproval>("McpRequireApproval");
}
// The redacted() marks on authorization and headers are what keep those values out of diagnostic
// text. A new member that carries a credential needs the same mark, since the other fields are
// described without it.
inline auto xjson_description(const McpTool*) {
  using R = McpTool;
  return xjson::record<R>(
      "McpTool", xjson::field("server_label", &R::server_label), xjson::field("allowed_tools", &R::allowed_tools),
      xjson::field("authorization", &R::authorization).redacted(), xjson::field("connector_id", &R::connector_id),
      xjson::field("headers", &R::headers).redacted(), xjson::field("require_approval", &R::require_approval),
      xjson::field("server_description", &R::server_description), xjson::field("server_url", &R::server_url));
}
inline auto xjson_description(const InputImageMask*) {
  using R = InputImageMask;
  return xjson::record<R>("InputImageMask", xjson::field("image_url", &R::image_url),
                          xjson::field("file_id", &R::file_id));
}
// Each key is spelled exactly like its member. The string is what goes on the wire, so renaming a
// member must leave its key unchanged.
inline auto xjson_description(const ImageGeneration*) {
  using R = ImageGeneration;
  return xjson::record<R>(
      "ImageGeneration", xjson::field("action", &R::action), xjson::field("background", &R::background),
      xjson::field("input_fidelity", &R::input_fidelity), xjson::field("input_image_mask", &R::input_image_mask),
      xjson::field("model", &R::model), xjson::field("moderation", &R::moderation),
      xjson::field("output_compression", &R::output_compression), xjson::field("output_format", &R::output_format),
      xjson::field("partial_images", &R::partial_images), xjson::field("quality", &R::quality),
      xjson::field("size", &R::size));
}

}  // namespace ai::provider::open_ai::responses_api::xrequest
