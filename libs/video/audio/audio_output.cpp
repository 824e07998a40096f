/*
 * Plays 16-bit PCM through a PulseAudio stream and reports which media time is being heard. A
 * threaded main loop runs the PulseAudio callbacks on its own thread; other threads take its lock
 * through LoopLock before they touch the stream or written_end_. open loads the library and
 * connects; the stream starts paused, so set_paused(false) is needed before anything sounds. Each
 * write or flush records the media time at the end of the queued data, and position subtracts the
 * latency from it.
 */
#include "video/audio/audio_output.h"

#include <utility>

#include "video/audio/pulse_library.h"

namespace video {
namespace {

// What the server holds ahead of the sample being heard.
constexpr pa_usec_t kTargetLatency = 250 * 1000;

// Holds the main loop's lock for a scope, which keeps the loop thread from running callbacks
// meanwhile. PulseAudio forbids taking this lock on the loop thread itself, so no callback may
// create one.
class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pulse().pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pulse().pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

// Reads the context's last error, so call it right after the failing call and, once the loop is
// running, with the lock held.
vara::Error pulse_error(pa_context* context, const char* what) {
  return vara::Error(fmt::format("{}: {}", what, pulse().pa_strerror(pulse().pa_context_errno(context))));
}

}  // namespace

AudioOutput::AudioOutput(int sample_rate, int channels, std::function<void()> on_writable)
    : sample_rate_(sample_rate), channels_(channels), on_writable_(std::move(on_writable)) {}

vara::Result<std::unique_ptr<AudioOutput>> AudioOutput::open(int sample_rate, int channels,
                                                             std::function<void()> on_writable) {
  // Must come first: every later step calls through pulse(). When connect fails, the unique_ptr
  // destroys the half-built output, and the destructor tests each handle before releasing it.
  TRY(load_pulse());
  std::unique_ptr<AudioOutput> output(new AudioOutput(sample_rate, channels, std::move(on_writable)));
  TRY(output->connect());
  return output;
}

vara::Result<void> AudioOutput::connect() {
  loop_ = pulse().pa_threaded_mainloop_new();
  if (loop_ == nullptr) return vara::fail("failed to create the PulseAudio main loop");
  context_ = pulse().pa_context_new(pulse().pa_threaded_mainloop_get_api(loop_), "Vantrel AI Chat");
  if (context_ == nullptr) return vara::fail("failed to create the PulseAudio context");
  // Set before connecting and before the loop thread starts, so no state change is missed and no
  // lock is needed yet.
  pulse().pa_context_set_state_callback(context_, &AudioOutput::on_context_state, this);
  if (pulse().pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return vara::fail(pulse_error(context_, "failed to connect to the PulseAudio server"));
  }
  if (pulse().pa_threaded_mainloop_start(loop_) < 0) return vara::fail("failed to start the PulseAudio main loop");

  LoopLock lock(loop_);
  // The state is tested before each wait, because a change that came before the lock was taken
  // will not signal again. The wait releases the lock while it sleeps, which lets the loop thread
  // make progress, and holds it again on return.
  for (;;) {
    pa_context_state_t state = pulse().pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) break;
    if (!PA_CONTEXT_IS_GOOD(state))
      return vara::fail(pulse_error(context_, "failed to connect to the PulseAudio server"));
    pulse().pa_threaded_mainloop_wait(loop_);
  }
  pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sample_rate_), static_cast<std::uint8_t>(channels_)};
  if (!pulse().pa_sample_spec_valid(&spec))
    return vara::fail("unsupported audio format: {} Hz, {} channels", sample_rate_, channels_);
  stream_ = pulse().pa_stream_new(context_, "Video", &spec, nullptr);
  if (stream_ == nullptr) return vara::fail(pulse_error(context_, "failed to create the PulseAudio stream"));
  pulse().pa_stream_set_state_callback(stream_, &AudioOutput::on_stream_state, this);
  pulse().pa_stream_set_write_callback(stream_, &AudioOutput::on_stream_write, this);
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  // 250 ms of audio in bytes: at 48000 Hz with 2 channels a frame takes 4 bytes, so 12000 frames
  // give 48000. The fields set to -1 leave their value to the server.
  attributes.tlength = static_cast<std::uint32_t>(pulse().pa_usec_to_bytes(kTargetLatency, &spec));
  attributes.prebuf = static_cast<std::uint32_t>(-1);
  attributes.minreq = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(-1);
  // The timing flags keep the latency estimate current between server updates, which position
  // relies on. ADJUST_LATENCY makes the target cover the whole path to the device and not just
  // this stream's buffer.
  auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_INTERPOLATE_TIMING |
                                              PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
  if (pulse().pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
    return vara::fail(pulse_error(context_, "failed to connect the PulseAudio stream"));
  }
  for (;;) {
    pa_stream_state_t state = pulse().pa_stream_get_state(stream_);
    if (state == PA_STREAM_READY) break;
    if (!PA_STREAM_IS_GOOD(state)) return vara::fail(pulse_error(context_, "failed to connect the PulseAudio stream"));
    pulse().pa_threaded_mainloop_wait(loop_);
  }
  return {};
}

AudioOutput::~AudioOutput() {
  // Stopping joins the loop thread, so no callback runs after this and the rest needs no lock. It
  // must be called without the lock and not from the loop thread, so an AudioOutput must not be
  // destroyed inside on_writable.
  if (loop_ != nullptr) pulse().pa_threaded_mainloop_stop(loop_);
  if (stream_ != nullptr) {
    // Callbacks are cleared before the disconnect, whose state change would otherwise call into an
    // object being destroyed. The loop is freed last because the context was made from its API.
    pulse().pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pulse().pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pulse().pa_stream_disconnect(stream_);
    pulse().pa_stream_unref(stream_);
  }
  if (context_ != nullptr) {
    pulse().pa_context_set_state_callback(context_, nullptr, nullptr);
    pulse().pa_context_disconnect(context_);
    pulse().pa_context_unref(context_);
  }
  if (loop_ != nullptr) pulse().pa_threaded_mainloop_free(loop_);
}

void AudioOutput::on_context_state(pa_context*, void* self) {
  pulse().pa_threaded_mainloop_signal(static_cast<AudioOutput*>(self)->loop_, 0);
}

void AudioOutput::on_stream_state(pa_stream*, void* self) {
  pulse().pa_threaded_mainloop_signal(static_cast<AudioOutput*>(self)->loop_, 0);
}

// Runs on the loop thread with the lock already held, so on_writable must not call the methods
// here that take LoopLock; it should wake another thread that does the writing.
void AudioOutput::on_stream_write(pa_stream*, std::size_t, void* self) {
  auto* output = static_cast<AudioOutput*>(self);
  if (output->on_writable_) output->on_writable_();
}

std::size_t AudioOutput::writable_bytes() {
  LoopLock lock(loop_);
  std::size_t size = pulse().pa_stream_writable_size(stream_);
  // PulseAudio reports an error as the largest size_t; passing that on would invite a huge write,
  // so it becomes 0.
  return size == static_cast<std::size_t>(-1) ? 0 : size;
}

// time is the media time in seconds of the first byte. 48000 bytes written at 10.0 with 192000
// bytes per second put written_end_ at 10.25. PulseAudio copies the data when no free callback is
// given, so the caller may reuse its buffer. An empty write leaves written_end_ as it was.
void AudioOutput::write(const std::uint8_t* data, std::size_t size, double time) {
  if (size == 0) return;
  LoopLock lock(loop_);
  pulse().pa_stream_write(stream_, data, size, nullptr, 0, PA_SEEK_RELATIVE);
  written_end_ = time + static_cast<double>(size) / static_cast<double>(bytes_per_second());
}

void AudioOutput::set_paused(bool paused) {
  LoopLock lock(loop_);
  // The reference is dropped without waiting, so the server may pause or resume a little after
  // this returns.
  if (pa_operation* op = pulse().pa_stream_cork(stream_, paused ? 1 : 0, nullptr, nullptr))
    pulse().pa_operation_unref(op);
}

void AudioOutput::flush(double time) {
  LoopLock lock(loop_);
  if (pa_operation* op = pulse().pa_stream_flush(stream_, nullptr, nullptr)) pulse().pa_operation_unref(op);
  // The queued data is gone, so the clock restarts from the caller's time, as after a seek.
  written_end_ = time;
}

// Starts playback of what is queued even when it is less than the prebuffer, which a short tail of
// audio would never fill. It does not wait for the sound to end.
void AudioOutput::drain_remaining() {
  LoopLock lock(loop_);
  if (pa_operation* op = pulse().pa_stream_trigger(stream_, nullptr, nullptr)) pulse().pa_operation_unref(op);
}

// Blocks until the server has played everything queued, or until the stream breaks. It waits on
// the main loop, so it must not be called from a callback.
vara::Result<void> AudioOutput::drain() {
  struct Drained {
    pa_threaded_mainloop* loop;
    bool done = false;
    int success = 0;
  } drained{loop_};
  LoopLock lock(loop_);
  if (pa_operation* op = pulse().pa_stream_trigger(stream_, nullptr, nullptr)) pulse().pa_operation_unref(op);
  pa_operation* op = pulse().pa_stream_drain(
      stream_,
      [](pa_stream*, int success, void* data) {
        auto* state = static_cast<Drained*>(data);
        state->done = true;
        state->success = success;
        pulse().pa_threaded_mainloop_signal(state->loop, 0);
      },
      &drained);
  if (op == nullptr) return vara::fail(pulse_error(context_, "failed to drain the PulseAudio stream"));
  // The state callbacks wake this wait too, so a broken stream ends it.
  while (!drained.done && PA_STREAM_IS_GOOD(pulse().pa_stream_get_state(stream_)))
    pulse().pa_threaded_mainloop_wait(loop_);
  // The callback writes into drained on this stack frame, so an unfinished operation has to be
  // cancelled before returning.
  if (!drained.done) pulse().pa_operation_cancel(op);
  pulse().pa_operation_unref(op);
  if (!drained.done || !drained.success)
    return vara::fail(pulse_error(context_, "failed to drain the PulseAudio stream"));
  return {};
}

// The caller holds the lock. Gives seconds, and 0 while no timing is known yet or when the latency
// is negative.
double AudioOutput::latency_locked() {
  pa_usec_t latency = 0;
  int negative = 0;
  if (pulse().pa_stream_get_latency(stream_, &latency, &negative) < 0 || negative) return 0;
  return static_cast<double>(latency) / 1e6;
}

// Empty until the first write or flush. With written_end_ at 10.25 and 0.2 seconds of latency, the
// sample being heard is at 10.05.
std::optional<double> AudioOutput::position() {
  LoopLock lock(loop_);
  if (!written_end_) return std::nullopt;
  double position = *written_end_ - latency_locked();
  return position;
}

double AudioOutput::buffered_seconds() {
  LoopLock lock(loop_);
  return written_end_ ? latency_locked() : 0.0;
}

void AudioOutput::set_volume(float volume) {
  LoopLock lock(loop_);
  volume_ = volume;
  pa_cvolume levels;
  // The linear factor is converted to PulseAudio's own volume scale and set alike on every
  // channel; it applies to this stream's sink input, not to the whole device.
  pulse().pa_cvolume_set(&levels, static_cast<unsigned>(channels_), pulse().pa_sw_volume_from_linear(volume));
  if (pa_operation* op = pulse().pa_context_set_sink_input_volume(context_, pulse().pa_stream_get_index(stream_),
                                                                  &levels, nullptr, nullptr)) {
    pulse().pa_operation_unref(op);
  }
}

// Mute is kept apart from the volume, so unmuting brings back the level set before.
void AudioOutput::set_muted(bool muted) {
  LoopLock lock(loop_);
  muted_ = muted;
  if (pa_operation* op = pulse().pa_context_set_sink_input_mute(context_, pulse().pa_stream_get_index(stream_),
                                                                muted ? 1 : 0, nullptr, nullptr)) {
    pulse().pa_operation_unref(op);
  }
}

}  // namespace video
