/*
 * Plays a looping hand animation that shows how to drag for a shot. Enabling the view starts a
 * delayed activation for players up to a level limit; the hand then rises, moves sideways while it
 * scales and fades, and a timed replay begins the round again. A swipe, a drag, the end of a
 * celebration or the closing of the in-game panel takes the hint down through Disable. The two
 * coroutine keys and enabled_ tie these paths together.
 */
#include "gameplay/display/DragToShootElement.h"

#include <functional>
#include <string>

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/MatchController.h"
#include "flow/MatchStatistics.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "gameplay/input/PlayerInputController.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;
namespace tween = engine::tween;

constexpr const char* kInGamePanel = "InGamePanel";

// Both parameters are taken by value because they must live in the coroutine's frame across the
// wait; a reference to the caller's temporary function would dangle by then.
engine::Routine WaitThenPlay(float seconds, std::function<void()> play) {
  co_yield engine::WaitForSeconds(seconds);
  play();
}

void StopIfRunning(const char* key) {
  if (CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
}

}  // namespace

void DragToShootElement::OnCreate() {
  if (engine::ui::Image* hand = HandImage.Get()) {
    // Recorded once, before any animation moves the hand, so each round can start from the same
    // place and size.
    defaultPosition_ = hand->GetTransform().Position();
    defaultScale_ = hand->GetTransform().LocalScale();
  }
  swiped_ = Zintar::Scripts::Controllers::PlayerInputController::Swiped().Subscribe(GetHandle(), [this] { Disable(); });
  celebrationEnded_ = Controllers::MatchController::CelebrationEnded().Subscribe(
      GetHandle(), [this](const Models::MatchStatistics&) { Disable(); });
  if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel())
    panelClosed_ = panels->Closed().Subscribe(GetHandle(), [this](const std::string& type) { OnPanelClosed(type); });
}

void DragToShootElement::OnDestroy() {
  swiped_.Reset();
  celebrationEnded_.Reset();
  panelClosed_.Reset();
}

void DragToShootElement::OnEnable() {
  enabled_ = true;
  // Above the limit no wait is started, so the hand is never scheduled from here.
  if (Models::PlayerData::Level() > kMaxHintLevel) return;
  // The delayed callbacks hold this reference and ask it again when they run, since the element
  // may be gone by then.
  engine::Ref<DragToShootElement> self(this);
  CoroutineController::StartCoroutine(GetHandle(),
                                      WaitThenPlay(kStartDelay,
                                                   [self] {
                                                     if (DragToShootElement* hint = self.Get())
                                                       hint->PlayHandAnimation();
                                                   }),
                                      std::string(kActivationKey), true);
}

// A view switched off takes its hint down, so that switching it on again starts afresh with the wait.
void DragToShootElement::OnDisable() { Disable(); }

void DragToShootElement::Disable() {
  // Cleared first, so a call to PlayHandAnimation that still arrives returns without showing the
  // hand.
  enabled_ = false;
  StopIfRunning(kActivationKey);
  if (engine::ui::Image* hand = HandImage.Get()) {
    // Two calls are needed because the fade runs on the image, while the moves and the scaling run
    // on its transform.
    tween::KillTweensOf(*hand);
    tween::KillTweensOf(hand->GetTransform());
    hand->GetGameObject().SetActive(false);
  }
  StopIfRunning(kReplayKey);
}

void DragToShootElement::OnDragInProgress(engine::Vector3, engine::Vector3) { Disable(); }

void DragToShootElement::OnPanelClosed(const std::string& contentType) {
  if (contentType == kInGamePanel) Disable();
}

void DragToShootElement::PlayHandAnimation() {
  engine::ui::Image* hand = HandImage.Get();
  if (!enabled_ || hand == nullptr) return;
  hand->GetGameObject().SetActive(true);
  engine::Transform& transform = hand->GetTransform();
  // The previous round left the hand displaced, scaled and faded out, so all three are put back
  // before the next one.
  transform.SetPosition(defaultPosition_);
  transform.SetLocalScale(defaultScale_);
  hand->SetColor(engine::Color::White());
  // Taken after the reset, so the movement targets do not drift from round to round. The callback
  // below copies it, as this function has returned by the time the rise ends.
  const engine::ui::Vector2 start = engine::ui::RectTransform::Of(hand->GetGameObject()).AnchoredPosition();

  engine::Ref<DragToShootElement> self(this);
  engine::Ref<engine::ui::Image> handRef(hand);
  tween::MoveLocalY(transform, start.y + VerticalMovement, VerticalMovementDuration)
      .SetEase(VerticalEase)
      .OnComplete([self, handRef, start] {
        DragToShootElement* hint = self.Get();
        engine::ui::Image* image = handRef.Get();
        if (hint == nullptr || image == nullptr) return;
        engine::Transform& handTransform = image->GetTransform();
        const float seconds = hint->HorizontalMovementDuration;
        // Only this sideways move carries the callback that schedules the replay; the scaling and
        // the fade run beside it.
        tween::MoveLocalX(handTransform, start.x + hint->HorizontalMovement, seconds)
            .SetEase(hint->HorizontalEase)
            .OnComplete([self] {
              if (DragToShootElement* again = self.Get())
                CoroutineController::DoAfterGivenTime(
                    again->GetHandle(), kReplayDelay,
                    [self] {
                      if (DragToShootElement* next = self.Get()) next->PlayHandAnimation();
                    },
                    std::string(kReplayKey), true, true);
            });
        tween::ScaleUniform(handTransform, hint->ScaleAmount, seconds).SetEase(hint->HorizontalEase);
        // The fade waits for half of the sideways move: with a duration of 2 seconds it begins
        // after 1.
        tween::Fade(*image, &engine::ui::Image::GetColor, &engine::ui::Image::SetColor, 0.0f, kFadeSeconds)
            .SetDelay(0.5f * seconds);
      });
}

}  // namespace Game::Scripts::Views::Elements
