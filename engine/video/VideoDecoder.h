#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// One open video file, decoded a frame at a time. Decoders are made by the video module (VideoModule), which
/// is loaded on the first Prepare, so a program that never plays a video never loads the decoding libraries.
class VideoDecoder {
 public:
  /// What DecodeNext found.
  enum class Result { Frame, End, Fault };

  virtual ~VideoDecoder() = default;

  /// Decodes the next frame and holds it until TakeNext: Frame with its time in seconds from the first frame,
  /// End once every frame has been decoded, Fault with the decoder's reason in `fault`.
  virtual Result DecodeNext(double& time, std::string& fault) = 0;
  /// Makes the frame DecodeNext holds the current one.
  virtual void TakeNext() = 0;
  /// Back to the first frame, dropping the held one; false when the file cannot be sought.
  virtual bool Rewind() = 0;
  /// Frames decoded since the start or the last Rewind.
  virtual int64_t DecodedSinceStart() const = 0;
  /// Seconds each frame stays up, from the video's frame rate.
  virtual double FrameDuration() const = 0;
  /// The current frame stretched to width × height RGBA pixels, rows `stride` bytes apart; valid until the next
  /// call or the decoder's end; null when it cannot be converted to that size.
  virtual const uint8_t* Convert(int width, int height, int& stride) = 0;
};

/// The module's one entry point: opens and probes the file at `path` (its container told by its bytes); null,
/// with the reason in `failure`, when it holds no video that decodes. The caller owns the decoder.
using OpenVideoDecoderFunction = VideoDecoder*(const char* path, std::string& failure);

/// The entry point's symbol in the module.
inline constexpr const char* kOpenVideoDecoderSymbol = "ZintarOpenVideoDecoder";

}  // namespace engine
