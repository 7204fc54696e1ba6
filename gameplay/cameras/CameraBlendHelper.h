#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraBrain;
class Routine;
class VirtualCamera;
}  // namespace engine

namespace Game::Zintar::Scripts::Utility {

/// Watches a camera brain and tells when a blend between two virtual cameras is nearly done and when it ended.
/// Progress is measured by distance: how close the brain's output stands to the incoming camera, relative to
/// where the outgoing camera stood.
class CameraBlendHelper final : public engine::Component {
 public:
  /// Seconds between two looks at the brain while a blend is watched (scaled time).
  static constexpr float CHECK_BRAIN_IS_BLENDING_REPEAT_RATE = 0.1f;
  /// Share of a blend past which it counts as nearly done.
  static constexpr float kCompletingProgress = 0.95f;

  /// (current camera, previous camera).
  using CameraBlendEvent = engine::Event<engine::Ref<engine::VirtualCamera>, engine::Ref<engine::VirtualCamera>>;
  using CameraBlendView = engine::EventView<engine::Ref<engine::VirtualCamera>, engine::Ref<engine::VirtualCamera>>;

  /// Watches the given brain from creation on.
  explicit CameraBlendHelper(engine::Ref<engine::CameraBrain> cameraBrain) : cameraBrain_(cameraBrain) {}

  /// Raised on every look that finds a blend more than 95 % done, until it ends.
  static CameraBlendView BlendCompleting() { return blendCompleting_.View(); }
  /// Raised once when a watched blend has ended.
  static CameraBlendView BlendCompleted() { return blendCompleted_.View(); }
  /// Listeners set with the scene, called when a watched blend has ended (before BlendCompleted).
  CameraBlendView OnCameraBlendCompleteEvent() { return onCameraBlendCompleteEvent_.View(); }
  /// The last measured progress, 0 to 1.
  float ProgressPercentage() const { return progressPercentage_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartPolling();
  void OnCameraActivated(engine::Ref<engine::VirtualCamera> incoming, engine::Ref<engine::VirtualCamera> outgoing);
  engine::Routine PollBrain();
  /// One look at the brain; false once the blend has ended.
  bool Poll();

  static inline CameraBlendEvent blendCompleting_;
  static inline CameraBlendEvent blendCompleted_;
  engine::Ref<engine::CameraBrain> cameraBrain_;
  CameraBlendEvent onCameraBlendCompleteEvent_;
  engine::Subscription activation_;
  engine::Ref<engine::VirtualCamera> fromCamera_;
  engine::Ref<engine::VirtualCamera> toCamera_;
  float progressPercentage_ = 0.0f;
  // The poll routine while it runs, else 0; a blend is watched only while it does.
  engine::RoutineId poll_ = 0;
};

}  // namespace Game::Zintar::Scripts::Utility
