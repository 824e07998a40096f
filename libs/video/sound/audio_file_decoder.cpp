/*
 * Turns a local sound file into interleaved 16-bit blocks through FFmpeg: packets are read from
 * the container, sent to the codec, received as frames and resampled into one reused buffer.
 * Opening builds the contexts in order and hands them over in a State, which also frees them when
 * opening fails halfway. Afterwards next() is a pull loop steered by three end flags for codec
 * input, codec output and the resampler's remainder, so that sound delayed in either stage still
 * comes out.
 */
#include "video/sound/audio_file_decoder.h"

#include "video/ffmpeg/ffmpeg_library.h"

#include <string>
#include <system_error>
#include <vector>

namespace video {

namespace {

std::string av_error(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ffmpeg().av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace

struct AudioFileDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream_index = -1;
  AudioFormat output;
  std::vector<std::int16_t> samples;
  bool input_done = false;  // every packet was sent to the codec
  bool codec_done = false;  // the codec gave its last frame
  bool flushed = false;     // the resampler gave what it held back

  // Runs also for a State that open() abandons halfway: the free functions accept pointers that
  // are still null.
  ~State() {
    ffmpeg().av_frame_free(&frame);
    ffmpeg().av_packet_free(&packet);
    ffmpeg().swr_free(&resampler);
    ffmpeg().avcodec_free_context(&codec);
    ffmpeg().avformat_close_input(&format);
  }

  // Converts `input` (none: what the resampler still holds) into `samples`.
  vara::Result<void> convert(const AVFrame* input) {
    int in_count = input ? input->nb_samples : 0;
    // The answer is an upper bound per channel that includes what was held back earlier, so the
    // buffer is sized for it and cut to the real count afterwards. With two channels, a capacity
    // of 1300 gives 2600 values, and a count of 1254 leaves 2508.
    int capacity = ffmpeg().swr_get_out_samples(resampler, in_count);
    if (capacity < 0) return vara::fail("audio conversion failed: {}", av_error(capacity));
    samples.resize(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(output.channels));
    auto* out = reinterpret_cast<std::uint8_t*>(samples.data());
    int count = ffmpeg().swr_convert(
        resampler, &out, capacity, input ? const_cast<const std::uint8_t**>(input->extended_data) : nullptr, in_count);
    if (count < 0) return vara::fail("audio conversion failed: {}", av_error(count));
    samples.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(output.channels));
    return {};
  }
};

AudioFileDecoder::AudioFileDecoder(std::unique_ptr<State> state, std::uint64_t file_size)
    : state_(std::move(state)), file_size_(file_size) {}

AudioFileDecoder::~AudioFileDecoder() = default;

vara::Result<std::unique_ptr<AudioFileDecoder>> AudioFileDecoder::open(const std::filesystem::path& path,
                                                                       AudioFormat output) {
  std::error_code size_error;
  std::uint64_t size = std::filesystem::file_size(path, size_error);
  if (size_error) return vara::fail("Opening {}: {}", path.string(), size_error.message());
  // The calls below and the destructor of State go through the loaded functions, so no State may
  // exist before this succeeds.
  TRY(load_ffmpeg());

  auto state = std::make_unique<State>();
  state->output = output;
  ffmpeg().av_log_set_level(AV_LOG_ERROR);
  AVDictionary* options = nullptr;
  ffmpeg().av_dict_set(&options, "protocol_whitelist", "file", 0);
  // The "file:" prefix keeps a colon in the path from being read as another protocol.
  std::string address = "file:" + path.string();
  int code = ffmpeg().avformat_open_input(&state->format, address.c_str(), nullptr, &options);
  // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not the
  // opening worked.
  ffmpeg().av_dict_free(&options);
  if (code == AVERROR_INVALIDDATA) return vara::fail("Unrecognized format");
  if (code < 0) return vara::fail("Opening {}: {}", path.string(), av_error(code));
  if (code = ffmpeg().avformat_find_stream_info(state->format, nullptr); code < 0) {
    return vara::fail("failed to read the stream information: {}", av_error(code));
  }
  const AVCodec* codec = nullptr;
  state->stream_index = ffmpeg().av_find_best_stream(state->format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (state->stream_index == AVERROR_STREAM_NOT_FOUND) return vara::fail("Unrecognized format");
  if (state->stream_index < 0 || codec == nullptr) return vara::fail("no decoder for the file's sound");
  AVStream* stream = state->format->streams[state->stream_index];

  state->codec = ffmpeg().avcodec_alloc_context3(codec);
  if (state->codec == nullptr) return vara::fail("failed to allocate a decoder");
  if (code = ffmpeg().avcodec_parameters_to_context(state->codec, stream->codecpar); code < 0) {
    return vara::fail("failed to read codec parameters: {}", av_error(code));
  }
  state->codec->pkt_timebase = stream->time_base;
  if (code = ffmpeg().avcodec_open2(state->codec, codec, nullptr); code < 0) {
    return vara::fail("failed to open decoder {}: {}", codec->name, av_error(code));
  }
  AVChannelLayout layout;
  ffmpeg().av_channel_layout_default(&layout, output.channels);
  code = ffmpeg().swr_alloc_set_opts2(&state->resampler, &layout, AV_SAMPLE_FMT_S16, output.sample_rate,
                                      &state->codec->ch_layout, state->codec->sample_fmt, state->codec->sample_rate, 0,
                                      nullptr);
  // The resampler keeps its own copy of the layout, so this one is released before the result is
  // checked.
  ffmpeg().av_channel_layout_uninit(&layout);
  if (code < 0 || ffmpeg().swr_init(state->resampler) < 0) return vara::fail("failed to set up the audio resampler");
  state->packet = ffmpeg().av_packet_alloc();
  state->frame = ffmpeg().av_frame_alloc();
  if (state->packet == nullptr || state->frame == nullptr)
    return vara::fail("failed to allocate the decoder's buffers");
  return std::unique_ptr<AudioFileDecoder>(new AudioFileDecoder(std::move(state), size));
}

vara::Result<std::span<const std::int16_t>> AudioFileDecoder::next() {
  State& s = *state_;
  for (;;) {
    // The codec is asked for a frame before it is given a packet, since one packet may yield
    // several frames or none.
    if (!s.codec_done) {
      int received = ffmpeg().avcodec_receive_frame(s.codec, s.frame);
      if (received >= 0) {
        auto converted = s.convert(s.frame);
        // Released before the result is looked at, so a failed conversion does not leave the frame
        // referenced.
        ffmpeg().av_frame_unref(s.frame);
        TRY(std::move(converted));
        // An empty span means the end to the caller, so a frame that yields no samples yet leads
        // to another round instead.
        if (!s.samples.empty()) return std::span<const std::int16_t>(s.samples);
        continue;
      }
      if (received == AVERROR_EOF) {
        s.codec_done = true;
        continue;
      }
      if (received != AVERROR(EAGAIN)) return vara::fail("failed to decode the sound: {}", av_error(received));
      // The codec wants more input.
      if (s.input_done) {
        s.codec_done = true;
        continue;
      }
      int read = ffmpeg().av_read_frame(s.format, s.packet);
      if (read == AVERROR_EOF) {
        s.input_done = true;
        // A null packet starts draining: the frames the codec still holds come out of the next
        // receives, followed by AVERROR_EOF.
        ffmpeg().avcodec_send_packet(s.codec, nullptr);
        continue;
      }
      if (read < 0) return vara::fail("failed to read the sound: {}", av_error(read));
      // Packets of other streams, such as cover art, are dropped unread.
      if (s.packet->stream_index == s.stream_index) {
        int sent = ffmpeg().avcodec_send_packet(s.codec, s.packet);
        // A damaged packet is skipped, as players do; anything else ends the sound.
        if (sent < 0 && sent != AVERROR_INVALIDDATA) {
          ffmpeg().av_packet_unref(s.packet);
          return vara::fail("failed to decode the sound: {}", av_error(sent));
        }
      }
      ffmpeg().av_packet_unref(s.packet);
      continue;
    }
    if (!s.flushed) {
      // Set before the conversion, so later calls skip it and keep giving the empty end block.
      s.flushed = true;
      TRY(s.convert(nullptr));
      if (!s.samples.empty()) return std::span<const std::int16_t>(s.samples);
    }
    s.samples.clear();
    return std::span<const std::int16_t>();
  }
}

}  // namespace video
