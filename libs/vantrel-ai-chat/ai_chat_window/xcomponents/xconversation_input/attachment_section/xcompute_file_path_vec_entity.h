// What becomes of the files the user chose in the attach dialog. Four or more: "Please select 3
// files only" and nothing changes. Otherwise each file's first 1,024 bytes are read on the
// background pool, never on the main thread, and the kind detectors decide: JPEG, PNG and WebP
// images, PDF documents, text (no NUL byte, valid UTF-8; a character cut by the 1,024-byte read
// passes) and MP4 video are kept. Only regular files are read: a FIFO, a device or a folder is of
// an unsupported kind, like any other, and gets the toast "Please select supported files (jpg,
// png, pdf, plain text)", one per file. A file that cannot be opened or read drops the whole
// choice, with a toast naming the file and the cause. Otherwise the kept paths replace the
// attachments, in the dialog's order, also when none was kept.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "dore/app/app.h"
#include "dore/platform/platform.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xmodels/transient_conversation/transient_conversation.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::ai_chat_window {

inline constexpr std::size_t kMaxAttachments = 3;
inline constexpr std::size_t kAttachmentHeadBytes = 1024;

// Whether the file is of a kind that can be attached; an error when it cannot be opened or read.
// Blocking: for the background pool.
vara::Result<bool> is_supported_attachment(const std::filesystem::path& path);

// The dialog's answer: an error of the dialog ends the task with it; none (cancelled) changes
// nothing; paths are checked as above. The task ends with the error of an unreadable file.
scheduler::Task<vara::Result<void>> compute_file_path_vec_entity(dore::PathsPromptResult answer,
                                                                 xtoaster::Toaster toaster,
                                                                 xmodels::VecHandle<xmodels::FilePath> file_paths,
                                                                 dore::AsyncApp cx);

}  // namespace vantrel_ai_chat::ai_chat_window
