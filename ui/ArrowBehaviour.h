#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class RectTransform;
}

namespace Game::Scripts::UI {

class LevelBarElement;

/// A marker at the front edge of a level bar's fill: it snaps there when enabled and follows the fill
/// every frame from the start of the bar's animation until the bar fills or the marker is disabled. The
/// scene content sets the public fields.
class ArrowBehaviour : public engine::Component {
 public:
  /// The bar it follows.
  engine::Ref<LevelBarElement> LevelBar;
  /// Horizontal offset added to the bar's arrow position, in canvas units.
  float OffsetArrow = 6.0f;

  /// The routine key it follows the bar under; one follower per key.
  const std::string& ArrowCoroutine() const { return arrowCoroutine_; }
  void SetArrowCoroutine(std::string key) { arrowCoroutine_ = std::move(key); }

  /// Follows the fill every frame until StopArrowMovement; a second request while following is refused by
  /// the routine registry (logged) and the running follow goes on.
  void StartArrowMovement();
  /// Stops following; nothing when not following.
  void StopArrowMovement();
  /// Moves to the bar's arrow position plus the offset, keeping its height.
  void SynchArrowPosToLevelBar();

  /// The bar's animation started: follow it.
  void OnLevelBarAnimationStarted();
  /// The bar filled: stop following and snap to the emptied fill.
  void OnEndArrowSynched();
  /// The bar filled: snap.
  void OnBarFilled();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Follow();
  /// Its own rectangle, looked up once: the follow snaps it every frame.
  engine::ui::RectTransform& Rect();

  std::string arrowCoroutine_;
  engine::Ref<engine::ui::RectTransform> rect_;
};

}  // namespace Game::Scripts::UI
