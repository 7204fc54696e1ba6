/*
 * Keeps the list of ball colliders that push the net and passes it to the cloth. Balls enter
 * through Register, either in bulk at match start or singly through OnBallActivated, and both
 * paths finish in ApplyColliders. pairs_ is the lasting list and may hold references to destroyed
 * colliders; clothColliders_ is rebuilt from it with the live ones only.
 */
#include "gameplay/display/GoalNetBehaviour.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/SphereCollider.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/field/ShootingStageBehaviour.h"

namespace Game::Scripts::Behaviours {

using Zintar::Scripts::Behaviours::BallBehaviour;

void GoalNetBehaviour::OnCreate() {
  matchStarted_ = Controllers::MatchController::MatchStarted().Subscribe(GetHandle(), [this] { OnMatchStarted(); });
}

void GoalNetBehaviour::OnDestroy() { matchStarted_.Reset(); }

// Adds to the list without clearing it, so balls from earlier matches stay; Register keeps them
// from doubling. Placements without a model or a ball are skipped.
void GoalNetBehaviour::OnMatchStarted() {
  Controllers::SceneController* scene = Controllers::SceneController::Instance();
  const Field::GameFieldBehaviour* field = scene != nullptr ? scene->GameField() : nullptr;
  if (field != nullptr)
    for (Zintar::Scripts::Behaviours::ShootingStageBehaviour* stage : field->Stages())
      for (int index = 0; index < stage->GetShooterCount(); ++index)
        if (const Zintar::Scripts::Models::ShooterStageModel* placement = stage->GetShooterPlacement(index))
          if (BallBehaviour* ball = placement->GetBall()) Register(*ball);
  // Runs even when no scene or field was found, so the net still restarts with the balls already
  // known.
  ApplyColliders();
}

void GoalNetBehaviour::OnBallActivated(BallBehaviour& ball, bool active) {
  if (active) {
    Register(ball);
  } else {
    const engine::SphereCollider* collider = ball.GetComponent<engine::SphereCollider>();
    const auto pair = std::find_if(pairs_.begin(), pairs_.end(),
                                   [collider](const ColliderPair& entry) { return entry.first.Get() == collider; });
    // The null test matters: a destroyed collider's entry also yields null, so a ball without a
    // collider could otherwise match and erase that entry.
    if (collider == nullptr || pair == pairs_.end())
      engine::Log::Error("Collider doesn't exists");
    else
      pairs_.erase(pair);
  }
  ApplyColliders();
}

bool GoalNetBehaviour::Register(BallBehaviour& ball) {
  engine::SphereCollider* collider = ball.GetComponent<engine::SphereCollider>();
  if (collider == nullptr) return false;
  // Pooled balls come back match after match: each pushes the net once, however often it is seen.
  const bool known = std::any_of(pairs_.begin(), pairs_.end(),
                                 [collider](const ColliderPair& entry) { return entry.first.Get() == collider; });
  // The same collider fills both halves, which is how a single sphere is written as a pair.
  if (!known) pairs_.emplace_back(collider, collider);
  // True for a ball that was already listed too; only a missing collider gives false.
  return true;
}

void GoalNetBehaviour::ApplyColliders() {
  // Refilled before the net is looked up, so SphereColliders() is up to date even without a net
  // object.
  clothColliders_.clear();
  for (const ColliderPair& pair : pairs_)
    if (pair.first && pair.second) clothColliders_.push_back(pair);
  engine::GameObject* net = Net.Get();
  if (net == nullptr) return;
  if (engine::Cloth* cloth = net->GetComponent<engine::Cloth>()) {
    // A pair is one ball, so the cloth takes one sphere per pair.
    std::vector<engine::Ref<engine::SphereCollider>> spheres;
    // Taking only the first half loses nothing, since Register stores the same collider in both.
    for (const ColliderPair& pair : clothColliders_) spheres.push_back(pair.first);
    cloth->SetSphereColliders(std::move(spheres));
  } else {
    engine::Log::Warning("GoalNetBehaviour: the net object '" + net->Name() + "' has no cloth; nothing follows the balls.");
  }
  // Must follow the handover above, so that the cloth restarts with the new list.
  net->SetActive(false);
  net->SetActive(true);
}

}  // namespace Game::Scripts::Behaviours
