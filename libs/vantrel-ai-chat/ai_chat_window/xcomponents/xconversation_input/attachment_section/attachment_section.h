// The attachment row of both message inputs: the attach button (a file dialog, then the checks of
// xcompute_file_path_vec_entity, run by a task that outlives the click) and one chip per attached
// file, each with its name and a remove button.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xmodels/transient_conversation/transient_conversation.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window {

// The attach button's click: asks the platform for files (several may be chosen, no folders) and
// hands the answer to the checks; returns at once. A failure of the dialog or of a read is logged
// at `at`.
void attach_files(dore::App& app, xtoaster::Toaster toaster, xmodels::VecHandle<xmodels::FilePath> file_paths,
                  vara::SourceLocation at = vara::SourceLocation::current());

// A chip's label: the last component of the path when it is valid UTF-8, else empty.
std::string attachment_name(const xmodels::FilePath& file);

// A chip's remove button: the attachment at `index` goes (the list is notified); an index past
// the end, from a chip drawn before the list changed, is ignored.
void remove_attachment(dore::App& app, const xmodels::VecHandle<xmodels::FilePath>& file_paths, std::size_t index);

}  // namespace vantrel_ai_chat::ai_chat_window
