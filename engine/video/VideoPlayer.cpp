#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoModule.h"

namespace engine {
namespace {

// Frames are due a hair early, so sixty updates of 1/60 s summed in floating point still reach a frame at 0.1 s.
constexpr double kTimeSlack = 1e-6;

}  // namespace

/// One open file: the module's decoder and where playing stands in it.
struct VideoPlayer::Decoder {
  /// Opens and probes the file; null, with the reason in `failure`, when it holds no video that decodes.
  static std::unique_ptr<Decoder> Open(const std::string& path, std::string& failure) {
    std::unique_ptr<VideoDecoder> frames = VideoModule::BesideProgram().Open(path, failure);
    if (frames == nullptr) return nullptr;
    auto decoder = std::make_unique<Decoder>();
    decoder->frames = std::move(frames);
    return decoder;
  }

  /// Back to the first frame; false when the file cannot be sought.
  bool Rewind() {
    if (!frames->Rewind()) return false;
    hasNext = false;
    atEnd = false;
    return true;
  }

  std::unique_ptr<VideoDecoder> frames;
  /// Whether the decoder holds the next frame, and when it is due (seconds from the first frame).
  bool hasNext = false;
  double nextTime = 0.0;
  /// Whether every frame has been taken, and when the last one's time is over.
  bool atEnd = false;
  double endTime = 0.0;
  bool hasCurrent = false;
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
      std::string fault;
      const VideoDecoder::Result result = decoder.frames->DecodeNext(decoder.nextTime, fault);
      if (result == VideoDecoder::Result::Fault) {
        Fail("its video could not be decoded (" + fault + ")");
        return;
      }
      if (result == VideoDecoder::Result::End) {
        if (decoder.frames->DecodedSinceStart() == 0) {
          Fail("it holds no frames");
          return;
        }
        // The last frame stays up for one frame's time.
        decoder.atEnd = true;
        decoder.endTime = decoder.nextTime + decoder.frames->FrameDuration();
        continue;
      }
      decoder.hasNext = true;
    }
    if (decoder.nextTime > time_ + kTimeSlack) break;
    decoder.frames->TakeNext();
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
  int stride = 0;
  const uint8_t* pixels = decoder.frames->Convert(texture->Width(), texture->Height(), stride);
  if (pixels == nullptr) {
    Fail("its frames cannot be converted to the texture's size");
    return;
  }
  texture->Upload(pixels, stride);
}

}  // namespace engine
