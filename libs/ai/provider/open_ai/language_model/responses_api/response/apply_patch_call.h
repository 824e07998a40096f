// The apply-patch tool's output items: the model's call asking for one file operation (create,
// update or delete a file, with the diff as text) and the outcome of carrying it out.
#pragma once

#include <optional>
#include <variant>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// Has the same two fields as UpdateFile, so the kind of operation lives only in the type. Inside a
// PatchOperation, a create and an update with equal path and diff still compare unequal, because
// std::variant compares which alternative is held before it compares contents.
struct CreateFile {
  SharedString path;
  SharedString diff;
  bool operator==(const CreateFile&) const = default;
};
// A deletion needs no diff, so the path is its only field.
struct DeleteFile {
  SharedString path;
  bool operator==(const DeleteFile&) const = default;
};
struct UpdateFile {
  SharedString path;
  SharedString diff;
  bool operator==(const UpdateFile&) const = default;
};
// "create_file", "delete_file", "update_file".
struct PatchOperation : std::variant<CreateFile, DeleteFile, UpdateFile> {
  using variant::variant;
};

// A default-constructed call holds a CreateFile with empty strings, since std::variant starts on
// its first alternative; set operation before using the call.
struct ApplyPatchCall {
  // The item's own id may be absent, while call_id is a plain string and always holds a value, if
  // only an empty one.
  std::optional<SharedString> id;
  SharedString call_id;
  PatchOperation operation;
  // The explicit initializer matters: InProgress is the enumerator with value 0, so a
  // value-initialized status would otherwise read as still running.
  ApplyPatchCallStatus status = ApplyPatchCallStatus::Completed;
  bool operator==(const ApplyPatchCall&) const = default;
};

// Carries a call_id like ApplyPatchCall but repeats neither the path nor the diff, so the
// operation has to be looked up from the call.
struct ApplyPatchCallOutput {
  std::optional<SharedString> id;
  SharedString call_id;
  // Uses a different enum from the call's status: an outcome is either completed or failed, with
  // no in-progress value.
  ApplyPatchCallOutputStatus status = ApplyPatchCallOutputStatus::Completed;
  std::optional<SharedString> output;
  bool operator==(const ApplyPatchCallOutput&) const = default;
};

// The unnamed pointer is never read; its type alone selects the overload for CreateFile.
inline auto xjson_description(const CreateFile*) {
  return xjson::record<CreateFile>("CreateFile", xjson::field("path", &CreateFile::path),
                                   xjson::field("diff", &CreateFile::diff))
      .variant_of("PatchOperation");
}
inline auto xjson_description(const DeleteFile*) {
  return xjson::record<DeleteFile>("DeleteFile", xjson::field("path", &DeleteFile::path)).variant_of("PatchOperation");
}
inline auto xjson_description(const UpdateFile*) {
  return xjson::record<UpdateFile>("UpdateFile", xjson::field("path", &UpdateFile::path),
                                   xjson::field("diff", &UpdateFile::diff))
      .variant_of("PatchOperation");
}
// The names carry no types, so they pair with the alternatives by position. Keep them in the order
// of PatchOperation's template arguments: swapping two would, for example, label a DeleteFile as
// "update_file".
inline auto xjson_description(const PatchOperation*) {
  return xjson::tagged_union<PatchOperation>("PatchOperation", "type", {"create_file", "delete_file", "update_file"});
}
inline auto xjson_description(const ApplyPatchCall*) {
  using R = ApplyPatchCall;
  return xjson::record<R>("ApplyPatchCall", xjson::field("id", &R::id), xjson::field("call_id", &R::call_id),
                          xjson::field("operation", &R::operation), xjson::field("status", &R::status));
}
inline auto xjson_description(const ApplyPatchCallOutput*) {
  using R = ApplyPatchCallOutput;
  return xjson::record<R>("ApplyPatchCallOutput", xjson::field("id", &R::id), xjson::field("call_id", &R::call_id),
                          xjson::field("status", &R::status), xjson::field("output", &R::output));
}

}  // namespace ai::provider::open_ai::responses_api
