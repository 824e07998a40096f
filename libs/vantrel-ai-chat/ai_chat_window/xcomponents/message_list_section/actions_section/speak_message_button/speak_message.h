// Reading a message aloud: the text goes to the OpenAI speech endpoint, the returned audio is
// streamed into a new file in the temporary folder (named by a fresh UUID, no extension, created
// only for its owner and never over an existing name), and that file is played to its end on a
// thread of its own, so a long speech holds no runtime worker. The file stays after playing.
//
// Each call is one independent speech; several play side by side. Dropping the task stops the
// playing at its next block of sound.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ai/provider/provider.h"
#include "http-client/http_client/http_body.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "video/sound/play_sound.h"
#include "xruntime/blocking/blocking_pool.h"

namespace vantrel_ai_chat::ai_chat_window {

// Where a speech is written and heard.
struct SpeechPlayback {
  std::filesystem::path folder;  // the system's temporary folder in the program
  std::reference_wrapper<xruntime::BlockingPool> pool;
  video::OpenAudioSink open_output;  // the default output in the program
};

scheduler::Task<vara::Result<void>> speak_message(std::string text, ai::provider::Provider provider,
                                                  SpeechPlayback playback);

// The steps of speak_message, in its order.
// Streams the body into a new private file at `path`; logs the path and the kind of its content.
scheduler::Task<vara::Result<void>> write_speech_file(xruntime::BlockingPool& pool, http_client::HttpBody body,
                                                      std::filesystem::path path);
// Plays the file on a new thread; the task completes when the thread is done.
scheduler::Task<vara::Result<void>> play_on_own_thread(std::filesystem::path path, video::OpenAudioSink open_output);

}  // namespace vantrel_ai_chat::ai_chat_window
