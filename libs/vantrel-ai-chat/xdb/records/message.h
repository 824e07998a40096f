// The message record as stored in and read from the `messages` table, plus its in-memory reply
// progress (`async_status`), which is never stored.
#pragma once

#include <cstdint>
#include <optional>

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

struct Message {
  std::int64_t id = 0;
  std::int64_t thread_id = 0;
  Role role = Role::User;
  std::optional<SharedString> provider_message_id;
  std::optional<Content> content;
  std::optional<bool> is_pinned;
  AsyncStatus async_status;
  bool operator==(const Message&) const = default;
};

}  // namespace vantrel_ai_chat::xdb
