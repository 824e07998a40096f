// The output items of a remote MCP server: its tool listing, a call of one of its tools, and a
// request for the user's approval before a call is made. Statuses are free text; errors,
// schemas and annotations are kept as the JSON the service sent.
#pragma once

#include <optional>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// The id, arguments, name and server label are required, and the other four members may be
// missing. The error and the output are separate optionals and nothing here ties them together, so
// test each one instead of inferring one from the other.
struct McpCall {
  SharedString id;
  SharedString arguments;  // a JSON text, not parsed
  SharedString name;
  SharedString server_label;
  std::optional<SharedString> status;
  std::optional<SharedString> approval_request_id;
  std::optional<xjson::JsonValue> error;
  std::optional<SharedString> output;
  bool operator==(const McpCall&) const = default;
};

struct McpToolDef {
  // Required, yet any JSON value will do: null is kept as a JSON null, while a missing key fails
  // the decode.
  xjson::JsonValue input_schema;
  SharedString name;
  // Here a null is read as absent, so null and a missing key look the same afterwards.
  std::optional<xjson::JsonValue> annotations;
  std::optional<SharedString> description;
  bool operator==(const McpToolDef&) const = default;
};

struct McpListTools {
  SharedString id;
  SharedString server_label;
  // One tool that fails to decode fails the whole listing.
  std::vector<McpToolDef> tools;
  std::optional<xjson::JsonValue> error;
  bool operator==(const McpListTools&) const = default;
};

// Shares its four required members with `McpCall`, but has no status, error or output.
struct McpApprovalRequest {
  SharedString id;
  SharedString arguments;
  SharedString name;
  SharedString server_label;
  std::optional<SharedString> approval_request_id;
  bool operator==(const McpApprovalRequest&) const = default;
};

inline auto xjson_description(const McpCall*) {
  using R = McpCall;
  // Missing fields are reported in this order: an item with just an id and arguments fails on
  // `name`, not on `server_label`.
  return xjson::record<R>("McpCall", xjson::field("id", &R::id), xjson::field("arguments", &R::arguments),
                          xjson::field("name", &R::name), xjson::field("server_label", &R::server_label),
                          xjson::field("status", &R::status),
                          xjson::field("approval_request_id", &R::approval_request_id),
                          xjson::field("error", &R::error), xjson::field("output", &R::output));
}
inline auto xjson_description(const McpToolDef*) {
  using R = McpToolDef;
  // The order also gives array elements their meaning: [{},"u",null,"d"] becomes schema {}, name
  // "u", no annotations, description "d". Swapping two fields would change what such an array
  // decodes to.
  return xjson::record<R>("McpToolDef", xjson::field("input_schema", &R::input_schema), xjson::field("name", &R::name),
                          xjson::field("annotations", &R::annotations), xjson::field("description", &R::description));
}
inline auto xjson_description(const McpListTools*) {
  using R = McpListTools;
  return xjson::record<R>("McpListTools", xjson::field("id", &R::id), xjson::field("server_label", &R::server_label),
                          xjson::field("tools", &R::tools), xjson::field("error", &R::error));
}
inline auto xjson_description(const McpApprovalRequest*) {
  using R = McpApprovalRequest;
  return xjson::record<R>("McpApprovalRequest", xjson::field("id", &R::id), xjson::field("arguments", &R::arguments),
                          xjson::field("name", &R::name), xjson::field("server_label", &R::server_label),
                          xjson::field("approval_request_id", &R::approval_request_id));
}

}  // namespace ai::provider::open_ai::responses_api
