// The message record as stored in and read from the `messages` table, plus its in-memory reply
// progress (`async_status`), which is never stored. A reply's mark is stored: how its generation
// ended when it did not finish, so that a failed, stopped or cut reply never passes for a whole one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vantrel-ai-chat/xdb/content/content.h"

namespace vantrel_ai_chat::xdb {

enum class Role { User, Assistant };

// "User" or "Assistant", the stored role text.
std::string_view role_text(Role role);

struct AsyncStatus {
  enum class Kind { Ready, Awaiting, Succeeded, Errored };
  Kind kind = Kind::Ready;
  SharedString error;  // only for Errored
  bool operator==(const AsyncStatus&) const = default;
};

// The state of a reply's generation that outlives the program. None: the reply finished (as are the
// rows of builds that did not store it). `Generating` while a generation writes the reply; a row
// still holding it at the next start was cut by the program's end and becomes `Interrupted`.
struct ReplyMark {
  enum class Kind { Generating, Error, Stopped, Interrupted };
  Kind kind = Kind::Generating;
  SharedString error;  // only for Error: the error's text
  bool operator==(const ReplyMark&) const = default;

  static ReplyMark generating() { return {Kind::Generating, {}}; }
  static ReplyMark failed(std::string_view error) { return {Kind::Error, SharedString(error)}; }
  static ReplyMark stopped() { return {Kind::Stopped, {}}; }
  static ReplyMark interrupted() { return {Kind::Interrupted, {}}; }
};

// The line shown under a reply that did not finish: the error's text, "Stopped" or "The reply was
// interrupted"; none for a reply being generated.
std::optional<std::string_view> reply_mark_line(const ReplyMark& mark);
// The stored text of the "reply_mark" column: "Generating", "Stopped", "Interrupted", or "Error: "
// followed by the error's text.
std::string reply_mark_value(const ReplyMark& mark);
// The mark of a stored text; a text of no known form is an error's.
ReplyMark parse_reply_mark(std::string_view value);

struct Message {
  std::int64_t id = 0;
  std::int64_t thread_id = 0;
  Role role = Role::User;
  std::optional<SharedString> provider_message_id;
  std::optional<Content> content;
  std::optional<bool> is_pinned;
  AsyncStatus async_status;
  std::optional<ReplyMark> reply_mark;
  bool operator==(const Message&) const = default;
};

}  // namespace vantrel_ai_chat::xdb
