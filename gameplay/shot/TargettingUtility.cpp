/*
 * Scores each live target by weight over distance in one pass and keeps the best; a target's range
 * plays no part here.
 */
#include "gameplay/shot/TargettingUtility.h"

#include <glm/geometric.hpp>

#include "gameplay/shot/TargetBehaviour.h"

namespace Game::Zintar::Scripts::Utility {

Behaviours::TargetBehaviour* TargettingUtility::GetBestTarget(
    const engine::Vector3& position, const std::vector<engine::Ref<Behaviours::TargetBehaviour>>& targets) {
  Behaviours::TargetBehaviour* best = nullptr;
  float bestScore = 0.0f;
  for (const auto& ref : targets) {
    Behaviours::TargetBehaviour* target = ref.Get();
    if (target == nullptr) continue;
    // Weight 2 at distance 4 scores 0.5 and loses to weight 1 at distance 1, which scores 1.
    const float score = target->GetWeight() / glm::distance(position, target->GetTransform().Position());
    // Strictly greater, so the earlier target keeps a tie.
    if (score > bestScore) {
      best = target;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace Game::Zintar::Scripts::Utility
