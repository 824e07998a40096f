/*
 * Produces a sine tone as an MP3 file and estimates the frequency of decoded samples, so a test
 * can compare the two. write_mp3_tone feeds the encoder blocks of the size it asks for and drains
 * it after each one, then flushes it and writes the trailer. Encoder owns the libav objects and
 * releases them on early returns as well. tone_frequency needs no libav and works on plain
 * interleaved samples.
 */
#include "video/test_support/tone_writer.h"

#include <cmath>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace video::test {

namespace {

struct Encoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();

  // pb is closed while the format context that holds it still exists; the stream is freed with
  // that context.
  ~Encoder() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    if (format != nullptr) {
      if (format->pb != nullptr) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // Writes out the packets that are ready. It ends without error when the encoder wants more input
  // or, after the flush, has nothing left.
  vara::Result<void> drain() {
    for (;;) {
      int code = avcodec_receive_packet(codec, packet);
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
      if (code < 0) return vara::fail("encoding failed");
      // The muxer may have chosen another time base for the stream when the header was written.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return vara::fail("writing a packet failed");
    }
  }
};

}  // namespace

vara::Result<void> write_mp3_tone(const std::filesystem::path& path, const ToneOptions& options) {
  Encoder out;
  if (avformat_alloc_output_context2(&out.format, nullptr, "mp3", path.c_str()) < 0) return vara::fail("no mp3 muxer");
  const AVCodec* codec = avcodec_find_encoder_by_name("libmp3lame");
  if (codec == nullptr) return vara::fail("no LAME encoder in libavcodec");
  out.codec = avcodec_alloc_context3(codec);
  out.codec->sample_rate = options.sample_rate;
  // Planar samples: each channel has its own data plane, which the sample loop relies on.
  out.codec->sample_fmt = AV_SAMPLE_FMT_S16P;
  av_channel_layout_default(&out.codec->ch_layout, options.channels);
  out.codec->bit_rate = 64000;
  out.codec->time_base = AVRational{1, options.sample_rate};
  if (avcodec_open2(out.codec, codec, nullptr) < 0) return vara::fail("cannot open the LAME encoder");
  out.stream = avformat_new_stream(out.format, nullptr);
  avcodec_parameters_from_context(out.stream->codecpar, out.codec);
  out.stream->time_base = out.codec->time_base;
  if (avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return vara::fail("cannot open {}", path.string());
  if (avformat_write_header(out.format, nullptr) < 0) return vara::fail("cannot write the header");

  // Known only once the encoder is open.
  const int frame_size = out.codec->frame_size;
  const auto total = static_cast<std::int64_t>(options.seconds * options.sample_rate);
  // Blocks are always full. With 1152 samples to a block, 44100 samples take 39 blocks, and the
  // last 828 samples are the zeros chosen below for positions past `total`.
  for (std::int64_t at = 0; at < total; at += frame_size) {
    out.frame->nb_samples = frame_size;
    out.frame->format = out.codec->sample_fmt;
    out.frame->sample_rate = options.sample_rate;
    av_channel_layout_copy(&out.frame->ch_layout, &out.codec->ch_layout);
    if (av_frame_get_buffer(out.frame, 0) < 0) return vara::fail("no frame buffer");
    for (int i = 0; i < frame_size; ++i) {
      double t = static_cast<double>(at + i) / options.sample_rate;
      double value = at + i < total ? options.amplitude * std::sin(2 * std::numbers::pi * options.frequency_hz * t) : 0;
      // An amplitude of up to 1 keeps the product within 16 bits; 0.5 peaks at 16383.
      auto sample = static_cast<std::int16_t>(value * 32767);
      for (int c = 0; c < options.channels; ++c) reinterpret_cast<std::int16_t*>(out.frame->data[c])[i] = sample;
    }
    // The codec's time base is one sample, so the position is the timestamp.
    out.frame->pts = at;
    if (avcodec_send_frame(out.codec, out.frame) < 0) return vara::fail("encoding failed");
    // Drops this block's buffer and clears the frame's fields, which is why each pass sets them
    // again and allocates anew. The encoder keeps its own reference if it still needs the data.
    av_frame_unref(out.frame);
    TRY(out.drain());
  }
  avcodec_send_frame(out.codec, nullptr);
  TRY(out.drain());
  if (av_write_trailer(out.format) < 0) return vara::fail("cannot write the trailer");
  return {};
}

double tone_frequency(const std::vector<std::int16_t>& samples, int channels, int sample_rate) {
  std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  // The middle half: MP3's encoder delay and padding are silence with a little ringing.
  std::size_t from = frames / 4;
  std::size_t to = frames - frames / 4;
  // Fewer than two samples per channel leave no neighbours to compare, so the result is 0.
  if (to < from + 2) return 0;
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    std::int16_t before = samples[(i - 1) * channels];
    std::int16_t now = samples[i * channels];
    if ((before < 0) != (now < 0)) ++crossings;
  }
  // For one second at 44100 Hz the range is 11025 to 33075, half a second. A 440 Hz tone crosses
  // zero about 440 times there, and 440 / 2 / 0.5 = 440.
  return crossings / 2.0 / (static_cast<double>(to - from) / sample_rate);
}

}  // namespace video::test
