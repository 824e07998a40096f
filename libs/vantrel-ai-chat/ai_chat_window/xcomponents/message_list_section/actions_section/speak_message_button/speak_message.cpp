/*
 * Turns a text into sound in three awaited steps: it requests the speech, streams the response
 * body into a file through the blocking pool, then plays that file on a detached thread. A failed
 * request or write returns before the next step starts. The playing thread and the task that
 * awaits it share one PlayingState, which carries the stop flag to the thread and the result back.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/speak_message_button/speak_message.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "ai/speech_model/speech_model.h"
#include "scheduler/timer/signal.h"
#include "vara/uuid/uuid.h"
#include "xfile/io/io.h"
#include "xfile/xfile_format/xfile_format.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::actions_section::"
    "xcomponents::speak_message_button";

using xruntime::Cancellation;

// What the playing thread and the task awaiting it share.
struct PlayingState {
  // The thread holds its own shared_ptr to the state, so this flag stays valid for play_sound_file
  // even after the task is gone.
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::optional<vara::Result<void>> result;
};

// Asks the thread to stop once nobody waits for it.
class StopWhenDropped {
 public:
  explicit StopWhenDropped(std::shared_ptr<PlayingState> state) : state_(std::move(state)) {}
  StopWhenDropped(const StopWhenDropped&) = delete;
  StopWhenDropped& operator=(const StopWhenDropped&) = delete;
  // Runs however the coroutine ends, by destruction while it is suspended too. After a normal end
  // the result is already stored, so the flag changes nothing.
  ~StopWhenDropped() { state_->stop.store(true); }

 private:
  std::shared_ptr<PlayingState> state_;
};

}  // namespace

scheduler::Task<vara::Result<void>> write_speech_file(xruntime::BlockingPool& pool, http_client::HttpBody body,
                                                      std::filesystem::path path) {
  // The path is captured by copy because the log line and the closing step use it again.
  auto create = pool.run([path](const Cancellation&) -> vara::Result<std::shared_ptr<xfile::io::File>> {
    return std::make_shared<xfile::io::File>(TRY(xfile::io::File::create_private(path)));
  });
  auto created = co_await create;
  std::shared_ptr<xfile::io::File> file = CO_TRY(std::move(created));
  XLOG_DEBUG(kTarget, "file_path={}", path.string());
  // One chunk at a time: the audio is never held whole.
  for (;;) {
    auto chunk = co_await body.next_chunk();
    auto bytes = CO_TRY(std::move(chunk));
    if (!bytes) break;
    // The next chunk is asked for only after this write has been awaited, so the chunks reach the
    // file in order.
    auto write = pool.run([file, bytes = std::move(*bytes)](const Cancellation&) { return file->write_all(bytes); });
    auto written = co_await write;
    CO_TRY(std::move(written));
  }
  // The kind is only logged: an empty body is left to the decoder to refuse, like any other
  // content that is no sound.
  auto close = pool.run([file = std::move(file),
                         path](const Cancellation&) mutable -> vara::Result<std::optional<xfile::DetectedFormat>> {
    // The bytes must be flushed before detect_file_format opens the same file by its path, and a
    // failed flush ends the step as an error.
    TRY(file->flush());
    file.reset();
    auto format = xfile::detect_file_format(path);
    return format ? std::optional(*format) : std::nullopt;
  });
  auto closed = co_await close;
  std::optional<xfile::DetectedFormat> format = CO_TRY(std::move(closed));
  XLOG_DEBUG(kTarget, "file_type={}", format ? xfile::format_name(*format) : std::string_view("Empty"));
  co_return vara::Result<void>();
}

scheduler::Task<vara::Result<void>> play_on_own_thread(std::filesystem::path path, video::OpenAudioSink open_output) {
  auto state = std::make_shared<PlayingState>();
  auto signal = scheduler::make_signal();
  StopWhenDropped stop_when_dropped(state);
  try {
    std::thread([state, path = std::move(path), open_output = std::move(open_output),
                 sender = std::move(signal.first)]() mutable {
      vara::Result<void> played = video::play_sound_file(path, open_output, state->stop);
      {
        // The lock is released before the signal is sent, so the woken task does not find the
        // mutex still held.
        std::lock_guard lock(state->mutex);
        state->result = std::move(played);
      }
      // Sent after the result is stored, because the task reads the result as soon as it wakes.
      sender.send();
    }).detach();
  } catch (const std::system_error& error) {
    // std::thread throws when the system cannot start a thread; here that becomes an ordinary
    // error.
    co_return vara::fail("failed to start the audio thread: {}", error.what());
  }
  co_await std::move(signal.second);
  std::lock_guard lock(state->mutex);
  // What the wait itself gave is not looked at; only the stored result decides.
  if (!state->result) co_return vara::fail("the audio thread ended without a result");
  co_return std::move(*state->result);
}

scheduler::Task<vara::Result<void>> speak_message(std::string text, ai::provider::Provider provider,
                                                  SpeechPlayback playback) {
  auto requested = co_await ai::speech_model::request_speech(std::move(provider),
                                                             ai::speech_model::speech_request_for(std::move(text)));
  http_client::HttpBody body = CO_TRY(std::move(requested));
  // A fresh name for each call keeps speeches that overlap in separate files.
  std::filesystem::path path = playback.folder / vara::new_uuid_v4();
  auto written = co_await write_speech_file(playback.pool.get(), std::move(body), path);
  CO_TRY(std::move(written));
  auto played = co_await play_on_own_thread(std::move(path), std::move(playback.open_output));
  co_return played;
}

}  // namespace vantrel_ai_chat::ai_chat_window
