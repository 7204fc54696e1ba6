/*
 * Dresses a character body and switches its particles. A change of set, whether from SetParent
 * through AssignSet or from the player-set event, sends the old pooled effect back and then shows
 * either the new set's effect or the body's own particles. OnEnable joins events that all enabled
 * bodies share, so the ragdoll handlers first check through OwnsSetEffects that the event is
 * theirs, and Unsubscribe leaves those events on disable and on destroy.
 */
#include "gameplay/players/PlayerBodyBehaviour.h"

#include <string>

#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "flow/SetController.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "gameplay/helpers/RagdollHelper.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Scripts::Behaviours::Players {
namespace {

using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;
using Helpers::RagdollHelper;
using Zintar::Scripts::Behaviours::PlayerBehaviour;

void PlayOrStop(const engine::Ref<engine::ParticleSystem>& particle, bool play) {
  engine::ParticleSystem* live = particle.Get();
  if (live == nullptr) return;
  if (play) {
    live->Play(true);
  } else {
    live->Stop(true);
  }
}

}  // namespace

PlayerBehaviour* PlayerBodyBehaviour::Parent() const { return parent_.Get(); }

void PlayerBodyBehaviour::SetParent(PlayerBehaviour& parent) {
  GetGameObject().SetParent(&parent.GetGameObject(), false);
  GetTransform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  parent_ = &parent;
  AssignSet(parent.IsBot() ? Controllers::SetController::GetTeamSet(parent.Data())
                           : Controllers::SetController::GetPlayerSet());
}

void PlayerBodyBehaviour::AssignSet(Models::CustomizationsSet set) {
  set_ = std::move(set);
  // Must come before ShowSetEffects, which overwrites uniformEffects_: an effect still held there
  // would never go back to the pool.
  RecycleUniformEffects();
  if (set_.IsNamed()) {
    ShowSetEffects();
  } else {
    SetReplaceableParticlesShown(true);
  }
}

// Reads the set afresh from SetController, but lets the event's flag, not IsNamed, choose between
// the effect and the particles.
void PlayerBodyBehaviour::OnPlayerSetChanged(bool equippedNewSet) {
  set_ = Controllers::SetController::GetPlayerSet();
  RecycleUniformEffects();
  if (equippedNewSet) {
    ShowSetEffects();
  } else {
    SetReplaceableParticlesShown(true);
  }
}

void PlayerBodyBehaviour::SetCharacterUniform(std::shared_ptr<engine::Material> uniformMaterial) {
  if (uniformMaterial == nullptr) return;
  for (const engine::Ref<engine::Renderer>& renderer : UniformRenderers)
    if (engine::Renderer* live = renderer.Get()) live->SetSharedMaterial(uniformMaterial);
}

void PlayerBodyBehaviour::SetCharacterHat(const engine::Template* hatObject) {
  if (engine::GameObject* current = hat_.Get()) QelObjectPoolManager::Recycle(current);
  // Cleared before the null check, so a body left without a hat does not keep pointing at one now
  // in the pool.
  hat_.Reset();
  if (hatObject == nullptr) return;
  engine::GameObject* hat = QelObjectPoolManager::Spawn(*hatObject, HatParentTransform.Get());
  hat_ = hat;
  const int layer = GetGameObject().Layer();
  hat->SetLayer(layer);
  if (!hat->Children().empty()) hat->Children().front()->SetLayer(layer);
}

void PlayerBodyBehaviour::PlayBallHitParticle() {
  if (engine::ParticleSystem* particle = BallHitParticle.Get()) particle->Play();
}

// Level 1 plays sprint and stops fury, 2 plays both, and 0 or -1 stops both. The event is raised
// inside the fury loop, so an empty FuryParticles raises nothing.
void PlayerBodyBehaviour::SetRunningLevel(int level) {
  for (const engine::Ref<engine::ParticleSystem>& sprint : SprintParticles) PlayOrStop(sprint, level > 0);
  const bool fury = level > 1;
  for (const engine::Ref<engine::ParticleSystem>& particle : FuryParticles) {
    PlayOrStop(particle, fury);
    furryModeActivated_.Raise(fury);
  }
}

void PlayerBodyBehaviour::StopRunningParticles() { SetRunningLevel(-1); }

void PlayerBodyBehaviour::ToggleFullChargeParticle(bool toggle) {
  engine::ParticleSystem* glow = FullChargeParticle.Get();
  if (glow == nullptr) return;
  if (toggle) {
    glow->Play(true);
  } else {
    // Clearing also removes the particles already out, so the glow vanishes at once.
    glow->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  }
}

void PlayerBodyBehaviour::FireCollisionParticle() {
  if (engine::ParticleSystem* burst = CollideParticle.Get()) burst->Play(true);
}

// The ragdoll events reach every enabled body, so when one of two bodies falls, the address check
// fails in the other. A body without a RagdollHelper matches no sender, as null equals no object's
// address. The test for a live effect is what lets the callers dereference uniformEffects_.
bool PlayerBodyBehaviour::OwnsSetEffects(const RagdollHelper& ragdoll) const {
  return set_.IsNamed() && uniformEffects_.Get() != nullptr && ragdollHelper_.Get() == &ragdoll;
}

void PlayerBodyBehaviour::OnRagdolled(RagdollHelper& ragdoll) {
  if (OwnsSetEffects(ragdoll)) uniformEffects_->SetActive(false);
}

void PlayerBodyBehaviour::OnRagdollDisabled(RagdollHelper& ragdoll) {
  if (OwnsSetEffects(ragdoll)) uniformEffects_->SetActive(true);
}

void PlayerBodyBehaviour::Reset() {
  GetTransform().SetLocalPosition(engine::Vector3(0.0f));
  GetTransform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void PlayerBodyBehaviour::OnEnable() {
  Log.Debug("BODY ENABLED:" + std::to_string(GetInstanceId()));
  Controllers::SetController::PlayerSetChanged().Subscribe(this, &PlayerBodyBehaviour::OnPlayerSetChanged);
  // Found before the ragdoll events are joined, since OwnsSetEffects compares each sender with it.
  ragdollHelper_ = GetGameObject().GetComponent<RagdollHelper>();
  RagdollHelper::RagdollDisabled().Subscribe(this, &PlayerBodyBehaviour::OnRagdollDisabled);
  RagdollHelper::Ragdolled().Subscribe(this, &PlayerBodyBehaviour::OnRagdolled);
}

void PlayerBodyBehaviour::OnDisable() {
  Log.Debug("BODY DISABLED:" + std::to_string(GetInstanceId()));
  Unsubscribe();
}

void PlayerBodyBehaviour::OnDestroy() { Unsubscribe(); }

// Must mirror the subscriptions in OnEnable; one left behind would still call a body that is
// disabled or destroyed.
void PlayerBodyBehaviour::Unsubscribe() {
  // Removing a handler that is not there changes nothing, so a body destroyed after its disable is safe.
  Controllers::SetController::PlayerSetChanged().Unsubscribe(this, &PlayerBodyBehaviour::OnPlayerSetChanged);
  RagdollHelper::RagdollDisabled().Unsubscribe(this, &PlayerBodyBehaviour::OnRagdollDisabled);
  RagdollHelper::Ragdolled().Unsubscribe(this, &PlayerBodyBehaviour::OnRagdolled);
}

void PlayerBodyBehaviour::RecycleUniformEffects() {
  // Set effects come from the pool, so they go back to it: destroying them would leave the pool counting them.
  if (engine::GameObject* effects = uniformEffects_.Get()) QelObjectPoolManager::Recycle(effects);
  // The pool may lend the recycled object to another body, so a reference kept here would let a
  // ragdoll event switch that body's effect, or a second call recycle it twice.
  uniformEffects_.Reset();
}

// A set without a uniform, or a uniform without an effect, spawns nothing, yet the replaceable
// particles are still hidden.
void PlayerBodyBehaviour::ShowSetEffects() {
  std::shared_ptr<const engine::Template> effects = set_.Uniform ? set_.Uniform->SpecialEffects() : nullptr;
  if (effects != nullptr) uniformEffects_ = QelObjectPoolManager::Spawn(*effects, UniformSpecialEffectRoot.Get());
  SetReplaceableParticlesShown(false);
}

void PlayerBodyBehaviour::SetReplaceableParticlesShown(bool shown) {
  engine::GameObject* root = ReplaceableParticleRoot.Get();
  if (root != nullptr && root->ActiveSelf() != shown) root->SetActive(shown);
}

}  // namespace Game::Scripts::Behaviours::Players
