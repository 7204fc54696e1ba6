#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace engine {

class RenderTexture;

/// Plays a local video file into a render texture, frame by frame at the video's own rate on the scaled game
/// clock, each frame stretched to the texture's size. Prepare opens and probes the file (its container is read
/// from its bytes, whatever its name says) and reports on a later frame: PrepareCompleted, or ErrorReceived
/// with the reason, also logged. At the end a looping player starts again from the first frame; another stops
/// and goes back to the start. Without a GPU frames are decoded all the same, so the texture's pixels change.
class VideoPlayer final : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  /// The file to play, a path on this device; takes effect at the next Prepare.
  void SetUrl(std::string localPath);
  const std::string& Url() const { return url_; }
  /// Whether the end starts it again from the first frame; false by default.
  void SetLooping(bool looping) { looping_ = looping; }
  bool IsLooping() const { return looping_; }
  /// The texture frames are drawn into; null, or one destroyed since, decodes without drawing.
  void SetTargetTexture(RenderTexture* texture);
  RenderTexture* TargetTexture() const;

  /// Opens the file afresh, closing what was open; the outcome is raised on a later frame.
  void Prepare();
  /// Raised on the frame after a Prepare that opened the file.
  EventView<VideoPlayer&> PrepareCompleted() { return prepareCompleted_.View(); }
  /// Raised on the frame after a Prepare that failed, or when decoding fails while playing, with the reason.
  EventView<VideoPlayer&, std::string> ErrorReceived() { return errorReceived_.View(); }

  /// Plays from where it stands; before the file is prepared it prepares it first and plays once it is.
  void Play();
  /// Stops and goes back to the first frame; the texture keeps the last frame shown.
  void Stop();
  bool IsPrepared() const { return prepared_; }
  bool IsPlaying() const { return playing_; }
  /// Seconds into the video of the playing position.
  double Time() const { return time_; }
  /// Frames drawn into the texture (or decoded to be shown, without one) since the player was made.
  int64_t FramesShown() const { return framesShown_; }

 protected:
  void OnUpdate() override;

 private:
  struct Decoder;

  /// Stops, logs the reason and raises ErrorReceived with it now.
  void Fail(const std::string& reason);
  /// Decodes up to the playing position and shows the last frame reached.
  void Advance();
  /// Converts the decoder's current frame into the texture, when there is one.
  void Show();

  std::string url_;
  bool looping_ = false;
  uint64_t targetTexture_ = 0;
  std::unique_ptr<Decoder> decoder_;
  /// Whether a Prepare waits to report: the decoder (opened) or the failure (not) is told on the next update.
  bool reportPending_ = false;
  std::string pendingFailure_;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  double time_ = 0.0;
  int64_t framesShown_ = 0;
  Event<VideoPlayer&> prepareCompleted_;
  Event<VideoPlayer&, std::string> errorReceived_;
};

}  // namespace engine
