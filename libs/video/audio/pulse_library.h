// PulseAudio, loaded when the first sound output opens rather than when the program starts,
// as FFmpeg is (video/ffmpeg/ffmpeg_library.h): `load_pulse` first, then
// `pulse().pa_context_new(...)`.
#pragma once

#include <pulse/pulseaudio.h>

#include "vara/error/error.h"

namespace video {

// The PulseAudio functions the sound output calls.
#define VIDEO_PULSE_FUNCTIONS(X)      \
  X(pa_context_connect)               \
  X(pa_context_disconnect)            \
  X(pa_context_errno)                 \
  X(pa_context_get_state)             \
  X(pa_context_new)                   \
  X(pa_context_set_sink_input_mute)   \
  X(pa_context_set_sink_input_volume) \
  X(pa_context_set_state_callback)    \
  X(pa_context_unref)                 \
  X(pa_cvolume_set)                   \
  X(pa_operation_cancel)              \
  X(pa_operation_unref)               \
  X(pa_sample_spec_valid)             \
  X(pa_stream_connect_playback)       \
  X(pa_stream_cork)                   \
  X(pa_stream_disconnect)             \
  X(pa_stream_drain)                  \
  X(pa_stream_flush)                  \
  X(pa_stream_get_index)              \
  X(pa_stream_get_latency)            \
  X(pa_stream_get_state)              \
  X(pa_stream_new)                    \
  X(pa_stream_set_state_callback)     \
  X(pa_stream_set_write_callback)     \
  X(pa_stream_trigger)                \
  X(pa_stream_unref)                  \
  X(pa_stream_writable_size)          \
  X(pa_stream_write)                  \
  X(pa_strerror)                      \
  X(pa_sw_volume_from_linear)         \
  X(pa_threaded_mainloop_free)        \
  X(pa_threaded_mainloop_get_api)     \
  X(pa_threaded_mainloop_lock)        \
  X(pa_threaded_mainloop_new)         \
  X(pa_threaded_mainloop_signal)      \
  X(pa_threaded_mainloop_start)       \
  X(pa_threaded_mainloop_stop)        \
  X(pa_threaded_mainloop_unlock)      \
  X(pa_threaded_mainloop_wait)        \
  X(pa_usec_to_bytes)

struct PulseLibrary {
#define VIDEO_PULSE_POINTER(name) decltype(&::name) name = nullptr;
  VIDEO_PULSE_FUNCTIONS(VIDEO_PULSE_POINTER)
#undef VIDEO_PULSE_POINTER
};

// The library, opened on the first call; the error says what is missing.
vara::Result<void> load_pulse();
// The functions of the loaded library; only after `load_pulse` has succeeded.
const PulseLibrary& pulse();

}  // namespace video
