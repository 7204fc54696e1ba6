/*
 * Runs the in-match screen: the score rows, the goal and time-up notices, and an indicator for a
 * ball that is out of view. Opening fills the rows, measures the rectangles the indicator moves in
 * and subscribes to match start and kick-off; match start then adds the time-up and goal
 * subscriptions and picks up the game camera. Late updates place the indicator from that camera
 * and those rectangles, so they do nothing until the panel has been opened and a match has begun.
 * Closing drops the subscriptions and the camera, which stops the updates again.
 */
#include "flow/InGamePanel.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/CameraController.h"
#include "flow/GameState.h"
#include "flow/InGamePanelParams.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/display/GoalAnimBehaviour.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "services/ads/AdController.h"

namespace Game::Scripts::Views::Panels {
namespace {

using Controllers::MatchController;
using Controllers::SceneController;
using Qelvane::Controllers::AdController;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Zintar::Scripts::Behaviours::BallBehaviour;

}  // namespace

void InGamePanel::OnStart() {
  if (engine::GameObject* cursor = CursorIndicator.Get()) engine::Object::Destroy(cursor);
}

void InGamePanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  PanelView::Open(params);
  engine::ui::RectTransform& own = engine::ui::RectTransform::Of(GetGameObject());
  engine::ui::RectTransform* parent = own.ParentRect();
  // The indicator moves within the grandparent's rectangle, so the bounds below and the per-frame
  // mapping both rely on it; the panel's own rectangle stands in when the hierarchy is too
  // shallow.
  engine::ui::RectTransform* spanned = parent != nullptr ? parent->ParentRect() : nullptr;
  if (spanned == nullptr) {
    engine::Log::Error("InGamePanel: it has no grandparent rectangle; the ball indicator spans the panel itself.");
    spanned = &own;
  }
  mainRect_ = spanned;

  if (const auto* request = dynamic_cast<const Models::InGamePanelParams*>(params.get())) {
    // Row order is fixed: player, first bot, second bot. The loop indexes this array by row, so
    // ScoreElements must not hold more than three entries; unset rows are skipped.
    const Models::TeamData* sides[] = {&request->PlayerData, &request->Bot1Data, &request->Bot2Data};
    for (size_t row = 0; row < ScoreElements.size(); ++row)
      if (auto* score = ScoreElements[row].Get()) score->Set(*sides[row]);
  } else {
    engine::Log::Error("InGamePanel: opened without an in-match request; the score rows keep their sides.");
  }

  const engine::ui::Rect main = spanned->GetRect();
  engine::ui::Vector2 indicator{0.0f, 0.0f};
  if (engine::ui::RectTransform* rect = BallIndicatorTransform.Get()) {
    const engine::ui::Rect own = rect->GetRect();
    indicator = {own.width, own.height};
  }
  // The inner bounds lose half an indicator on each side, so an indicator with a centred pivot
  // stays fully inside when clamped to them. For a 1000 by 600 main rectangle and a 100 by 100
  // indicator, inner x runs from -450 to 450 and y from -250 to 250, while the outer bounds run
  // from -500 to 500 and -300 to 300. Without an indicator the two are equal.
  const float innerWidth = main.width - indicator.x;
  const float innerHeight = main.height - indicator.y;
  ballIndicatorInnerBounds_ = {-innerWidth / 2.0f, -innerHeight / 2.0f, innerWidth, innerHeight};
  ballIndicatorOuterBounds_ = {-main.width / 2.0f, -main.height / 2.0f, main.width, main.height};
  if (engine::ui::Image* background = BallIndicatorBackgroundImage.Get())
    background->SetColor(BallIndicatorDefaultColor);

  matchStarted_ = MatchController::MatchStarted().Subscribe(GetHandle(), [this] { OnMatchStarted(); });
  kickOffDone_ = MatchController::KickOffDone().Subscribe(GetHandle(), [this] { OnKickOffDone(); });
  IsSuccess = false;
  if (auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup())
    allPopupsClosed_ =
        popups->AllPopupsClosed().Subscribe(GetHandle(), [] {
          if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(true);
        });
}

void InGamePanel::Close() {
  PanelView::Close();
  allPopupsClosed_.Reset();
  matchStarted_.Reset();
  kickOffDone_.Reset();
  timeUp_.Reset();
  goalScored_.Reset();
  OnClosed();
  // With no camera, UpdateBallIndicator returns at its first check, so late updates after closing
  // leave the indicator alone until the next match start.
  gameCam_ = {};
  if (Behaviours::GoalAnimBehaviour* goal = GoalTextBehaviour.Get()) goal->GetGameObject().SetActive(false);
  if (engine::GameObject* timesUp = TimesUpContainer.Get()) timesUp->SetActive(false);
}

void InGamePanel::OnMatchStarted() {
  timeUp_ = MatchController::TimeUp().Subscribe(GetHandle(), [this] { OnTimeUp(); });
  goalScored_ = MatchController::GoalScored().Subscribe(
      GetHandle(), [this](Zintar::Scripts::Behaviours::PlayerBehaviour&) { OnGoalScored(); });
  Controllers::CameraController* cameras = Controllers::CameraController::Instance();
  gameCam_ = cameras != nullptr ? cameras->GameCamera() : nullptr;
}

void InGamePanel::OnKickOffDone() {
  if (Behaviours::GoalAnimBehaviour* goal = GoalTextBehaviour.Get()) goal->KickOffReset();
}

void InGamePanel::OnGoalScored() {
  // A later goal restarts the wait, so close goals show the text once.
  if (CoroutineController::IsCoroutineRunning(kGoalTextKey)) CoroutineController::StopCoroutine(kGoalTextKey);
  CoroutineController::DoAfterGivenTime(
      GetHandle(), Models::GameConfig::Instance().GoalConfettiDelay,
      [this] {
        if (Behaviours::GoalAnimBehaviour* goal = GoalTextBehaviour.Get()) goal->GetGameObject().SetActive(true);
        // The indicator stays hidden after this as long as the match state is not Playing, because
        // UpdateBallIndicator returns before it could show it again.
        SetIndicatorShown(false);
      },
      kGoalTextKey, false, true);
}

void InGamePanel::OnTimeUp() {
  if (engine::GameObject* timesUp = TimesUpContainer.Get()) timesUp->SetActive(true);
}

void InGamePanel::OnLateUpdate() { UpdateBallIndicator(); }

// Prefers the ball set in the content; otherwise walks from the scene to the field, its player and
// that player's ball, returning null as soon as a link is missing.
BallBehaviour* InGamePanel::FollowedBall() const {
  if (BallBehaviour* authored = Ball.Get()) return authored;
  SceneController* scene = SceneController::Instance();
  auto* field = scene != nullptr ? scene->GameField() : nullptr;
  auto* player = field != nullptr ? field->Player() : nullptr;
  return player != nullptr ? player->Ball() : nullptr;
}

void InGamePanel::SetIndicatorShown(bool shown) {
  if (engine::ui::RectTransform* indicator = BallIndicatorTransform.Get()) indicator->GetGameObject().SetActive(shown);
}

void InGamePanel::UpdateBallIndicator() {
  const engine::Camera* camera = gameCam_.Get();
  engine::ui::RectTransform* main = mainRect_.Get();
  engine::ui::RectTransform* indicator = BallIndicatorTransform.Get();
  if (camera == nullptr || main == nullptr || indicator == nullptr) return;
  const SceneController* scene = SceneController::Instance();
  const MatchController* match = scene != nullptr ? scene->Match() : nullptr;
  if (match == nullptr || match->State() != Models::GameState::Playing) return;
  const BallBehaviour* ball = FollowedBall();
  if (ball == nullptr) return;

  const engine::Vector3 ballPosition = ball->GetGameObject().GetTransform().Position();
  const engine::Transform& view = camera->GetGameObject().GetTransform();
  // Behind the camera the projection mirrors; the indicator keeps its last state.
  if (glm::dot(ballPosition - view.Position(), view.Forward()) <= 0.0f) return;

  const engine::Vector3 screen = camera->WorldToScreenPoint(ballPosition);
  const engine::ui::Rect spanned = main->GetRect();
  // Turns pixels into offsets from the rectangle's centre. On a screen 1920 pixels wide with a
  // rectangle 1000 units wide, screen x 2400 gives (1.25 - 0.5) * 1000 = 750, and x 960 gives 0.
  const engine::ui::Vector2 point{(screen.x / static_cast<float>(engine::Screen::Width()) - 0.5f) * spanned.width,
                                  (screen.y / static_cast<float>(engine::Screen::Height()) - 0.5f) * spanned.height};
  const engine::ui::Rect& outer = ballIndicatorOuterBounds_;
  if (point.x >= outer.XMin() && point.x <= outer.XMax() && point.y >= outer.YMin() && point.y <= outer.YMax()) {
    SetIndicatorShown(false);
    return;
  }
  SetIndicatorShown(true);
  // Each axis is clamped on its own, so a ball off to one side keeps its height: with inner limits
  // of 450 and 250, (750, 100) becomes (450, 100).
  const engine::ui::Rect& inner = ballIndicatorInnerBounds_;
  indicator->SetAnchoredPosition(
      {std::clamp(point.x, inner.XMin(), inner.XMax()), std::clamp(point.y, inner.YMin(), inner.YMax())});
}

}  // namespace Game::Scripts::Views::Panels
