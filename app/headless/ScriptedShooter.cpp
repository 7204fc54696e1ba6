/*
 * Takes the human's shots through a small state machine that OnUpdate steps once per frame: wait
 * until a shot is allowed, think, drag, then hold off before looking again. PressTowardsAim opens
 * the gesture by turning a random point around the goal mouth into a start point and a swipe
 * vector. PointerAt then walks along that vector to give the later drag and release positions. The
 * phases keep the pointer events in the order down, begin drag, drag, up.
 */
#include "app/headless/ScriptedShooter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/config/GameConfig.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/input/PlayerInputController.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"

namespace app {
namespace {

using ::Game::Zintar::Scripts::Controllers::PlayerInputController;

engine::ui::PointerEventData At(const engine::Vector3& point) {
  engine::ui::PointerEventData data;
  data.position = engine::ui::Vector2(point.x, point.y);
  return data;
}

}  // namespace

void ScriptedShooter::OnUpdate() {
  PlayerInputController* input = input_.Get();
  if (input == nullptr) return;
  auto* human = input->Player();
  const bool canShoot = input->IsActive() && human != nullptr && human->IsReadyToShoot();
  switch (phase_) {
    case Phase::Waiting:
      if (!canShoot) return;
      timer_ = engine::Random::Global().Range(kMinThinkSeconds, kMaxThinkSeconds);
      phase_ = Phase::Thinking;
      return;
    case Phase::Thinking:
      // Losing the chance to shoot drops the think time; the next chance draws a new one.
      if (!canShoot) {
        phase_ = Phase::Waiting;
        return;
      }
      timer_ -= engine::Time::DeltaTime();
      if (timer_ > 0.0f) return;
      if (!PressTowardsAim()) {
        phase_ = Phase::Waiting;
        return;
      }
      dragFrame_ = 0;
      phase_ = Phase::Dragging;
      return;
    case Phase::Dragging:
      // canShoot isn't consulted here, so a finger that is down still gets its pointer up. With
      // kDragFrames at 4, the drags land at 1/4, 1/2 and 3/4 of the swipe and the fourth frame
      // releases at its end.
      ++dragFrame_;
      if (dragFrame_ < kDragFrames) {
        input->OnDrag(At(PointerAt(static_cast<float>(dragFrame_) / kDragFrames)));
        return;
      }
      input->OnPointerUp(At(PointerAt(1.0f)));
      timer_ = kRetrySeconds;
      phase_ = Phase::Released;
      return;
    case Phase::Released:
      timer_ -= engine::Time::DeltaTime();
      // Leaves at once when the human is no longer ready, else when the retry time runs out;
      // Waiting then checks readiness again.
      if (!canShoot || timer_ <= 0.0f) phase_ = Phase::Waiting;
      return;
  }
}

bool ScriptedShooter::PressTowardsAim() {
  PlayerInputController* input = input_.Get();
  auto* human = input->Player();
  auto* area = input->ShootingArea();
  engine::Camera* camera = input->Camera();
  // Checked before any random draw, so a failed attempt uses up no aim numbers.
  if (human == nullptr || area == nullptr || camera == nullptr || human->Ball() == nullptr) return false;

  const auto [goalMin, goalMax] = area->GetGoalMinMax();
  // The corners may come in either order; the componentwise minimum keeps size from going
  // negative.
  const engine::Vector3 low = glm::min(goalMin, goalMax);
  const engine::Vector3 size = glm::max(goalMin, goalMax) - low;
  engine::Random& random = engine::Random::Global();
  engine::Vector3 aim = (goalMin + goalMax) * 0.5f;
  // A mouth 4 wide starting at x = -2 gives aims from -2.6 to 2.6. The height gets its margin only
  // at the top, so no aim lies below the mouth.
  aim.x = low.x + size.x * random.Range(-kAimMargin, 1.0f + kAimMargin);
  aim.y = low.y + size.y * random.Range(0.0f, 1.0f + kAimMargin);

  // The input lays the scaled swipe onto the ball's screen point: undo the scale to land on the aim.
  const engine::Vector3 goalMid = (goalMin + goalMax) * 0.5f;
  const float depth = std::abs(human->GetTransform().Position().z - goalMid.z);
  const glm::vec2 scale = input->GetInputScale(goalMid, depth);
  const engine::Vector3 ballScreen = camera->WorldToScreenPoint(human->Ball()->GetTransform().Position());
  const engine::Vector3 aimScreen = camera->WorldToScreenPoint(aim);
  // An aim 200 pixels to the side at a scale of 0.5 needs a 400 pixel swipe. The 0.01 floor
  // prevents division by zero, and an aim below the ball gives no downward swipe.
  swipe_ = engine::Vector3((aimScreen.x - ballScreen.x) / std::max(scale.x, 0.01f),
                           std::max(aimScreen.y - ballScreen.y, 0.0f) / std::max(scale.y, 0.01f), 0.0f);
  // A swipe must be upward and long enough to count.
  const float shortest = ::Game::Scripts::Models::GameConfig::Instance().InputBlockThreshold + 2.0f;
  // Only the upward part is raised, which alone makes the swipe long enough and leaves its
  // sideways part as aimed.
  if (glm::length(swipe_) < shortest) swipe_.y = shortest;

  start_ = engine::Vector3(0.5f * static_cast<float>(engine::Screen::Width()),
                           0.15f * static_cast<float>(engine::Screen::Height()), 0.0f);
  input->OnPointerDown(At(start_));
  input->OnBeginDrag(At(start_));
  ++swipes_;
  return true;
}

engine::Vector3 ScriptedShooter::PointerAt(float share) const { return start_ + swipe_ * share; }

}  // namespace app
