#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Controllers {
class PlayerInputController;
}

namespace app {

/// Plays the human's shots of a headless match through the touch aiming, as a finger would: whenever the human may
/// shoot it thinks for a random time, picks an aim point on the goal plane around the goal mouth and drags towards
/// it over a few frames through the input controller's pointer handlers (down, drag, up). Every draw comes from
/// the engine's global generator, so a seed replays the same shots.
class ScriptedShooter final : public engine::Component {
 public:
  /// Bounds of the think time before each shot, seconds of scaled time.
  static constexpr float kMinThinkSeconds = 0.3f;
  static constexpr float kMaxThinkSeconds = 1.5f;
  /// Frames from pointer down to release; well under the input's one-second auto-shot.
  static constexpr int kDragFrames = 4;
  /// Share of the goal mouth's width and height added on every side of it for the aim, so that some shots go wide
  /// or hit the frame.
  static constexpr float kAimMargin = 0.15f;
  /// Seconds after a release that did not shoot before the next try.
  static constexpr float kRetrySeconds = 0.5f;

  /// Drives the given input controller; it must live as long as this component.
  explicit ScriptedShooter(engine::Ref<Game::Zintar::Scripts::Controllers::PlayerInputController> input)
      : input_(input) {}

  /// Swipes started so far.
  int Swipes() const { return swipes_; }

 protected:
  void OnUpdate() override;

 private:
  enum class Phase { Waiting, Thinking, Dragging, Released };

  /// Picks the aim and presses the finger down; false when the aim cannot be computed now.
  bool PressTowardsAim();
  /// The finger's point after the given share of the drag.
  engine::Vector3 PointerAt(float share) const;

  engine::Ref<Game::Zintar::Scripts::Controllers::PlayerInputController> input_;
  Phase phase_ = Phase::Waiting;
  float timer_ = 0.0f;
  int dragFrame_ = 0;
  int swipes_ = 0;
  engine::Vector3 start_{0.0f};
  engine::Vector3 swipe_{0.0f};
};

}  // namespace app
