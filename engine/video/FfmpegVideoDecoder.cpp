// Built as the video module of its own, not into the engine: only this file links FFmpeg.
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

// Bytes read to tell the container; the probe's own default.
constexpr unsigned kProbeBytes = 1u << 20;
constexpr double kFallbackFrameRate = 25.0;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

/// One open file: demuxer, decoder, the frame waiting to be shown and the one shown last, and the scaler.
/// Everything FFmpeg gave is freed in the destructor.
class FfmpegVideoDecoder final : public VideoDecoder {
 public:
  ~FfmpegVideoDecoder() override {
    sws_freeContext(scaler_);
    av_frame_free(&next_);
    av_frame_free(&current_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    // The file's reader is ours, not the demuxer's.
    avio_closep(&file_);
  }

  bool Open(const std::string& path, std::string& failure) {
    // Only the file protocol: a path is never taken for a network address.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avio_open2(&file_, ("file:" + path).c_str(), AVIO_FLAG_READ, nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
      failure = "it could not be opened (" + ErrorText(result) + ")";
      return false;
    }
    // Probed with no name, so the container is told by the bytes alone.
    const AVInputFormat* container = nullptr;
    result = av_probe_input_buffer2(file_, &container, "", nullptr, 0, kProbeBytes);
    if (result < 0 || container == nullptr) {
      failure = "it is not a video file (" + ErrorText(result) + ")";
      return false;
    }
    format_ = avformat_alloc_context();
    if (format_ == nullptr) {
      failure = "no memory was left to read it";
      return false;
    }
    format_->pb = file_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    result = avformat_open_input(&format_, "", container, nullptr);
    if (result < 0) {
      failure = std::string("its ") + container->name + " container could not be read (" + ErrorText(result) + ")";
      return false;
    }
    result = avformat_find_stream_info(format_, nullptr);
    if (result < 0) {
      failure = "its streams could not be read (" + ErrorText(result) + ")";
      return false;
    }
    const AVCodec* videoCodec = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
    if (stream_ < 0 || videoCodec == nullptr) {
      failure = stream_ == AVERROR_DECODER_NOT_FOUND ? "no decoder here reads its video" : "it holds no video";
      return false;
    }
    const AVStream& video = *format_->streams[stream_];
    codec_ = avcodec_alloc_context3(videoCodec);
    if (codec_ == nullptr || avcodec_parameters_to_context(codec_, video.codecpar) < 0) {
      failure = "its video's parameters could not be read";
      return false;
    }
    // Frames come out as they go in: frame threads would hold some back and start more threads.
    codec_->thread_count = 1;
    result = avcodec_open2(codec_, videoCodec, nullptr);
    if (result < 0) {
      failure = std::string("its ") + videoCodec->name + " decoder could not start (" + ErrorText(result) + ")";
      return false;
    }
    packet_ = av_packet_alloc();
    next_ = av_frame_alloc();
    current_ = av_frame_alloc();
    if (packet_ == nullptr || next_ == nullptr || current_ == nullptr) {
      failure = "no memory was left to decode it";
      return false;
    }
    timeBase_ = av_q2d(video.time_base);
    startPts_ = video.start_time != AV_NOPTS_VALUE ? video.start_time : 0;
    const double rate = video.avg_frame_rate.num > 0 && video.avg_frame_rate.den > 0 ? av_q2d(video.avg_frame_rate)
                                                                                       : kFallbackFrameRate;
    frameDuration_ = 1.0 / rate;
    return true;
  }

  Result DecodeNext(double& time, std::string& fault) override {
    const int result = Decode(time);
    if (result > 0) return Result::Frame;
    if (result == 0) return Result::End;
    fault = ErrorText(result);
    return Result::Fault;
  }

  void TakeNext() override {
    av_frame_unref(current_);
    av_frame_move_ref(current_, next_);
  }

  bool Rewind() override {
    if (av_seek_frame(format_, stream_, startPts_, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(codec_);
    av_frame_unref(next_);
    decodedSinceStart_ = 0;
    return true;
  }

  int64_t DecodedSinceStart() const override { return decodedSinceStart_; }

  double FrameDuration() const override { return frameDuration_; }

  const uint8_t* Convert(int width, int height, int& stride) override {
    const AVFrame& frame = *current_;
    scaler_ = sws_getCachedContext(scaler_, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                   width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) return nullptr;
    // swscale's vector code writes whole blocks, past the end of a line and of the last one: rows are padded to
    // a 64-byte stride and a spare row follows them.
    stride = (width * 4 + 63) / 64 * 64;
    pixels_.resize(static_cast<size_t>(stride) * static_cast<size_t>(height + 1));
    uint8_t* planes[4] = {pixels_.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {stride, 0, 0, 0};
    sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, planes, strides);
    return pixels_.data();
  }

 private:
  /// Decodes the next frame into `next_`: 1 when there is one, 0 at the end, an FFmpeg error code otherwise.
  int Decode(double& time) {
    while (true) {
      int result = avcodec_receive_frame(codec_, next_);
      if (result == 0) {
        const int64_t pts = next_->best_effort_timestamp;
        time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startPts_) * timeBase_
                                     : static_cast<double>(decodedSinceStart_) * frameDuration_;
        ++decodedSinceStart_;
        return 1;
      }
      if (result == AVERROR_EOF) return 0;
      if (result != AVERROR(EAGAIN)) return result;
      result = av_read_frame(format_, packet_);
      if (result == AVERROR_EOF) {
        // Drains what the decoder still holds.
        avcodec_send_packet(codec_, nullptr);
        continue;
      }
      if (result < 0) return result;
      if (packet_->stream_index == stream_) result = avcodec_send_packet(codec_, packet_);
      av_packet_unref(packet_);
      // A damaged packet is skipped; the decoder picks up again at the next one it can read.
      if (result < 0 && result != AVERROR_INVALIDDATA) return result;
    }
  }

  AVIOContext* file_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* next_ = nullptr;
  AVFrame* current_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  double timeBase_ = 0.0;
  int64_t startPts_ = 0;
  double frameDuration_ = 1.0 / kFallbackFrameRate;
  int64_t decodedSinceStart_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace
}  // namespace engine

extern "C" __attribute__((visibility("default"))) engine::VideoDecoder* ZintarOpenVideoDecoder(const char* path,
                                                                                              std::string& failure) {
  // Every failure is reported through the player's own log line; FFmpeg's would repeat it on the console.
  av_log_set_level(AV_LOG_FATAL);
  auto decoder = std::make_unique<engine::FfmpegVideoDecoder>();
  if (!decoder->Open(path, failure)) return nullptr;
  return decoder.release();
}

static_assert(std::is_same_v<decltype(ZintarOpenVideoDecoder), engine::OpenVideoDecoderFunction>,
              "the entry point is called through the type the player loads it as");
