// The request form of a stored message content: text stays text; an attached image is sent as
// its bytes in Base64, a PDF or text file as its text with its name ("File name: NAME:\n\nFile
// content: TEXT"), a web page as Markdown with its address ("Link url: URL\n\nLink content:
// MARKDOWN"). A file's stored kind decides: audio, video and unknown files are left out without
// being read; a file that cannot be read, a PDF whose text cannot be extracted and a text file
// that is no longer UTF-8 are left out too. Nothing fails. Files are read anew on every call,
// each once.
#pragma once

#include "xcontent/content/content.h"

namespace vantrel_ai_chat::xai {

xcontent::Content to_request_content(const xcontent::Content& content);

}  // namespace vantrel_ai_chat::xai
