#include "gameplay/players/PlayerBodyBehaviour.h"

#include <string>

#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "flow/SetController.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Scripts::Behaviours::Players {
namespace {

using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;
using Zintar::Scripts::Behaviours::PlayerBehaviour;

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
  RecycleUniformEffects();
  if (set_.IsNamed()) {
    ShowSetEffects();
  } else {
    SetReplaceableParticlesShown(true);
  }
}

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

void PlayerBodyBehaviour::Reset() {
  GetTransform().SetLocalPosition(engine::Vector3(0.0f));
  GetTransform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void PlayerBodyBehaviour::OnEnable() {
  Log.Debug("BODY ENABLED:" + std::to_string(GetInstanceId()));
  Controllers::SetController::PlayerSetChanged().Subscribe(this, &PlayerBodyBehaviour::OnPlayerSetChanged);
}

void PlayerBodyBehaviour::OnDisable() {
  Log.Debug("BODY DISABLED:" + std::to_string(GetInstanceId()));
  Controllers::SetController::PlayerSetChanged().Unsubscribe(this, &PlayerBodyBehaviour::OnPlayerSetChanged);
}

void PlayerBodyBehaviour::RecycleUniformEffects() {
  // Set effects come from the pool, so they go back to it: destroying them would leave the pool counting them.
  if (engine::GameObject* effects = uniformEffects_.Get()) QelObjectPoolManager::Recycle(effects);
  uniformEffects_.Reset();
}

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
