/*
 * Synthesizes a short clip from numbers alone and reads back what such a clip shows once decoded.
 * write_clip sets up muxer and encoders, writes the header, then alternates pictures with the
 * sound that belongs to them, and finally flushes the encoders before the trailer. Packets reach
 * the file through drain, which runs after a frame is sent. An Output holds the libav objects, so
 * an early error return releases them too. picture_number inverts draw_picture, and the two must
 * agree on the band layout.
 */
#include "video/test_support/clip_writer.h"

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace video::test {
namespace {

// Shared by draw_picture and picture_number. Eight bands tell 0 to 255 apart; frame 256 is drawn
// like frame 0.
constexpr int kBands = 8;

struct Output {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  AVPacket* packet = av_packet_alloc();

  // The file is closed before the format context goes, because pb is a field of that context. The
  // streams belong to the context and are freed with it, so they are not released here.
  ~Output() {
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format != nullptr) {
      if (format->pb != nullptr) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
};

// Moves finished packets from the encoder to the muxer. Call it after each avcodec_send_frame, so
// that the encoder has room for the next frame.
vara::Result<void> drain(Output& out, AVCodecContext* codec, AVStream* stream) {
  for (;;) {
    int code = avcodec_receive_packet(codec, out.packet);
    // EAGAIN means the encoder wants another frame, EOF that it has been flushed to the end. Both
    // are the normal way out.
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
    if (code < 0) return vara::fail("encoding failed");
    // Writing the header may change the stream's time base, so timestamps are converted here. With
    // a base of 1/1000, picture 1 at 30 fps goes from 1 to 33.
    av_packet_rescale_ts(out.packet, codec->time_base, stream->time_base);
    out.packet->stream_index = stream->index;
    // The muxer takes over the packet's data and leaves the packet blank, which is why one packet
    // serves the whole clip.
    if (av_interleaved_write_frame(out.format, out.packet) < 0) return vara::fail("writing a packet failed");
  }
}

void draw_picture(AVFrame* frame, const ClipOptions& options, int index) {
  for (int row = 0; row < options.height; ++row) {
    for (int column = 0; column < options.width; ++column) {
      std::uint8_t luma = options.y;
      if (options.numbered) {
        // With a width of 64 a band is 8 pixels wide, so column 20 lies in band 2. Index 5 is
        // binary 101, which makes bands 0 and 2 bright and the rest dark.
        int band = column * kBands / options.width;
        luma = (index >> band) & 1 ? 235 : 16;
      }
      // Rows are addressed through linesize, since libav may pad them beyond the picture's width.
      frame->data[0][row * frame->linesize[0] + column] = luma;
    }
  }
  for (int row = 0; row < options.height / 2; ++row) {
    for (int column = 0; column < options.width / 2; ++column) {
      // 128 is neutral chroma, so a numbered picture is grey and its number rests on luma alone.
      // The chroma planes have half the width and height of the luma plane.
      frame->data[1][row * frame->linesize[1] + column] = options.numbered ? 128 : options.u;
      frame->data[2][row * frame->linesize[2] + column] = options.numbered ? 128 : options.v;
    }
  }
}

}  // namespace

vara::Result<void> write_clip(const std::filesystem::path& path, const ClipOptions& options) {
  Output out;
  if (avformat_alloc_output_context2(&out.format, nullptr, options.container.c_str(), path.c_str()) < 0) {
    return vara::fail("no muxer {}", options.container);
  }
  const AVCodec* video_codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (video_codec == nullptr) return vara::fail("no MPEG-4 encoder");
  out.video = avcodec_alloc_context3(video_codec);
  out.video->width = options.width;
  out.video->height = options.height;
  out.video->pix_fmt = AV_PIX_FMT_YUV420P;
  out.video->color_range = AVCOL_RANGE_MPEG;
  // One tick per picture, so a frame's pts is simply its index.
  out.video->time_base = AVRational{1, options.fps};
  out.video->framerate = AVRational{options.fps, 1};
  out.video->gop_size = 10;
  // Without B-frames the packets leave the encoder in display order.
  out.video->max_b_frames = 0;
  // Fixes the quantiser at 2 instead of aiming at a bit rate, which keeps the pictures close to
  // what was drawn.
  out.video->flags |= AV_CODEC_FLAG_QSCALE;
  out.video->global_quality = FF_QP2LAMBDA * 2;
  // Some containers keep the codec headers in the file header rather than in the packets. The flag
  // has to be set before avcodec_open2 to take effect.
  if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(out.video, video_codec, nullptr) < 0) return vara::fail("cannot open the MPEG-4 encoder");
  out.video_stream = avformat_new_stream(out.format, nullptr);
  avcodec_parameters_from_context(out.video_stream->codecpar, out.video);
  out.video_stream->time_base = out.video->time_base;

  if (options.tone) {
    const AVCodec* audio_codec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    out.audio = avcodec_alloc_context3(audio_codec);
    out.audio->sample_fmt = AV_SAMPLE_FMT_S16;
    out.audio->sample_rate = options.sample_rate;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    av_channel_layout_copy(&out.audio->ch_layout, &mono);
    out.audio->time_base = AVRational{1, options.sample_rate};
    if (avcodec_open2(out.audio, audio_codec, nullptr) < 0) return vara::fail("cannot open the PCM encoder");
    out.audio_stream = avformat_new_stream(out.format, nullptr);
    avcodec_parameters_from_context(out.audio_stream->codecpar, out.audio);
    out.audio_stream->time_base = out.audio->time_base;
  }

  if (avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
    return vara::fail("cannot write {}", path.string());
  // avformat_write_header puts the options it did not use back into the dictionary, so it is freed
  // afterwards, before the result is checked.
  AVDictionary* muxer_options = nullptr;
  if (options.container == "mp4") av_dict_set(&muxer_options, "movflags", "faststart", 0);
  int header = avformat_write_header(out.format, &muxer_options);
  av_dict_free(&muxer_options);
  if (header < 0) return vara::fail("cannot write the header");

  std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = options.width;
  frame->height = options.height;
  av_frame_get_buffer(frame.get(), 0);
  const int samples_per_frame = 1024;
  // Widened to 64 bits before multiplying. 30 frames at 30 fps and 48000 Hz give 48000 samples.
  const std::int64_t total_samples = static_cast<std::int64_t>(options.frames) * options.sample_rate / options.fps;
  std::int64_t samples_written = 0;
  for (int index = 0; index < options.frames; ++index) {
    // The encoder may still hold a reference to the previous picture's buffer. This copies the
    // buffer in that case, so drawing cannot alter a picture already sent.
    av_frame_make_writable(frame.get());
    draw_picture(frame.get(), options, index);
    frame->pts = index;
    if (avcodec_send_frame(out.video, frame.get()) < 0) return vara::fail("encoding failed");
    TRY(drain(out, out.video, out.video_stream));
    // Sound up to the end of this picture, so that the two streams interleave.
    std::int64_t due = static_cast<std::int64_t>(index + 1) * options.sample_rate / options.fps;
    // At 48000 Hz and 30 fps the first picture is due 1600 samples, so two blocks of 1024 are
    // written and the sound runs slightly ahead. A total of 48000 ends with a block of 896.
    while (out.audio != nullptr && samples_written < due && samples_written < total_samples) {
      std::unique_ptr<AVFrame, void (*)(AVFrame*)> samples(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
      int count = static_cast<int>(std::min<std::int64_t>(samples_per_frame, total_samples - samples_written));
      samples->format = AV_SAMPLE_FMT_S16;
      samples->sample_rate = options.sample_rate;
      av_channel_layout_copy(&samples->ch_layout, &out.audio->ch_layout);
      samples->nb_samples = count;
      av_frame_get_buffer(samples.get(), 0);
      auto* data = reinterpret_cast<std::int16_t*>(samples->data[0]);
      for (int i = 0; i < count; ++i) {
        // Time counts from the start of the clip, not of the block, so the sine continues without
        // a jump between blocks.
        double t = static_cast<double>(samples_written + i) / options.sample_rate;
        data[i] = static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * options.tone_hz * t));
      }
      samples->pts = samples_written;
      samples_written += count;
      if (avcodec_send_frame(out.audio, samples.get()) < 0) return vara::fail("encoding failed");
      TRY(drain(out, out.audio, out.audio_stream));
    }
  }
  // A null frame starts the flush: the drain that follows collects what the encoder still holds,
  // which has to be written before the trailer.
  avcodec_send_frame(out.video, nullptr);
  TRY(drain(out, out.video, out.video_stream));
  if (out.audio != nullptr) {
    avcodec_send_frame(out.audio, nullptr);
    TRY(drain(out, out.audio, out.audio_stream));
  }
  if (av_write_trailer(out.format) < 0) return vara::fail("cannot write the trailer");
  return {};
}

int picture_number(const VideoPicture& picture) {
  int number = 0;
  std::uint32_t row = picture.height / 2;
  for (int band = 0; band < kBands; ++band) {
    // Samples the middle of a band, away from edges blurred by the encoding. With a width of 64
    // the columns are 4, 12 and so on up to 60.
    std::uint32_t column = (2 * static_cast<std::uint32_t>(band) + 1) * picture.width / (2 * kBands);
    // 128 lies between dark and bright both for 16 and 235 and after expansion to 0 and 255.
    if (picture.luma[row * picture.width + column] > 128) number |= 1 << band;
  }
  return number;
}

CentreSample centre_sample(const VideoPicture& picture) {
  std::uint32_t row = picture.height / 2;
  std::uint32_t column = picture.width / 2;
  // U and V lie side by side, one pair for two columns and two rows. In a 64 by 48 picture the
  // centre is row 24, column 32, so its pair starts 32 entries into chroma row 12.
  std::size_t chroma = (row / 2) * picture.chroma_width() + (column / 2) * 2;
  return {picture.luma[row * picture.width + column], picture.chroma[chroma], picture.chroma[chroma + 1]};
}

}  // namespace video::test
