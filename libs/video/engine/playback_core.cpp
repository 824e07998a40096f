/*
 * Plays one media source with a decode thread that opens it, then loops over seeking, writing
 * sound, dropping late pictures, reading packets and checking for the end. Pictures go from
 * receive_video() through queue_ to current_frame(), which the caller polls; sound goes from
 * receive_audio() through pending_audio_ to write_audio(). The media time is the sound's heard
 * position while there is one, and clock_ otherwise. A seek is only recorded under mutex_; the
 * decode thread carries it out at the top of its next round. pending_audio_, its time and
 * skip_before_ belong to that thread and are used without the lock.
 */
#include "video/engine/playback_core.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "video/audio/audio_output.h"
#include "video/engine/picture_converter.h"
#include "video/ffmpeg/ffmpeg_library.h"
#include "xlog/log/log.h"

namespace video {
namespace {

constexpr const char* kTarget = "video::linux::video";
// Pictures decoded ahead of the clock; more are allowed while the sound waits for samples that
// lie behind them in the file.
constexpr std::size_t kQueuedPictures = 4;
// Hard limit: at 16 queued pictures no packet is read, however low the sound runs, which bounds
// the memory held by pictures.
constexpr std::size_t kMaxQueuedPictures = 16;
// Sound decoded but not yet handed to the server.
constexpr double kMaxPendingAudio = 1.0;
// Below this much buffered sound the decoder reads on even with a full picture queue.
constexpr double kLowAudio = 0.2;
constexpr auto kIdleWait = std::chrono::milliseconds(10);

std::atomic<std::size_t> running_cores{0};
// Shared by all cores, so a missing sound output is logged once per process and not for each
// video.
std::atomic<bool> logged_silent{false};

std::string av_error(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ffmpeg().av_strerror(code, text, sizeof(text));
  return text;
}

// Callers test for AV_NOPTS_VALUE first, as it would convert like any other number. A stamp of
// 45000 in base 1/90000 gives 0.5.
double seconds(std::int64_t value, AVRational base) { return static_cast<double>(value) * av_q2d(base); }

struct CodecContextDeleter {
  void operator()(AVCodecContext* context) const { ffmpeg().avcodec_free_context(&context); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextDeleter>;

vara::Result<CodecContext> open_decoder(const AVStream& stream) {
  const AVCodec* codec = ffmpeg().avcodec_find_decoder(stream.codecpar->codec_id);
  if (codec == nullptr)
    return vara::fail("no decoder for codec {}", ffmpeg().avcodec_get_name(stream.codecpar->codec_id));
  // Owned from here on, so each early return below frees the context.
  CodecContext context(ffmpeg().avcodec_alloc_context3(codec));
  if (!context) return vara::fail("failed to allocate a decoder");
  if (int code = ffmpeg().avcodec_parameters_to_context(context.get(), stream.codecpar); code < 0) {
    return vara::fail("failed to read codec parameters: {}", av_error(code));
  }
  // Has to be known before decoding starts: the decoder needs it to make sense of packet
  // timestamps.
  context->pkt_timebase = stream.time_base;
  if (int code = ffmpeg().avcodec_open2(context.get(), codec, nullptr); code < 0) {
    return vara::fail("failed to open decoder {}: {}", codec->name, av_error(code));
  }
  return context;
}

}  // namespace

// What the decode thread holds of the open source.
struct Demuxer {
  AVFormatContext* format = nullptr;
  int video_index = -1;
  int audio_index = -1;
  CodecContext video;
  CodecContext audio;
  SwrContext* resampler = nullptr;
  // One packet and one frame serve every read and are unreferenced after each use. These
  // initialisers already call FFmpeg, so a Demuxer may only be created once load_ffmpeg() has
  // succeeded.
  AVPacket* packet = ffmpeg().av_packet_alloc();
  AVFrame* frame = ffmpeg().av_frame_alloc();
  std::unique_ptr<PictureConverter> converter;
  // Where the container's own timestamps begin, in seconds. It is subtracted from each stamp, so
  // media time starts at 0, and added back when seeking.
  double start_time = 0;
  double frame_duration = 1.0 / 30.0;

  // The decoders are reset by hand because members are otherwise destroyed after this body, which
  // would be after the input is closed.
  ~Demuxer() {
    ffmpeg().swr_free(&resampler);
    ffmpeg().av_frame_free(&frame);
    ffmpeg().av_packet_free(&packet);
    video.reset();
    audio.reset();
    ffmpeg().avformat_close_input(&format);
  }
  // Valid only while video_index is not negative; the same holds for audio_stream() and
  // audio_index.
  AVStream& video_stream() const { return *format->streams[video_index]; }
  AVStream& audio_stream() const { return *format->streams[audio_index]; }
};

std::size_t running_playback_cores() { return running_cores.load(); }

PlaybackCore::PlaybackCore(std::string url, DecoderInput input) : url_(std::move(url)), input_(std::move(input)) {}

PlaybackCore::~PlaybackCore() { shutdown(); }

void PlaybackCore::start() {
  // Counted before the thread exists, so a caller waiting for 0 cannot miss a core that is just
  // starting. Call start() once only: assigning to a thread that is still joinable terminates the
  // program.
  running_cores.fetch_add(1);
  thread_ = std::thread([this] { run(); });
}

void PlaybackCore::shutdown() {
  // Makes a second call, or one on a core that was never started, do nothing; the destructor
  // relies on this, and the count is lowered just once.
  if (!thread_.joinable()) return;
  // FFmpeg's interrupt callback polls this flag too, so a blocking open or read gives up and the
  // join does not have to wait for the network.
  stopping_.store(true);
  wake_.notify_all();
  thread_.join();
  std::shared_ptr<AudioOutput> audio;
  {
    std::lock_guard lock(mutex_);
    audio = std::move(audio_);
  }
  // Released outside the lock, so that closing the stream does not hold up anyone waiting for
  // mutex_.
  audio.reset();
  running_cores.fetch_sub(1);
}

// ---- The main thread's operations ----

std::shared_ptr<AudioOutput> PlaybackCore::audio() const {
  std::lock_guard lock(mutex_);
  return audio_finished_ ? nullptr : audio_;
}

std::optional<double> PlaybackCore::heard_position() const {
  // Call this before taking mutex_: audio() locks it, and the mutex is not recursive.
  std::shared_ptr<AudioOutput> output = audio();
  return output ? output->position() : std::nullopt;
}

double PlaybackCore::position_locked(std::optional<double> heard) const {
  // The caller holds mutex_. `heard` was read before the lock was taken, so whether the sound
  // still drives the time is checked again here. Without a heard position the clock answers.
  if (audio_ && !audio_finished_ && heard) return *heard;
  return clock_.now();
}

void PlaybackCore::play() {
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    if (failed_) {
      XLOG_ERROR(kTarget, "play_error=the media source could not be opened: {}", url_);
      return;
    }
    status_ = PlaybackStatus::Playing;
    // During a seek the clock stays at the target; current_frame() starts it when the target's
    // picture is taken.
    if (!seek_in_flight_) clock_.start();
    output = audio_finished_ ? nullptr : audio_;
  }
  if (output) output->set_paused(false);
  wake_.notify_all();
}

void PlaybackCore::pause() {
  std::optional<double> heard = heard_position();
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    if (failed_) {
      XLOG_ERROR(kTarget, "pause_error=the media source could not be opened: {}", url_);
      return;
    }
    // Hands the heard position over to the clock before it stops. If the clock says 12.0 but the
    // sound has been heard up to 11.8, the clock takes 11.8.
    clock_.set(position_locked(heard));
    clock_.stop();
    status_ = PlaybackStatus::Paused;
    output = audio_;
  }
  if (output) output->set_paused(true);
  wake_.notify_all();
}

void PlaybackCore::stop() {
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    output = audio_;
  }
  if (output) output->set_paused(true);
  // seek() locks mutex_ itself, so it runs between the locked sections. It also queues the request
  // that brings up the first picture again.
  seek(0.0);
  std::lock_guard lock(mutex_);
  clock_.stop();
  clock_.set(0.0);
  status_ = PlaybackStatus::Stopped;
}

void PlaybackCore::seek(double target) {
  {
    std::lock_guard lock(mutex_);
    // Tested before the clamp, so NaN and infinity are refused, while a negative target becomes 0.
    if (failed_ || !std::isfinite(target)) {
      XLOG_ERROR(kTarget, "seek_error=cannot seek to {} in {}", target, url_);
      return;
    }
    target = std::max(0.0, target);
    // A request not yet taken by the decode thread is replaced, so of several quick seeks only the
    // newest is carried out.
    seek_request_ = target;
    seek_in_flight_ = true;
    queue_.clear();
    // The clock stands at the target until its picture is there.
    clock_.stop();
    clock_.set(target);
    // After a seek back from beyond the end of the sound, the sound can drive the time again.
    audio_finished_ = false;
  }
  wake_.notify_all();
}

void PlaybackCore::set_looping(bool looping) {
  std::lock_guard lock(mutex_);
  looping_ = looping;
}

bool PlaybackCore::looping() const {
  std::lock_guard lock(mutex_);
  return looping_;
}

void PlaybackCore::set_volume(float volume) {
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    volume_ = volume;
    output = audio_;
  }
  // Written as a negated range so that NaN is refused as well. The value has been stored by now;
  // 1.5 set before the sound opens is clamped to 1.0 in open_source().
  if (!(volume >= 0.0f && volume <= 1.0f)) {
    XLOG_ERROR(kTarget, "set_volume_error=volume {} lies outside 0 to 1", volume);
    return;
  }
  if (output) output->set_volume(volume);
}

float PlaybackCore::volume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

void PlaybackCore::set_muted(bool muted) {
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    muted_ = muted;
    output = audio_;
  }
  if (output) output->set_muted(muted);
}

bool PlaybackCore::muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

PlaybackStatus PlaybackCore::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

bool PlaybackCore::shows_no_picture() const {
  std::lock_guard lock(mutex_);
  return failed_ || no_video_;
}

std::optional<std::pair<double, double>> PlaybackCore::natural_size() const {
  std::lock_guard lock(mutex_);
  return natural_size_;
}

std::optional<double> PlaybackCore::duration() const {
  std::lock_guard lock(mutex_);
  return duration_;
}

double PlaybackCore::current_time() const {
  std::optional<double> heard = heard_position();
  std::lock_guard lock(mutex_);
  return position_locked(heard);
}

std::optional<VideoFrame> PlaybackCore::current_frame() {
  std::optional<double> heard = heard_position();
  bool took = false;
  std::optional<VideoFrame> frame;
  {
    std::lock_guard lock(mutex_);
    if (!has_metadata_) return std::nullopt;
    double now = position_locked(heard);
    // Takes every picture that is due and keeps the last. With pictures at 1.00, 1.04 and 1.08 and
    // the time at 1.05, the first two leave the queue and 1.04 is shown. If none is due, the
    // current picture is returned again with an unchanged sequence number.
    while (!queue_.empty()) {
      QueuedPicture& next = queue_.front();
      // A video that has shown nothing shows its first picture at once, as a seek's does.
      if (!(next.show_now || !current_ || next.picture->time <= now)) break;
      // The first picture decoded for a seek ends that seek, whatever its time, and only now may
      // the clock move on from the target.
      if (next.show_now) {
        seek_in_flight_ = false;
        if (status_ == PlaybackStatus::Playing) clock_.start();
      }
      current_ = std::move(next.picture);
      ++sequence_;
      queue_.pop_front();
      took = true;
    }
    if (current_) {
      frame = VideoFrame{current_, frame_width_, frame_height_, is_hd_, sequence_, seek_in_flight_};
    }
  }
  if (took) wake_.notify_all();
  return frame;
}

// ---- The decode thread ----

void PlaybackCore::run() {
  if (auto loaded = load_ffmpeg(); !loaded) {
    fail_to_open(loaded.error().chain());
    return;
  }
  // Lives on the decode thread's stack, so the decoders and the input are released before
  // shutdown() gets past its join.
  Demuxer demuxer;
  if (!open_source(demuxer)) return;
  decode(demuxer);
}

bool PlaybackCore::fail_to_open(const std::string& error) {
  // An open interrupted by shutdown() is no failure of the source, so it is neither logged nor
  // recorded.
  if (stopping_.load()) return false;
  XLOG_ERROR(kTarget, "media_engine_error=failed to open {}: {}", url_, error);
  std::lock_guard lock(mutex_);
  failed_ = true;
  status_ = PlaybackStatus::Stopped;
  return false;
}

bool PlaybackCore::open_source(Demuxer& demuxer) {
  auto fail = [&](const std::string& error) { return fail_to_open(error); };
  ffmpeg().av_log_set_level(AV_LOG_ERROR);
  // Allocated by hand because the interrupt callback must be in place before
  // avformat_open_input(), which may block. If that call fails it frees the context and nulls the
  // pointer, leaving the Demuxer nothing to close.
  demuxer.format = ffmpeg().avformat_alloc_context();
  demuxer.format->interrupt_callback.callback = [](void* self) -> int {
    return static_cast<PlaybackCore*>(self)->stopping_.load() ? 1 : 0;
  };
  demuxer.format->interrupt_callback.opaque = this;
  AVDictionary* options = nullptr;
  ffmpeg().av_dict_set(&options, "protocol_whitelist", input_.protocols.c_str(), 0);
  // Given in microseconds, so a stalled read or write fails after 30 seconds.
  ffmpeg().av_dict_set(&options, "rw_timeout", "30000000", 0);
  int code = ffmpeg().avformat_open_input(&demuxer.format, input_.address.c_str(), nullptr, &options);
  // The open leaves the entries it did not use in the dictionary, so it is freed on success and
  // failure alike.
  ffmpeg().av_dict_free(&options);
  if (code < 0) return fail(av_error(code));
  if (code = ffmpeg().avformat_find_stream_info(demuxer.format, nullptr); code < 0) return fail(av_error(code));
  demuxer.video_index = ffmpeg().av_find_best_stream(demuxer.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  demuxer.audio_index = ffmpeg().av_find_best_stream(demuxer.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (demuxer.video_index < 0 && demuxer.audio_index < 0) return fail("no video or audio stream");
  if (demuxer.format->start_time != AV_NOPTS_VALUE) {
    demuxer.start_time = seconds(demuxer.format->start_time, AVRational{1, AV_TIME_BASE});
  }

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (demuxer.video_index >= 0) {
    auto decoder = open_decoder(demuxer.video_stream());
    if (!decoder) return fail(decoder.error().chain());
    demuxer.video = std::move(*decoder);
    // A negative int would turn into a huge unsigned size; 0 means the size is unknown and no
    // converter is made.
    width = static_cast<std::uint32_t>(std::max(0, demuxer.video->width));
    height = static_cast<std::uint32_t>(std::max(0, demuxer.video->height));
    AVRational rate = ffmpeg().av_guess_frame_rate(demuxer.format, &demuxer.video_stream(), nullptr);
    // An unknown rate leaves the default of 1/30 s. A rate of 25/1 is inverted to 1/25, or 0.04 s.
    if (rate.num > 0 && rate.den > 0) demuxer.frame_duration = av_q2d(av_inv_q(rate));
  }
  std::shared_ptr<AudioOutput> output;
  if (demuxer.audio_index >= 0) {
    auto decoder = open_decoder(demuxer.audio_stream());
    if (!decoder) return fail(decoder.error().chain());
    demuxer.audio = std::move(*decoder);
    int rate = demuxer.audio->sample_rate;
    // Opened at the decoder's own rate, so the resampler changes only the sample format and the
    // channel layout, to 16-bit stereo.
    auto opened = AudioOutput::open(rate, 2, [this] { wake_.notify_all(); });
    if (opened) {
      output = std::move(*opened);
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      if (ffmpeg().swr_alloc_set_opts2(&demuxer.resampler, &stereo, AV_SAMPLE_FMT_S16, rate, &demuxer.audio->ch_layout,
                                       demuxer.audio->sample_fmt, rate, 0, nullptr) < 0 ||
          ffmpeg().swr_init(demuxer.resampler) < 0) {
        return fail("failed to set up the audio resampler");
      }
    } else if (!logged_silent.exchange(true)) {
      XLOG_ERROR(kTarget, "audio_output_error={}, videos play without sound", opened.error().chain());
    }
  }

  double duration = demuxer.format->duration != AV_NOPTS_VALUE
                        ? seconds(demuxer.format->duration, AVRational{1, AV_TIME_BASE})
                        : std::numeric_limits<double>::quiet_NaN();
  {
    std::lock_guard lock(mutex_);
    no_video_ = demuxer.video_index < 0;
    if (width > 0 && height > 0) {
      natural_size_ = std::pair{static_cast<double>(width), static_cast<double>(height)};
      frame_width_ = width;
      frame_height_ = height;
      // Either side is enough: 1280x536 counts as HD by its width and 960x720 by its height, but
      // 720x576 does not.
      is_hd_ = width >= 1280 || height >= 720;
    }
    if (std::isfinite(duration) && duration > 0) duration_ = duration;
    audio_ = output;
    has_metadata_ = true;
    XLOG_DEBUG(kTarget, "media_engine_loaded_metadata=true");
    XLOG_DEBUG(kTarget, "duration={}", duration);
    if (width > 0 && height > 0) demuxer.converter = std::make_unique<PictureConverter>(width, height, is_hd_);
  }
  // play(), set_volume() or set_muted() may have run before there was an output, so their stored
  // values are applied here. The getters lock mutex_, so this must stay outside the block above.
  if (output) {
    output->set_volume(std::clamp(volume(), 0.0f, 1.0f));
    output->set_muted(muted());
    if (status() == PlaybackStatus::Playing) output->set_paused(false);
  }
  return true;
}

// Keeps decoding in step when nobody calls current_frame(); otherwise the queue would fill up and
// stay full. With pictures at 1.00, 1.04 and 1.08 and the time at 1.05, only 1.00 goes. A show_now
// picture is kept, because taking it is what ends a seek.
void PlaybackCore::discard_overdue() {
  std::optional<double> heard = heard_position();
  std::lock_guard lock(mutex_);
  if (status_ != PlaybackStatus::Playing) return;
  double now = position_locked(heard);
  // A picture is of no use once the one after it is due, whether or not anyone has looked.
  while (queue_.size() >= 2 && !queue_.front().show_now && queue_[1].picture->time <= now) queue_.pop_front();
}

bool PlaybackCore::wants_packets() {
  std::shared_ptr<AudioOutput> output;
  std::size_t queued = 0;
  {
    std::lock_guard lock(mutex_);
    if (end_of_stream_ || seek_request_) return false;
    queued = queue_.size();
    output = audio_;
  }
  if (queued >= kMaxQueuedPictures) return false;
  if (!output) return queued < kQueuedPictures;
  // Seconds of sound waiting here: at 48000 Hz in 16-bit stereo, 96000 bytes out of 192000 per
  // second make 0.5.
  double pending = static_cast<double>(pending_audio_.size()) / static_cast<double>(output->bytes_per_second());
  if (pending > kMaxPendingAudio) return false;
  return queued < kQueuedPictures || (pending_audio_.empty() && output->buffered_seconds() < kLowAudio);
}

void PlaybackCore::decode(Demuxer& demuxer) {
  while (!stopping_.load()) {
    std::optional<double> seek_target;
    {
      std::unique_lock lock(mutex_);
      // Taken and cleared in one step under the lock, so a seek that arrives while this one is
      // carried out is found in the next round.
      seek_target = std::exchange(seek_request_, std::nullopt);
    }
    if (seek_target) {
      seek_source(demuxer, *seek_target);
      continue;
    }
    write_audio();
    discard_overdue();
    if (wants_packets()) {
      read_packet(demuxer);
      continue;
    }
    check_end();
    std::unique_lock lock(mutex_);
    // Only a stop or a new seek cuts the wait short; other changes, such as room in the queue, are
    // seen when it times out.
    wake_.wait_for(lock, kIdleWait, [&] { return stopping_.load() || seek_request_.has_value(); });
  }
}

void PlaybackCore::seek_source(Demuxer& demuxer, double target) {
  // Stream index -1 means AV_TIME_BASE units, on the container's own time line: a start time of
  // 1.5 and a target of 10 give 11500000. As this is also the upper limit, the seek lands at or
  // before the target, and skip_before_ drops what lies in between.
  auto timestamp = static_cast<std::int64_t>((demuxer.start_time + target) * AV_TIME_BASE);
  if (int code = ffmpeg().avformat_seek_file(demuxer.format, -1, std::numeric_limits<std::int64_t>::min(), timestamp,
                                             timestamp, 0);
      code < 0) {
    XLOG_ERROR(kTarget, "seek_error={}", av_error(code));
  }
  // Drops frames of the old position and ends the draining state; after the null packet sent at
  // the end of the file, a decoder takes no more packets until it is flushed.
  if (demuxer.video) ffmpeg().avcodec_flush_buffers(demuxer.video.get());
  if (demuxer.audio) ffmpeg().avcodec_flush_buffers(demuxer.audio.get());
  pending_audio_.clear();
  pending_audio_time_ = target;
  skip_before_ = target;
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    end_of_stream_ = false;
    media_end_ = target;
    output = audio_;
  }
  if (output) output->flush(target);
}

void PlaybackCore::read_packet(Demuxer& demuxer) {
  int code = ffmpeg().av_read_frame(demuxer.format, demuxer.packet);
  if (code < 0) {
    if (stopping_.load()) return;
    if (code != AVERROR_EOF && !ffmpeg().avio_feof(demuxer.format->pb)) {
      XLOG_ERROR(kTarget, "media_engine_error=failed to read {}: {}", url_, av_error(code));
    }
    // A read error is handled like the end of the file, so what has been decoded still plays out.
    drain_decoders(demuxer);
    return;
  }
  if (demuxer.packet->stream_index == demuxer.video_index && demuxer.video) {
    if (ffmpeg().avcodec_send_packet(demuxer.video.get(), demuxer.packet) >= 0) receive_video(demuxer);
  } else if (demuxer.packet->stream_index == demuxer.audio_index && demuxer.audio && demuxer.resampler) {
    if (ffmpeg().avcodec_send_packet(demuxer.audio.get(), demuxer.packet) >= 0) receive_audio(demuxer);
  }
  ffmpeg().av_packet_unref(demuxer.packet);
}

void PlaybackCore::drain_decoders(Demuxer& demuxer) {
  // A null packet makes the decoder give out the frames it was holding back.
  if (demuxer.video && ffmpeg().avcodec_send_packet(demuxer.video.get(), nullptr) >= 0) receive_video(demuxer);
  if (demuxer.audio && demuxer.resampler && ffmpeg().avcodec_send_packet(demuxer.audio.get(), nullptr) >= 0) {
    receive_audio(demuxer);
  }
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    end_of_stream_ = true;
    // A seek that found no picture at or after its target shows what it has.
    if (seek_in_flight_ && queue_.empty()) seek_in_flight_ = false;
    output = audio_;
  }
  write_audio();
  if (output) output->drain_remaining();
}

void PlaybackCore::receive_video(Demuxer& demuxer) {
  while (ffmpeg().avcodec_receive_frame(demuxer.video.get(), demuxer.frame) >= 0) {
    std::int64_t stamp = demuxer.frame->best_effort_timestamp;
    double time = stamp == AV_NOPTS_VALUE ? 0.0 : seconds(stamp, demuxer.video_stream().time_base) - demuxer.start_time;
    // Half a frame of tolerance lets rounded stamps still match. With 0.04 s frames and a target
    // of 10.00, a picture at 9.99 is kept and one at 9.96 is dropped.
    bool before_target = skip_before_ && time + demuxer.frame_duration * 0.5 < *skip_before_;
    if (!before_target && demuxer.converter) {
      auto picture = demuxer.converter->convert(*demuxer.frame, time);
      if (!picture) {
        XLOG_ERROR(kTarget, "transfer_video_frame_error={}", picture.error().chain());
      } else {
        std::lock_guard lock(mutex_);
        // Pictures decoded before a seek that has just been asked for belong to the old position.
        if (!seek_request_) {
          // skip_before_ is still set only for the first picture kept after a seek, which marks it
          // show_now; the reset below makes the following ones wait for their time.
          queue_.push_back(QueuedPicture{std::move(*picture), skip_before_.has_value()});
          media_end_ = std::max(media_end_, time + demuxer.frame_duration);
          skip_before_.reset();
        }
      }
    }
    ffmpeg().av_frame_unref(demuxer.frame);
  }
}

void PlaybackCore::receive_audio(Demuxer& demuxer) {
  // One 16-bit sample for each of two channels, matching the resampler's output.
  const int bytes_per_sample = 2 * 2;
  while (ffmpeg().avcodec_receive_frame(demuxer.audio.get(), demuxer.frame) >= 0) {
    std::int64_t stamp = demuxer.frame->best_effort_timestamp;
    int rate = demuxer.audio->sample_rate;
    double time = stamp == AV_NOPTS_VALUE ? pending_audio_time_
                                          : seconds(stamp, demuxer.audio_stream().time_base) - demuxer.start_time;
    // An upper bound, not the exact number; the buffer is cut down to the converted count below.
    int capacity = ffmpeg().swr_get_out_samples(demuxer.resampler, demuxer.frame->nb_samples);
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(std::max(capacity, 0)) * bytes_per_sample);
    std::uint8_t* out = samples.data();
    int count =
        ffmpeg().swr_convert(demuxer.resampler, &out, capacity,
                             const_cast<const std::uint8_t**>(demuxer.frame->extended_data), demuxer.frame->nb_samples);
    ffmpeg().av_frame_unref(demuxer.frame);
    if (count <= 0) continue;
    samples.resize(static_cast<std::size_t>(count) * bytes_per_sample);
    // Samples before a seek's target are not heard.
    std::size_t skip = 0;
    if (skip_before_ && time < *skip_before_) {
      // Rounded down to whole samples before scaling to bytes, so the channels cannot get swapped.
      // At 48000 Hz, a block starting 1/64 s before the target loses 750 samples, or 3000 bytes.
      skip = std::min(samples.size(), static_cast<std::size_t>((*skip_before_ - time) * rate) * bytes_per_sample);
      time += static_cast<double>(skip / bytes_per_sample) / rate;
    }
    if (skip == samples.size()) continue;
    // This is the time of the first waiting byte, so it is set only when the buffer was empty;
    // samples added later are taken to follow on without a gap.
    if (pending_audio_.empty()) pending_audio_time_ = time;
    pending_audio_.insert(pending_audio_.end(), samples.begin() + static_cast<std::ptrdiff_t>(skip), samples.end());
    std::lock_guard lock(mutex_);
    media_end_ = std::max(media_end_, pending_audio_time_ + static_cast<double>(pending_audio_.size()) /
                                                                (static_cast<double>(rate) * bytes_per_sample));
  }
}

void PlaybackCore::write_audio() {
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    output = audio_;
  }
  if (!output || pending_audio_.empty()) return;
  std::size_t frame = static_cast<std::size_t>(output->channels()) * 2;
  // Rounded down to whole frames: with two channels, 1003 writable bytes become 1000. The rest
  // waits for the next round.
  std::size_t size = std::min(output->writable_bytes(), pending_audio_.size()) / frame * frame;
  if (size == 0) return;
  output->write(pending_audio_.data(), size, pending_audio_time_);
  // Moves on by the length just written, so it again names the first byte left.
  pending_audio_time_ += static_cast<double>(size) / static_cast<double>(output->bytes_per_second());
  pending_audio_.erase(pending_audio_.begin(), pending_audio_.begin() + static_cast<std::ptrdiff_t>(size));
}

void PlaybackCore::check_end() {
  std::shared_ptr<AudioOutput> output;
  {
    std::lock_guard lock(mutex_);
    if (!end_of_stream_ || status_ != PlaybackStatus::Playing || !pending_audio_.empty()) return;
    output = audio_finished_ ? nullptr : audio_;
  }
  std::optional<double> heard = output ? output->position() : std::nullopt;
  double buffered = output ? output->buffered_seconds() : 0.0;
  std::lock_guard lock(mutex_);
  // The lock was released while the sound was asked, so a pause or a seek may have come in
  // between.
  if (status_ != PlaybackStatus::Playing || seek_request_) return;
  if (output && buffered < 0.005 && !audio_finished_) {
    // The sound has ended; a longer picture track runs on the clock from here.
    audio_finished_ = true;
    clock_.set(heard.value_or(clock_.now()));
    clock_.start();
  }
  double now = position_locked(heard);
  // The margin of 1 ms absorbs rounding: with the end at 10.0, a time of 9.9995 counts as reached.
  if (now + 1e-3 < media_end_) return;
  if (looping_) {
    // Sets the seek state directly, since seek() would lock mutex_ a second time. decode() picks
    // the request up in its next round.
    seek_request_ = 0.0;
    seek_in_flight_ = true;
    clock_.stop();
    clock_.set(0.0);
    audio_finished_ = false;
    return;
  }
  XLOG_DEBUG(kTarget, "media_engine_ended=true");
  status_ = PlaybackStatus::Stopped;
  clock_.stop();
}

}  // namespace video
