// The parser of the data lines of a streamed chat-completions reply (see xresponse::JsonEvents,
// whose results it gives exactly). A service streams chunks that differ only in their content
// text: the same id, creation time, model, choice index and null finish reason around a new
// delta. The parser keeps the bytes around the content text of the last chunk it read in full;
// a line whose bytes before and after its content string are those same bytes is read the same
// way up to that string and from its end on, so only the string is read, and the rest of the
// answer is the remembered one. Any other line is read in full, and may be remembered in turn.
#pragma once

#include <string>
#include <string_view>

#include "ai/provider/open_ai/language_model/chat_completions_api/stream_line.h"
#include "vara/error/error.h"
#include "vara/shared_string/shared_text_writer.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::chat_completions_api {

class StreamLineParser {
 public:
  // `text`: valid UTF-8, as the framing's lines are.
  vara::Result<StreamLine> parse(std::string_view text);

 private:
  // The line read as the remembered one with another content string into `out` (left as it is
  // when the line is not one); false when it is not one.
  bool read_as_remembered(std::string_view text, ChunkText& out);
  // Keeps the bytes around the one content string of a chunk read in full.
  void remember(std::string_view text, const ContentSpan& span, const ChunkText& chunk);

  // The remembered chunk's bytes up to its content string's opening quote, that quote included,
  // and from after its closing quote to its end (empty while none is remembered), and whether
  // one of its choices gives a finish reason.
  std::string before_;
  std::string after_;
  bool finished_ = false;
  // Where the content texts of remembered lines are unescaped, and shared from.
  vara::SharedTextWriter texts_;
  xjson::TextScratch scratch_;
};

}  // namespace ai::provider::open_ai::chat_completions_api
