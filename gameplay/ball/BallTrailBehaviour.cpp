/*
 * Ties a trail's renderers to its object's active state, so activating the trail copy is enough to
 * start drawing it.
 */
#include "gameplay/ball/BallTrailBehaviour.h"

#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace Game::Zintar::Scripts::Behaviours {

void BallTrailBehaviour::SetRendererState(bool state) {
  if (engine::TrailRenderer* trail = Trail.Get()) trail->SetEnabled(state);
  if (engine::Renderer* ribbon = RibbonTrail.Get()) ribbon->SetEnabled(false);
}

void BallTrailBehaviour::OnEnable() {
  Component::OnEnable();
  SetRendererState(true);
  // Otherwise old points could be joined to the ball's new position.
  if (engine::TrailRenderer* trail = Trail.Get()) trail->Clear();
}

void BallTrailBehaviour::OnDisable() {
  Component::OnDisable();
  SetRendererState(false);
}

}  // namespace Game::Zintar::Scripts::Behaviours
