// FFmpeg, loaded when the first video or sound file is opened rather than when the program
// starts: its libraries bring about sixty more with them, and linking them all at start-up
// cost the main thread 20 ms of symbol look-ups before anything was drawn, in a session that
// may play no video at all.
//
// `load_ffmpeg` opens the libraries of the FFmpeg version the program was built against, once,
// from any thread; every opening path calls it first and reports its error. After that
// `ffmpeg()` gives the functions, used as the library's own: `ffmpeg().av_frame_alloc()`.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "vara/error/error.h"

namespace video {

// The FFmpeg functions the video and sound decoders call.
#define VIDEO_FFMPEG_FUNCTIONS(X)  \
  X(av_channel_layout_default)     \
  X(av_channel_layout_uninit)      \
  X(av_dict_free)                  \
  X(av_dict_set)                   \
  X(av_find_best_stream)           \
  X(av_frame_alloc)                \
  X(av_frame_free)                 \
  X(av_frame_unref)                \
  X(av_get_pix_fmt_name)           \
  X(av_guess_frame_rate)           \
  X(av_log_set_level)              \
  X(av_packet_alloc)               \
  X(av_packet_free)                \
  X(av_packet_unref)               \
  X(av_pix_fmt_desc_get)           \
  X(av_read_frame)                 \
  X(av_strerror)                   \
  X(avcodec_alloc_context3)        \
  X(avcodec_find_decoder)          \
  X(avcodec_flush_buffers)         \
  X(avcodec_free_context)          \
  X(avcodec_get_name)              \
  X(avcodec_open2)                 \
  X(avcodec_parameters_to_context) \
  X(avcodec_receive_frame)         \
  X(avcodec_send_packet)           \
  X(avformat_alloc_context)        \
  X(avformat_close_input)          \
  X(avformat_find_stream_info)     \
  X(avformat_open_input)           \
  X(avformat_seek_file)            \
  X(avio_feof)                     \
  X(swr_alloc_set_opts2)           \
  X(swr_convert)                   \
  X(swr_free)                      \
  X(swr_get_out_samples)           \
  X(swr_init)                      \
  X(sws_freeContext)               \
  X(sws_getCachedContext)          \
  X(sws_getCoefficients)           \
  X(sws_scale)                     \
  X(sws_setColorspaceDetails)

struct FFmpegLibrary {
#define VIDEO_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
  VIDEO_FFMPEG_FUNCTIONS(VIDEO_FFMPEG_POINTER)
#undef VIDEO_FFMPEG_POINTER
};

// The libraries, opened on the first call; the error says which library or function is missing.
vara::Result<void> load_ffmpeg();
// The functions of the loaded libraries; only after `load_ffmpeg` has succeeded.
const FFmpegLibrary& ffmpeg();

}  // namespace video
