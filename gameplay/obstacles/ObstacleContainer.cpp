/*
 * Measures piece velocities from position differences, for Get to hand out by index. OnCreate
 * sizes both arrays to the piece list, so that list must be filled before then and not grow
 * afterwards.
 */
#include "gameplay/obstacles/ObstacleContainer.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace Game::Zintar::Scripts::Behaviours {

Obstacle::Obstacle(engine::Collider& collider, const engine::Vector3& velocity)
    : Collider(&collider), Transform(&collider.GetTransform()), Velocity(velocity) {}

Obstacle ObstacleContainer::Get(int obstacleIndex) const {
  const size_t index = static_cast<size_t>(obstacleIndex);
  return Obstacle(*Obstacles.at(index), velocities_.at(index));
}

void ObstacleContainer::OnCreate() {
  positions_.assign(Obstacles.size(), engine::Vector3(0.0f));
  velocities_.assign(Obstacles.size(), engine::Vector3(0.0f));
}

void ObstacleContainer::OnUpdate() {
  // The threshold is about 0.022 s. At a steady 60 frames a second one frame's 0.017 falls short
  // and two frames' 0.033 passes, giving 30 samples a second.
  if (time_ > 1.0f / static_cast<float>(kUpdatesPerSecond)) {
    for (size_t i = 0; i < Obstacles.size(); ++i) {
      const engine::Collider* piece = Obstacles[i].Get();
      if (piece == nullptr) continue;
      const engine::Vector3 position = piece->GetTransform().Position();
      velocities_[i] = (position - positions_[i]) / time_;
      positions_[i] = position;
    }
    time_ = 0.0f;
  }
  time_ += engine::Time::DeltaTime();
}

}  // namespace Game::Zintar::Scripts::Behaviours
