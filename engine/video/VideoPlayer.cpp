#include "engine/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Bytes read to tell the container; the probe's own default.
constexpr unsigned kProbeBytes = 1u << 20;
constexpr double kFallbackFrameRate = 25.0;
// Frames are due a hair early, so sixty updates of 1/60 s summed in floating point still reach a frame at 0.1 s.
constexpr double kTimeSlack = 1e-6;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

/// One open file: demuxer, decoder, the frame waiting to be shown and the one shown last, and the scaler.
/// Everything FFmpeg gave is freed in the destructor.
struct VideoPlayer::Decoder {
  ~Decoder() {
    sws_freeContext(scaler);
    av_frame_free(&next);
    av_frame_free(&current);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    // The file's reader is ours, not the demuxer's.
    avio_closep(&file);
  }

  /// Opens and probes the file; null, with the reason in `failure`, when it holds no video that decodes.
  static std::unique_ptr<Decoder> Open(const std::string& path, std::string& failure) {
    // Every failure is reported through the player's own log line; FFmpeg's would repeat it on the console.
    av_log_set_level(AV_LOG_FATAL);
    auto decoder = std::make_unique<Decoder>();
    if (!decoder->OpenFile(path, failure)) return nullptr;
    return decoder;
  }

  bool OpenFile(const std::string& path, std::string& failure) {
    // Only the file protocol: a path is never taken for a network address.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avio_open2(&file, ("file:" + path).c_str(), AVIO_FLAG_READ, nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
      failure = "it could not be opened (" + ErrorText(result) + ")";
      return false;
    }
    // Probed with no name, so the container is told by the bytes alone.
    const AVInputFormat* container = nullptr;
    result = av_probe_input_buffer2(file, &container, "", nullptr, 0, kProbeBytes);
    if (result < 0 || container == nullptr) {
      failure = "it is not a video file (" + ErrorText(result) + ")";
      return false;
    }
    format = avformat_alloc_context();
    if (format == nullptr) {
      failure = "no memory was left to read it";
      return false;
    }
    format->pb = file;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    result = avformat_open_input(&format, "", container, nullptr);
    if (result < 0) {
      failure = std::string("its ") + container->name + " container could not be read (" + ErrorText(result) + ")";
      return false;
    }
    result = avformat_find_stream_info(format, nullptr);
    if (result < 0) {
      failure = "its streams could not be read (" + ErrorText(result) + ")";
      return false;
    }
    const AVCodec* videoCodec = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
    if (stream < 0 || videoCodec == nullptr) {
      failure = stream == AVERROR_DECODER_NOT_FOUND ? "no decoder here reads its video" : "it holds no video";
      return false;
    }
    const AVStream& video = *format->streams[stream];
    codec = avcodec_alloc_context3(videoCodec);
    if (codec == nullptr || avcodec_parameters_to_context(codec, video.codecpar) < 0) {
      failure = "its video's parameters could not be read";
      return false;
    }
    // Frames come out as they go in: frame threads would hold some back and start more threads.
    codec->thread_count = 1;
    result = avcodec_open2(codec, videoCodec, nullptr);
    if (result < 0) {
      failure = std::string("its ") + videoCodec->name + " decoder could not start (" + ErrorText(result) + ")";
      return false;
    }
    packet = av_packet_alloc();
    next = av_frame_alloc();
    current = av_frame_alloc();
    if (packet == nullptr || next == nullptr || current == nullptr) {
      failure = "no memory was left to decode it";
      return false;
    }
    timeBase = av_q2d(video.time_base);
    startPts = video.start_time != AV_NOPTS_VALUE ? video.start_time : 0;
    const double rate = video.avg_frame_rate.num > 0 && video.avg_frame_rate.den > 0 ? av_q2d(video.avg_frame_rate)
                                                                                       : kFallbackFrameRate;
    frameDuration = 1.0 / rate;
    return true;
  }

  /// Decodes the next frame into `next`: 1 when there is one, 0 at the end, an FFmpeg error code otherwise.
  int Decode() {
    while (true) {
      int result = avcodec_receive_frame(codec, next);
      if (result == 0) {
        const int64_t pts = next->best_effort_timestamp;
        nextTime = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startPts) * timeBase
                                         : static_cast<double>(decodedSinceStart) * frameDuration;
        ++decodedSinceStart;
        return 1;
      }
      if (result == AVERROR_EOF) return 0;
      if (result != AVERROR(EAGAIN)) return result;
      result = av_read_frame(format, packet);
      if (result == AVERROR_EOF) {
        // Drains what the decoder still holds.
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (result < 0) return result;
      if (packet->stream_index == stream) result = avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
      // A damaged packet is skipped; the decoder picks up again at the next one it can read.
      if (result < 0 && result != AVERROR_INVALIDDATA) return result;
    }
  }

  /// Back to the first frame; false when the file cannot be sought.
  bool Rewind() {
    if (av_seek_frame(format, stream, startPts, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(codec);
    av_frame_unref(next);
    hasNext = false;
    atEnd = false;
    decodedSinceStart = 0;
    return true;
  }

  AVIOContext* file = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* next = nullptr;
  AVFrame* current = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  double timeBase = 0.0;
  int64_t startPts = 0;
  double frameDuration = 1.0 / kFallbackFrameRate;
  /// Whether `next` holds a decoded frame, and when it is due (seconds from the first frame).
  bool hasNext = false;
  double nextTime = 0.0;
  /// Whether every frame has been taken, and when the last one's time is over.
  bool atEnd = false;
  double endTime = 0.0;
  bool hasCurrent = false;
  int64_t decodedSinceStart = 0;
};

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string localPath) { url_ = std::move(localPath); }

void VideoPlayer::SetTargetTexture(RenderTexture* texture) { targetTexture_ = texture != nullptr ? texture->Id() : 0; }

RenderTexture* VideoPlayer::TargetTexture() const { return RenderTexture::Find(targetTexture_); }

void VideoPlayer::Prepare() {
  decoder_.reset();
  prepared_ = false;
  playing_ = false;
  time_ = 0.0;
  pendingFailure_.clear();
  reportPending_ = true;
  if (url_.empty()) {
    pendingFailure_ = "no file is set";
  } else {
    decoder_ = Decoder::Open(url_, pendingFailure_);
  }
  if (decoder_ == nullptr) {
    std::string message = "The video player on '" + GetGameObject().Name() + "' cannot play '";
    message += url_;
    message += "': ";
    message += pendingFailure_;
    message += '.';
    Log::Error(message);
  }
}

void VideoPlayer::Play() {
  if (!prepared_) {
    playWhenPrepared_ = true;
    if (!reportPending_) Prepare();
    return;
  }
  playing_ = true;
}

void VideoPlayer::Stop() {
  playWhenPrepared_ = false;
  playing_ = false;
  time_ = 0.0;
  if (decoder_ != nullptr && !decoder_->Rewind()) Fail("it cannot go back to its start");
}

void VideoPlayer::Fail(const std::string& reason) {
  playing_ = false;
  prepared_ = false;
  decoder_.reset();
  std::string message = "The video player on '" + GetGameObject().Name() + "' stopped playing '";
  message += url_;
  message += "': ";
  message += reason;
  message += '.';
  Log::Error(message);
  errorReceived_.Raise(*this, reason);
}

void VideoPlayer::OnUpdate() {
  if (reportPending_) {
    reportPending_ = false;
    if (decoder_ == nullptr) {
      playWhenPrepared_ = false;
      errorReceived_.Raise(*this, pendingFailure_);
      return;
    }
    prepared_ = true;
    prepareCompleted_.Raise(*this);
    // A handler may have stopped it, or prepared again.
    if (playWhenPrepared_ && prepared_ && !reportPending_) {
      playWhenPrepared_ = false;
      playing_ = true;
    }
    return;
  }
  if (!playing_ || decoder_ == nullptr) return;
  // The frame due now is shown, then the clock moves on: the first frame shows on the first update.
  Advance();
  if (playing_) time_ += static_cast<double>(engine::Time::DeltaTime());
}

void VideoPlayer::Advance() {
  Decoder& decoder = *decoder_;
  bool reached = false;
  while (true) {
    if (decoder.atEnd) {
      if (time_ + kTimeSlack < decoder.endTime) break;
      if (!looping_) {
        if (reached) Show();
        Stop();
        return;
      }
      time_ = std::max(0.0, time_ - decoder.endTime);
      if (!decoder.Rewind()) {
        Fail("it cannot go back to its start");
        return;
      }
      continue;
    }
    if (!decoder.hasNext) {
      const int result = decoder.Decode();
      if (result < 0) {
        Fail("its video could not be decoded (" + ErrorText(result) + ")");
        return;
      }
      if (result == 0) {
        if (decoder.decodedSinceStart == 0) {
          Fail("it holds no frames");
          return;
        }
        // The last frame stays up for one frame's time.
        decoder.atEnd = true;
        decoder.endTime = decoder.nextTime + decoder.frameDuration;
        continue;
      }
      decoder.hasNext = true;
    }
    if (decoder.nextTime > time_ + kTimeSlack) break;
    av_frame_unref(decoder.current);
    av_frame_move_ref(decoder.current, decoder.next);
    decoder.hasNext = false;
    decoder.hasCurrent = true;
    reached = true;
  }
  if (reached) Show();
}

void VideoPlayer::Show() {
  Decoder& decoder = *decoder_;
  if (!decoder.hasCurrent) return;
  ++framesShown_;
  RenderTexture* texture = TargetTexture();
  if (texture == nullptr) return;
  const AVFrame& frame = *decoder.current;
  const int width = texture->Width();
  const int height = texture->Height();
  decoder.scaler = sws_getCachedContext(decoder.scaler, frame.width, frame.height,
                                        static_cast<AVPixelFormat>(frame.format), width, height, AV_PIX_FMT_RGBA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (decoder.scaler == nullptr) {
    Fail("its frames cannot be converted to the texture's size");
    return;
  }
  // swscale's vector code writes whole blocks, past the end of a line and of the last one: rows are padded to a
  // 64-byte stride and a spare row follows them.
  const int stride = (width * 4 + 63) / 64 * 64;
  scratch_.resize(static_cast<size_t>(stride) * static_cast<size_t>(height + 1));
  uint8_t* planes[4] = {scratch_.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {stride, 0, 0, 0};
  sws_scale(decoder.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
  texture->Upload(scratch_.data(), stride);
}

}  // namespace engine
