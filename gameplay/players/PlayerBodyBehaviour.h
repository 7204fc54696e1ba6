#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/CustomizationsSet.h"
#include "framework/log/QelLog.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Renderer;
class Template;
struct Material;
}  // namespace engine

namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
}
namespace Game::Scripts::Helpers {
class RagdollHelper;
}

namespace Game::Scripts::Behaviours::Players {

/// The character body a shooter shows, on the root of a body template: it wears the uniform material, a pooled hat
/// under its hat anchor and, while a full outfit set is worn, the set's pooled effect under its effects anchor in
/// place of its own replaceable particles. Bodies come from the object pool and follow the player's set changes
/// while enabled. The scene content sets the public fields.
class PlayerBodyBehaviour : public engine::Component {
 public:
  /// Raised by SetRunningLevel once per fury particle system, with whether fury is on.
  engine::EventView<bool> FurryModeActivated() { return furryModeActivated_.View(); }

  /// The renderers that wear the uniform material.
  std::vector<engine::Ref<engine::Renderer>> UniformRenderers;
  /// The hat anchor.
  engine::Ref<engine::GameObject> HatParentTransform;
  /// The parent of the set's special-effects object.
  engine::Ref<engine::GameObject> UniformSpecialEffectRoot;
  /// Played while the shooter runs.
  std::vector<engine::Ref<engine::ParticleSystem>> SprintParticles;
  /// Played while the shooter is in fury.
  std::vector<engine::Ref<engine::ParticleSystem>> FuryParticles;
  /// The burst of a collision.
  engine::Ref<engine::ParticleSystem> CollideParticle;
  /// The glow of a full charge.
  engine::Ref<engine::ParticleSystem> FullChargeParticle;
  /// The burst played at every kick.
  engine::Ref<engine::ParticleSystem> BallHitParticle;
  /// The body's own particles, hidden while a full set is worn.
  engine::Ref<engine::GameObject> ReplaceableParticleRoot;

  /// Makes the body a child of the shooter with no local rotation, then shows the shooter's set: a bot's from its
  /// team record's jersey and hat, the human's from what the player wears.
  void SetParent(Zintar::Scripts::Behaviours::PlayerBehaviour& parent);
  /// Shows the set: its special effect (from the pool) in place of the replaceable particles, or the particles
  /// when the set has no name.
  void AssignSet(Models::CustomizationsSet set);
  /// Lays the material on every uniform renderer; a missing material changes nothing.
  void SetCharacterUniform(std::shared_ptr<engine::Material> uniformMaterial);
  /// Returns the current hat to the pool and wears a new one from the pool (none when hatObject is null); the hat's
  /// root and first child take the body's layer.
  void SetCharacterHat(const engine::Template* hatObject);
  /// Plays the kick burst.
  void PlayBallHitParticle();
  /// Local position zero, local rotation identity.
  void Reset();
  /// Follows the player's set: the player's set is shown when equippedNewSet, the replaceable particles otherwise.
  void OnPlayerSetChanged(bool equippedNewSet);

  /// Level above 0 plays the sprint particles, above 1 the fury particles too; anything less stops them.
  void SetRunningLevel(int level);
  /// Stops the sprint and fury particles.
  void StopRunningParticles();
  /// Plays the full-charge glow, or stops and clears it.
  void ToggleFullChargeParticle(bool toggle);
  /// Plays the collision burst.
  void FireCollisionParticle();
  /// The body's height, metres.
  virtual float GetHeight() const { return 2.0f; }

  /// This body's ragdoll went limp: the set's effect hides.
  void OnRagdolled(Helpers::RagdollHelper& ragdoll);
  /// This body's ragdoll is back in the animation: the set's effect shows again.
  void OnRagdollDisabled(Helpers::RagdollHelper& ragdoll);

  /// The worn hat's root, or null; valid until the end of the frame.
  engine::GameObject* HatTransform() const { return hat_.Get(); }
  /// The set's special-effects object, or null; valid until the end of the frame.
  engine::GameObject* UniformEffects() const { return uniformEffects_.Get(); }
  /// The set the body shows.
  const Models::CustomizationsSet& Set() const { return set_; }
  /// The owning shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Parent() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  /// Whether a ragdoll event is this body's own, with a set effect to show or hide.
  bool OwnsSetEffects(const Helpers::RagdollHelper& ragdoll) const;

  /// Sends the set's effect back to the pool.
  void RecycleUniformEffects();
  /// Wears the set uniform's special effect under the effects anchor and hides the replaceable particles.
  void ShowSetEffects();
  void SetReplaceableParticlesShown(bool shown);

  engine::Event<bool> furryModeActivated_;
  engine::Ref<Zintar::Scripts::Behaviours::PlayerBehaviour> parent_;
  engine::Ref<Helpers::RagdollHelper> ragdollHelper_;
  Models::CustomizationsSet set_;
  engine::Ref<engine::GameObject> hat_;
  engine::Ref<engine::GameObject> uniformEffects_;
  Qelvane::Plugins::QelLog::QelLog Log{"PlayerBodyBehaviour", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Behaviours::Players
