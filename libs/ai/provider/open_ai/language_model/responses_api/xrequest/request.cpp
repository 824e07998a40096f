/*
 * Turns a tool choice into JSON and back, writes the entries of an input list, and renders a whole
 * request as a body, as loggable text or as diagnostic text. The request functions hand the record
 * to xjson, which comes back to the description classes here for the values whose JSON shape is
 * irregular. Reading and writing a tool choice share the name tables below, whose positions double
 * as enum values. A failed read reports through the decode context and returns that result at
 * once, so the output is assigned only on success.
 */
#include "ai/provider/open_ai/language_model/responses_api/xrequest/request.h"

#include <array>
#include <map>

#include "ai/provider/open_ai/catalogue.h"

namespace ai::provider::open_ai::responses_api::xrequest {
namespace {

// Position is meaning: decode casts the index found here to ToolChoiceMode and write indexes with
// the enum value, so "auto" at 1 must match Auto = 1. Reordering either side alone would silently
// swap modes.
constexpr std::array<std::string_view, 3> kModes = {"none", "auto", "required"};
// Kept in the order of BuiltInToolType for the same two-way cast; "shell" at index 7 is Shell. A
// new kind needs an entry here, in the enum at the same position, and in kChoiceTypes for the
// error text.
constexpr std::array<std::string_view, 8> kBuiltIns = {"file_search",
                                                       "web_search_preview",
                                                       "web_search_preview_2025_03_11",
                                                       "computer_use_preview",
                                                       "code_interpreter",
                                                       "image_generation",
                                                       "apply_patch",
                                                       "shell"};
// The tags an object tool choice accepts, in the order the unknown-variant error lists them.
const std::vector<std::string> kChoiceTypes = {"file_search",
                                               "web_search_preview",
                                               "web_search_preview_2025_03_11",
                                               "computer_use_preview",
                                               "code_interpreter",
                                               "image_generation",
                                               "function",
                                               "mcp",
                                               "custom",
                                               "apply_patch",
                                               "shell",
                                               "allowed_tools"};

// Linear search by exact, case-sensitive comparison; the position it returns is what the callers
// cast to an enum.
template <std::size_t N>
std::optional<std::size_t> index_of(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return i;
  return std::nullopt;
}

// The string member `key` of the collected object, or none when it is absent or not a string.
std::optional<std::string_view> string_member(const std::map<std::string_view, xjson::Value>& members,
                                              std::string_view key) {
  auto found = members.find(key);
  if (found == members.end() || found->second.kind() != xjson::Kind::String) return std::nullopt;
  return found->second.string();
}

// Hands back the result of `fail`, so a caller can report and leave in one return statement.
// Because string_member gives none for a wrong kind too, {"type":5} is also reported as a missing
// `type`.
bool missing(xjson::Value at, std::string_view key, xjson::DecodeContext& cx) {
  return cx.fail(at, fmt::format("missing field `{}`", key));
}

}  // namespace

std::string_view OpenAIModel::id() const { return language_model_id(index); }

// The narrowing to eight bits holds while catalogue positions stay below 256; the highest of the
// 65 is 64.
std::optional<OpenAIModel> OpenAIModel::parse(std::string_view id) {
  auto index = parse_language_model_id(id);
  if (!index) return std::nullopt;
  return OpenAIModel{static_cast<std::uint8_t>(*index)};
}

void OpenAIModelDescription::debug(const OpenAIModel& value, std::string& out) const {
  xjson::append_debug_quoted(out, value.id());
}

// A string is looked up as a mode; an object is first collected into a map, since "type" may come
// after the members it governs, and then dispatched on that tag. Members that the chosen tag
// doesn't use are ignored.
bool ToolChoiceDescription::decode(xjson::Value value, ToolChoice& out, xjson::DecodeContext& cx) const {
  if (value.kind() == xjson::Kind::String) {
    auto mode = index_of(kModes, value.string());
    if (!mode)
      return cx.fail(value, fmt::format("unknown variant `{}`, expected {}", value.string(),
                                        xjson::expected_list({"none", "auto", "required"})));
    out = static_cast<ToolChoiceMode>(*mode);
    return true;
  }
  if (value.kind() != xjson::Kind::Object) return cx.fail(value, xjson::invalid_type(value, "string or struct"));
  std::map<std::string_view, xjson::Value> members;
  // With a repeated key the last value wins; no duplicate error is raised here.
  for (xjson::Value member : value.children()) members.insert_or_assign(member.key(), member);
  auto type = string_member(members, "type");
  if (!type) return missing(value, "type", cx);
  // Built-in kinds are complete with their tag alone, so a "name" beside one is dropped.
  if (auto built_in = index_of(kBuiltIns, *type)) {
    out = ToolChoiceBuiltIn{static_cast<BuiltInToolType>(*built_in)};
    return true;
  }
  if (*type == "function" || *type == "custom") {
    auto name = string_member(members, "name");
    if (!name) return missing(value, "name", cx);
    if (*type == "function") {
      out = ToolChoiceFunction{SharedString(*name)};
    } else {
      out = ToolChoiceCustom{SharedString(*name)};
    }
    return true;
  }
  if (*type == "mcp") {
    auto label = string_member(members, "server_label");
    if (!label) return missing(value, "server_label", cx);
    // Optional: an absent name and one that isn't a string both leave the choice naming only the
    // server.
    auto name = string_member(members, "name");
    out = ToolChoiceMcp{SharedString(*label), name ? std::optional(SharedString(*name)) : std::nullopt};
    return true;
  }
  if (*type == "allowed_tools") {
    auto mode = string_member(members, "mode");
    if (!mode) return missing(value, "mode", cx);
    ToolChoiceAllowed allowed;
    allowed.mode = SharedString(*mode);
    auto tools = members.find("tools");
    // Anything but an array, or no "tools" at all, gives an empty list rather than an error. The
    // elements are kept as plain JSON without looking into them.
    if (tools != members.end() && tools->second.kind() == xjson::Kind::Array)
      for (xjson::Value tool : tools->second.children()) allowed.tools.push_back(xjson::to_json_value(tool));
    out = std::move(allowed);
    return true;
  }
  return cx.fail(value, fmt::format("unknown variant `{}`, expected {}", *type, xjson::expected_list(kChoiceTypes)));
}

void ToolChoiceDescription::write(const ToolChoice& value, xjson::Writer& out) const {
  // Opens the object and writes its tag but leaves it open, so that the branches can add members
  // before the shared end_object below.
  auto tagged = [&](std::string_view type) {
    out.begin_object();
    out.key("type");
    out.string(type);
  };
  std::visit(
      [&](const auto& choice) {
        using C = std::decay_t<decltype(choice)>;
        // A mode is a bare string, so this branch returns before the shared end_object, which
        // would otherwise close an object never opened.
        if constexpr (std::is_same_v<C, ToolChoiceMode>) {
          out.string(kModes[static_cast<std::size_t>(choice)]);
          return;
        } else if constexpr (std::is_same_v<C, ToolChoiceAllowed>) {
          // Doesn't use `tagged`, because in this shape "type" comes last, after "mode" and
          // "tools".
          out.begin_object();
          out.key("mode");
          out.string(choice.mode);
          out.key("tools");
          xjson::write(choice.tools, out);
          out.key("type");
          out.string(choice.type);
        } else if constexpr (std::is_same_v<C, ToolChoiceBuiltIn>) {
          tagged(kBuiltIns[static_cast<std::size_t>(choice.type)]);
        } else if constexpr (std::is_same_v<C, ToolChoiceMcp>) {
          tagged("mcp");
          out.key("server_label");
          out.string(choice.server_label);
          if (choice.name) {
            out.key("name");
            out.string(*choice.name);
          }
        } else {
          tagged(std::is_same_v<C, ToolChoiceFunction> ? "function" : "custom");
          out.key("name");
          out.string(choice.name);
        }
        out.end_object();
      },
      static_cast<const ToolChoice::variant&>(value));
}

void ToolChoiceDescription::debug(const ToolChoice& value, std::string& out) const {
  // The written form says everything the choice holds.
  xjson::Writer text;
  write(value, text);
  out += text.text();
}

// For a message or a reference the object is opened here and the tag written first; write_members
// then adds the record's fields to that same object. The remaining alternative, InputItem, writes
// its own tag, so it goes through whole.
void InputListItemDescription::write(const InputListItem& value, xjson::Writer& out) const {
  if (const auto* message = std::get_if<InputMessage>(&value)) {
    out.begin_object();
    out.key("type");
    out.string("message");
    xjson::description_of<InputMessage>().write_members(*message, out);
    out.end_object();
  } else if (const auto* reference = std::get_if<ItemReference>(&value)) {
    out.begin_object();
    out.key("type");
    out.string("item_reference");
    xjson::description_of<ItemReference>().write_members(*reference, out);
    out.end_object();
  } else {
    xjson::write(std::get<InputItem>(value), out);
  }
}

// Prints the held alternative through its own codec, adding nothing for the list item around it.
void InputListItemDescription::debug(const InputListItem& value, std::string& out) const {
  std::visit([&](const auto& item) { xjson::Codec<std::decay_t<decltype(item)>>::debug(item, out); },
             static_cast<const InputListItem::variant&>(value));
}

std::string debug_text(const Request& request) { return xjson::debug_text(request); }

std::string write_request_body(const Request& request) {
  xjson::Writer out(128);
  xjson::write(request, out);
  return out.take();
}

// Differs from write_request_body only in the serializer: fields marked as redacted in their
// descriptions are masked, so a new secret field needs that mark to stay out of logs.
std::string loggable_request_body(const Request& request) { return xjson::to_redacted_string(request); }

}  // namespace ai::provider::open_ai::responses_api::xrequest
