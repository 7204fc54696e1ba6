#pragma once

#include <glm/vec2.hpp>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Camera;
}
namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
class ShootingAreaBehaviour;
}  // namespace Game::Zintar::Scripts::Behaviours
namespace Game::Zintar::Scripts::Models {
class ShooterStageModel;
}

namespace Game::Zintar::Scripts::Controllers {

/// Turns the human's swipe over its screen area into the human shooter's shot. The swipe from the touch point to
/// the release point, scaled by how far the shooter stands from the goal, is laid onto the screen from the ball's
/// screen point, carried into the world at the goal's depth and projected onto the goal plane; an aim inside the
/// goal as seen on screen snaps to the best goal target. A drag still held one second after it began shoots by
/// itself; a downward swipe makes the shooter dance. It listens only while the race lets the human shoot.
/// The handlers take the toolkit's pointer data (only its position, screen pixels with y up, is read), so a
/// scripted player may call them directly or play samples through the event system.
class PlayerInputController final : public engine::Component,
                                    public engine::ui::IPointerDownHandler,
                                    public engine::ui::IBeginDragHandler,
                                    public engine::ui::IDragHandler,
                                    public engine::ui::IPointerUpHandler {
 public:
  /// Seconds of scaled time a held drag waits before it shoots by itself.
  static constexpr float kAutoShotSeconds = 1.0f;

  /// Raised for every accepted swipe (long enough, not downward), before the target is chosen.
  static engine::EventView<> Swiped() { return swiped_.View(); }

  /// The finger went down: remembers the touch point while active.
  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  /// A drag began: starts its one-second auto-shot while active, once per drag.
  void OnBeginDrag(const engine::ui::PointerEventData& eventData) override;
  /// The finger moved: begins the drag if not yet begun, and keeps the latest point until the auto-shot fired.
  void OnDrag(const engine::ui::PointerEventData& eventData) override;
  /// The finger was lifted: stops the auto-shot, keeps the release point and shoots, while active.
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

  /// Evaluates the swipe and shoots, dances or does nothing (no human shooter, area, camera or readiness).
  void Shoot();
  /// The swipe scale of a shooter distanceToGoal metres (along z) in front of goalMidPoint: ClosestScale at the
  /// first stage's distance, FurthestScale at the last's or beyond.
  glm::vec2 GetInputScale(const engine::Vector3& goalMidPoint, float distanceToGoal);

  /// The kick-off is over: input becomes active.
  void OnReadyToPlay();
  /// Input becomes active when the placement's shooter is the human.
  void OnShooterEnteredStage(const Models::ShooterStageModel& model, bool last);
  /// Input stops when the human leaves a stage or anyone has won (last).
  void OnStageFinished(const Models::ShooterStageModel& model, bool last);

  /// Whether the human may shoot now; false whenever the component is enabled afresh.
  bool IsActive() const { return isActive_; }
  /// The race's human shooter, or null; valid until the end of the frame.
  Behaviours::PlayerBehaviour* Player() const;
  /// The goal's shooting area, found in the scene on first need and kept; valid until the end of the frame.
  Behaviours::ShootingAreaBehaviour* ShootingArea();
  /// The scene's main camera, found on first need and kept; valid until the end of the frame.
  engine::Camera* Camera();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Stops the stored auto-shot routine, if any.
  void StopDragRoutine();

  static inline engine::Event<> swiped_;

  engine::Ref<Behaviours::ShootingAreaBehaviour> shootingArea_;
  engine::Ref<engine::Camera> camera_;
  engine::RoutineId dragCoroutine_ = 0;
  engine::Vector3 startPoint_{0.0f};
  engine::Vector3 endPoint_{0.0f};
  bool dragBegin_ = false;
  bool dragging_ = false;
  bool isActive_ = false;
  bool scaleFallbackLogged_ = false;
};

}  // namespace Game::Zintar::Scripts::Controllers
