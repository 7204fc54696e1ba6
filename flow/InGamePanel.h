#pragma once

#include <array>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "framework/navigation/models/PanelView.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui
namespace Game::Scripts::Behaviours {
class GoalAnimBehaviour;
}
namespace Game::Zintar::Scripts::Behaviours {
class BallBehaviour;
class PlayerBehaviour;
}  // namespace Game::Zintar::Scripts::Behaviours
namespace Game::Zintar::Scripts::Views::Elements {
class ScoreElement;
}

namespace Game::Scripts::Views::Panels {

/// The panel shown while a match is played (content type "InGamePanel"): the three score rows, the GOAL text a
/// moment after every goal, the time's-up notice and the ball indicator, a marker held at the screen edge nearest
/// the ball while the ball is out of view. Opened with an InGamePanelParams; it follows the match's events.
class InGamePanel : public Qelvane::Plugins::QelNavigation::Models::PanelView {
 public:
  /// The routine key of the wait between a goal and its GOAL text.
  static constexpr const char* kGoalTextKey = "GoalScoredConfettiRoutine";

  /// The score rows: the player, the first bot, the second bot (authored).
  std::array<engine::Ref<Zintar::Scripts::Views::Elements::ScoreElement>, 3> ScoreElements;
  /// The GOAL text (authored).
  engine::Ref<Behaviours::GoalAnimBehaviour> GoalTextBehaviour;
  /// The time's-up notice (authored).
  engine::Ref<engine::GameObject> TimesUpContainer;
  /// The indicator's rectangle, anchored at the panel's centre (authored).
  engine::Ref<engine::ui::RectTransform> BallIndicatorTransform;
  /// The indicator's background and the colour it takes on every open (authored).
  engine::Ref<engine::ui::Image> BallIndicatorBackgroundImage;
  engine::Color BallIndicatorDefaultColor = engine::Color::White();
  /// The ball the indicator follows; when none is set, the human shooter's ball of the current field.
  engine::Ref<Zintar::Scripts::Behaviours::BallBehaviour> Ball;
  /// A pointer marker used while authoring; destroyed when the panel starts (optional).
  engine::Ref<engine::GameObject> CursorIndicator;

  using PanelView::Open;
  /// Gives the score rows their sides, sizes the indicator's bounds to the screen and follows the match.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Hides the screen, stops following the match, reports closed and hides the GOAL and time's-up texts.
  void Close() override;

  /// The rectangle the indicator stays inside, in panel units from the centre.
  const engine::ui::Rect& BallIndicatorInnerBounds() const { return ballIndicatorInnerBounds_; }
  /// The rectangle outside which the ball counts as out of view.
  const engine::ui::Rect& BallIndicatorOuterBounds() const { return ballIndicatorOuterBounds_; }
  /// Places the indicator for the ball's position this frame; see the class.
  void UpdateBallIndicator();

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void OnMatchStarted();
  void OnKickOffDone();
  void OnGoalScored();
  void OnTimeUp();
  Zintar::Scripts::Behaviours::BallBehaviour* FollowedBall() const;
  void SetIndicatorShown(bool shown);

  engine::Ref<engine::ui::RectTransform> mainRect_;
  engine::ui::Rect ballIndicatorInnerBounds_;
  engine::ui::Rect ballIndicatorOuterBounds_;
  engine::Ref<engine::Camera> gameCam_;
  engine::Subscription matchStarted_;
  engine::Subscription kickOffDone_;
  engine::Subscription timeUp_;
  engine::Subscription goalScored_;
  engine::Subscription allPopupsClosed_;
};

}  // namespace Game::Scripts::Views::Panels
