// The shell tools' output items: a shell call (commands with optional limits, in the local
// environment or a referenced container), its output (stdout, stderr and how each run ended),
// and a local shell call (one command line with its environment, user, directory and time limit).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// The limits are optional so that a limit that was not given stays distinct from one of 0. A
// member added to a struct here also needs a field in its xjson_description below, which is where
// the JSON members are listed.
struct ShellAction {
  std::vector<SharedString> commands;
  std::optional<std::uint64_t> max_output_length;
  std::optional<std::uint64_t> timeout_ms;
  bool operator==(const ShellAction&) const = default;
};

// Has no members because the choice itself is the whole information: any two values compare equal,
// and the tag "local" says the rest.
struct LocalEnvironment {
  bool operator==(const LocalEnvironment&) const = default;
};
struct ContainerReference {
  SharedString container_id;
  bool operator==(const ContainerReference&) const = default;
};
// "local", "container_reference".
struct ShellEnvironment : std::variant<LocalEnvironment, ContainerReference> {
  using variant::variant;
};

struct ShellCall {
  SharedString id;
  ShellAction action;
  SharedString call_id;
  // The initializer gives a call built in code a defined status; without it the enum would be
  // indeterminate.
  ItemStatus status = ItemStatus::Completed;
  // An empty optional means no environment was given, which is not the same as a LocalEnvironment.
  std::optional<ShellEnvironment> environment;
  bool operator==(const ShellCall&) const = default;
};

struct TimeoutOutcome {
  bool operator==(const TimeoutOutcome&) const = default;
};
// The code is signed and 64 bits wide, so negative exit codes are held as they are.
struct ExitOutcome {
  std::int64_t exit_code = 0;
  bool operator==(const ExitOutcome&) const = default;
};
// "timeout", "exit".
struct ShellOutcome : std::variant<TimeoutOutcome, ExitOutcome> {
  using variant::variant;
};

// The members carry the suffix "_text" because the C standard header stdio.h defines stderr and
// stdout as macros, which would clash with members of those names. The JSON names stay "stderr"
// and "stdout".
struct ShellCallOutputContent {
  ShellOutcome outcome;
  SharedString stderr_text;
  SharedString stdout_text;
  bool operator==(const ShellCallOutputContent&) const = default;
};

struct ShellCallOutput {
  SharedString id;
  SharedString call_id;
  ItemStatus status = ItemStatus::Completed;
  std::optional<std::uint64_t> max_output_length;
  // Equality compares the entries in order, so the same runs in another order are a different
  // output.
  std::vector<ShellCallOutputContent> output;
  bool operator==(const ShellCallOutput&) const = default;
};

struct LocalShellAction {
  // The elements together form one command line, unlike ShellAction::commands, which lists
  // separate commands.
  std::vector<SharedString> command;
  // An absent environment and an empty one are distinct. The map keeps its names sorted, so the
  // order in which they were received is lost.
  std::optional<std::map<SharedString, SharedString>> env;
  SharedString action_type;  // "type": an ordinary field here, held as received
  std::optional<std::uint64_t> timeout_ms;
  std::optional<SharedString> user;
  std::optional<SharedString> working_directory;
  bool operator==(const LocalShellAction&) const = default;
};

struct LocalShellCall {
  SharedString id;
  LocalShellAction action;
  SharedString call_id;
  // Optional here, unlike the status of ShellCall, so a call without a status does not pass for a
  // completed one.
  std::optional<ItemStatus> status;
  bool operator==(const LocalShellCall&) const = default;
};

// The pointer only selects the overload for a type; it has no name and is never read. These
// functions stay in the namespace of their types so that argument-dependent lookup finds them, and
// are inline because several source files may include this header.
inline auto xjson_description(const ShellAction*) {
  using R = ShellAction;
  return xjson::record<R>("ShellAction", xjson::field("commands", &R::commands),
                          xjson::field("max_output_length", &R::max_output_length),
                          xjson::field("timeout_ms", &R::timeout_ms));
}
inline auto xjson_description(const LocalEnvironment*) { return xjson::record<LocalEnvironment>("Local"); }
// The name passed to variant_of is the one the union's description uses, so change the two
// together.
inline auto xjson_description(const ContainerReference*) {
  return xjson::record<ContainerReference>("ContainerReference",
                                           xjson::field("container_id", &ContainerReference::container_id))
      .variant_of("ShellEnvironment");
}
// The tags carry no types, so they pair with the variant's alternatives by position: "local" with
// LocalEnvironment, "container_reference" with ContainerReference. Reordering one list without the
// other would decode into the wrong type.
inline auto xjson_description(const ShellEnvironment*) {
  return xjson::tagged_union<ShellEnvironment>("ShellEnvironment", "type", {"local", "container_reference"});
}
inline auto xjson_description(const ShellCall*) {
  using R = ShellCall;
  return xjson::record<R>("ShellCall", xjson::field("id", &R::id), xjson::field("action", &R::action),
                          xjson::field("call_id", &R::call_id), xjson::field("status", &R::status),
                          xjson::field("environment", &R::environment));
}
inline auto xjson_description(const TimeoutOutcome*) { return xjson::record<TimeoutOutcome>("Timeout"); }
inline auto xjson_description(const ExitOutcome*) {
  return xjson::record<ExitOutcome>("Exit", xjson::field("exit_code", &ExitOutcome::exit_code))
      .variant_of("ShellOutcome");
}
// The same pairing by position holds here: {"type":"exit","exit_code":2} becomes an ExitOutcome
// with exit_code 2.
inline auto xjson_description(const ShellOutcome*) {
  return xjson::tagged_union<ShellOutcome>("ShellOutcome", "type", {"timeout", "exit"});
}
inline auto xjson_description(const ShellCallOutputContent*) {
  using R = ShellCallOutputContent;
  return xjson::record<R>("ShellCallOutputContent", xjson::field("outcome", &R::outcome),
                          xjson::exact_field("stderr", &R::stderr_text), xjson::exact_field("stdout", &R::stdout_text));
}
inline auto xjson_description(const ShellCallOutput*) {
  using R = ShellCallOutput;
  return xjson::record<R>("ShellCallOutput", xjson::field("id", &R::id), xjson::field("call_id", &R::call_id),
                          xjson::field("status", &R::status), xjson::field("max_output_length", &R::max_output_length),
                          xjson::field("output", &R::output));
}
// No union picks this record by its "type", so the record has to carry that member itself or its
// value would be lost when the call is written back.
inline auto xjson_description(const LocalShellAction*) {
  using R = LocalShellAction;
  return xjson::record<R>("LocalShellAction", xjson::field("command", &R::command), xjson::field("env", &R::env),
                          xjson::field("type", &R::action_type).shown_as("action_type"),
                          xjson::field("timeout_ms", &R::timeout_ms), xjson::field("user", &R::user),
                          xjson::field("working_directory", &R::working_directory));
}
inline auto xjson_description(const LocalShellCall*) {
  using R = LocalShellCall;
  // Only the status is marked null_when_absent: an empty one is written as null, while the
  // optional fields of the other records are described without that mark.
  return xjson::record<R>("LocalShellCall", xjson::field("id", &R::id), xjson::field("action", &R::action),
                          xjson::field("call_id", &R::call_id), xjson::field("status", &R::status).null_when_absent());
}

}  // namespace ai::provider::open_ai::responses_api
