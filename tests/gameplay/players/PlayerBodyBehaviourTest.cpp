/*
 * Dresses shooters' bodies from the content's items and checks which effects, hats, materials and
 * particles they show. A shooter receives its body through SetData; the running and charge tests
 * build a bare body and attach their own particle systems to it. A complete set swaps the body's
 * own particles for a pooled effect, and the object pool's counts show whether effects and hats
 * are returned when they are replaced. The player's equipment is shared state, so changing it
 * reaches enabled bodies without a call on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "flow/SetController.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/helpers/RagdollHelper.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "tests/support/ContentScene.h"

namespace {

using Game::Scripts::Behaviours::Players::PlayerBodyBehaviour;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Controllers::SetController;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::UniformItemData;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;

/// Content ids: jersey 3, hat 3 and ball 2 form the Samurai set; jersey 0, hat 1 and ball 0 form none.
constexpr int kSetUniform = 3, kSetHat = 3, kSetBall = 2;

class PlayerBodyBehaviourTest : public ::testing::Test {
 protected:
  // The content member is constructed before this body runs, so it is in place when the set
  // controller initialises. The shop's flag is raised first, without running the shop's own
  // initialisation.
  PlayerBodyBehaviourTest() {
    PremiumShopController::IsInitialized = true;
    SetController::Initialize();
  }

  // Creates a shooter outside any field and returns what SetData gives back. With isBot the set is
  // taken from the team record; without it the shooter stands for the player.
  PlayerBehaviour& Shooter(const char* name, const Game::Scripts::Models::TeamData& team, bool isBot) {
    auto* shooter = engine::GameObject::Create(name)->AddComponent<PlayerBehaviour>();
    return shooter->SetData(team, isBot);
  }

  // The pool counts per template, so this is the key the tests pass when they count set effects.
  // The jersey must exist in the content, as the lookup is dereferenced unchecked.
  const engine::Template& SetEffect() const {
    return *content.customization->GetCustomizationItem<UniformItemData>(kSetUniform)->Effects;
  }

  /// Whether the body shows the set effect in place of its own particles.
  static bool ShowsSetEffect(const PlayerBodyBehaviour& body) {
    const engine::GameObject* effects = body.UniformEffects();
    // Both conditions matter: the effect has to hang under the special effect root, and the body's
    // own particles have to be switched off, or the two would show together.
    return effects != nullptr && effects->Parent() == body.UniformSpecialEffectRoot.Get() &&
           !body.ReplaceableParticleRoot->ActiveSelf();
  }

  static bool ShowsOwnParticles(const PlayerBodyBehaviour& body) {
    return body.UniformEffects() == nullptr && body.ReplaceableParticleRoot->ActiveSelf();
  }

  testing_support::ContentScene content;
};

TEST_F(PlayerBodyBehaviourTest, ABotRecordOfOnePacksJerseyAndHatShowsTheSetEffectAndOneWithoutShowsTheParticles) {
  // The record pairs the set's jersey and hat with ball 0, although the set's ball is 2. A bot's
  // record therefore needs just jersey and hat to match.
  PlayerBehaviour& samurai = Shooter("Samurai", content.Team("Samurai", kSetUniform, kSetHat, 0), true);
  PlayerBehaviour& plain = Shooter("Plain", content.Team("Plain", 0, 1, 0), true);
  ASSERT_NE(samurai.Body(), nullptr);
  EXPECT_EQ(samurai.Body()->Set().SetName, "zintar_eq_jp");
  EXPECT_TRUE(ShowsSetEffect(*samurai.Body()));
  EXPECT_TRUE(ShowsOwnParticles(*plain.Body()));
  // The link is kept twice, once between the behaviours and once in the object hierarchy, and both
  // must name the same shooter.
  EXPECT_EQ(samurai.Body()->Parent(), &samurai);
  EXPECT_EQ(samurai.Body()->GetGameObject().Parent(), &samurai.GetGameObject());
}

TEST_F(PlayerBodyBehaviourTest, EquippingAFullSetDressesEveryEnabledBodyAndTakingItOffSendsTheEffectsBackToThePool) {
  PlayerBehaviour& human = Shooter("Human", content.Team("Human", 0, 1, 0), false);
  PlayerBehaviour& bot = Shooter("Bot", content.Team("Bot", 1, 2, 0), true);
  ASSERT_TRUE(ShowsOwnParticles(*human.Body()));

  PlayerData::SetCurrentUniform(kSetUniform);
  PlayerData::SetCurrentBall(kSetBall);
  // The hat is the last of the three pieces, so the player's set becomes complete with this call
  // and the effects appear without anything being called on the bodies.
  PlayerData::SetCurrentHat(kSetHat);
  // The bot is checked too: its own record has jersey 1 and hat 2, yet it takes on the effect of
  // the player's set.
  for (PlayerBehaviour* shooter : {&human, &bot}) {
    EXPECT_TRUE(ShowsSetEffect(*shooter->Body())) << shooter->GetGameObject().Name();
    EXPECT_TRUE(QelObjectPoolManager::IsSpawned(shooter->Body()->UniformEffects()));
  }
  EXPECT_EQ(QelObjectPoolManager::CountSpawned(SetEffect()), 2);

  // One piece that does not belong breaks the set, so each body has to give up its effect and turn
  // its own particles on again.
  PlayerData::SetCurrentHat(1);
  for (PlayerBehaviour* shooter : {&human, &bot})
    EXPECT_TRUE(ShowsOwnParticles(*shooter->Body())) << shooter->GetGameObject().Name();
  EXPECT_EQ(QelObjectPoolManager::CountSpawned(SetEffect()), 0);
  EXPECT_EQ(QelObjectPoolManager::CountPooled(SetEffect()), 2) << "the effects went back to the pool";

  // The bot is switched off before the set is completed again. If it still listened, the spawned
  // count would go to 2.
  bot.GetGameObject().SetActive(false);
  PlayerData::SetCurrentHat(kSetHat);
  EXPECT_TRUE(ShowsSetEffect(*human.Body()));
  EXPECT_EQ(QelObjectPoolManager::CountSpawned(SetEffect()), 1) << "a disabled body no longer follows the player's set";
}

TEST_F(PlayerBodyBehaviourTest, ASecondHatSendsTheFirstBackAndTakesTheBodysLayer) {
  PlayerBehaviour& shooter = Shooter("Shooter", content.Team("Shooter", 0, 1, 0), true);
  PlayerBodyBehaviour& body = *shooter.Body();
  const engine::Template& cap = *content.customization->GetCustomizationItem<HatItemData>(1)->HatPrefab();
  const engine::Template& beanie = *content.customization->GetCustomizationItem<HatItemData>(2)->HatPrefab();
  // SetData has already put on the record's hat 1, so the swap below has a hat to give back.
  ASSERT_EQ(QelObjectPoolManager::CountSpawned(cap), 1);

  // The layer is changed before the new hat is put on. The hat and its children must take the
  // layer the body has at that moment, not one stored in the hat's template.
  body.GetGameObject().SetLayer(9);
  body.SetCharacterHat(&beanie);
  EXPECT_EQ(QelObjectPoolManager::CountSpawned(cap), 0);
  EXPECT_EQ(QelObjectPoolManager::CountPooled(cap), 1);
  engine::GameObject* hat = body.HatTransform();
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->Parent(), body.HatParentTransform.Get());
  EXPECT_EQ(hat->Layer(), 9);
  EXPECT_EQ(hat->Children().front()->Layer(), 9);

  // Null means no hat: the current one goes back to the pool and nothing takes its place.
  body.SetCharacterHat(nullptr);
  EXPECT_EQ(body.HatTransform(), nullptr);
  EXPECT_EQ(QelObjectPoolManager::CountPooled(beanie), 1);
}

TEST_F(PlayerBodyBehaviourTest, AJerseyMaterialDressesTheUniformRenderersAndAMissingOneChangesNothing) {
  PlayerBehaviour& shooter = Shooter("Shooter", content.Team("Shooter", 1, 1, 0), true);
  PlayerBodyBehaviour& body = *shooter.Body();
  const auto& away = content.customization->GetCustomizationItem<UniformItemData>(1)->UniformMaterial;
  EXPECT_EQ(body.UniformRenderers.front()->SharedMaterial(), away);
  // A null material is ignored, unlike a null hat, which takes the hat off. The renderers keep the
  // jersey 1 material that SetData gave them.
  body.SetCharacterUniform(nullptr);
  EXPECT_EQ(body.UniformRenderers.front()->SharedMaterial(), away);
}

TEST_F(PlayerBodyBehaviourTest, TheRunningLevelPlaysSprintThenFuryAndReportsFuryOncePerFurySystem) {
  auto* body = engine::GameObject::Create("Runner")->AddComponent<PlayerBodyBehaviour>();
  // Each system is a child of the body and does not start by itself, so any emission seen later
  // comes from the running level.
  auto particles = [&](const char* name) {
    auto* system = engine::GameObject::Create(name, &body->GetGameObject())
                       ->AddComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{.playOnAwake = false});
    return engine::Ref<engine::ParticleSystem>(system);
  };
  body->SprintParticles = {particles("Sprint0"), particles("Sprint1")};
  body->FuryParticles = {particles("Fury0"), particles("Fury1")};
  std::vector<bool> fury;
  auto furious = body->FurryModeActivated().Subscribe([&](bool on) { fury.push_back(on); });

  struct Case {
    int level;
    bool sprint, fury;
  };
  // The cases run in order on one body, so each starts from the state the one before left behind.
  // Level 1 gives sprint alone, 2 and above add fury, and 0 stops both. Going from 0 straight to 2
  // starts both at once, and -1 is this table's mark for calling StopRunningParticles instead.
  for (Case c : {Case{1, true, false}, Case{2, true, true}, Case{5, true, true}, Case{0, false, false},
                 Case{2, true, true}, Case{-1, false, false}}) {
    fury.clear();
    if (c.level == -1) {
      body->StopRunningParticles();
    } else {
      body->SetRunningLevel(c.level);
    }
    for (const auto& sprint : body->SprintParticles) EXPECT_EQ(sprint->IsEmitting(), c.sprint) << "level " << c.level;
    for (const auto& system : body->FuryParticles) EXPECT_EQ(system->IsEmitting(), c.fury) << "level " << c.level;
    // With two fury systems each call reports twice. The reports come even when nothing changes:
    // level 1 reports two falses at the start, and level 5 repeats the two trues of level 2.
    EXPECT_EQ(fury, std::vector<bool>(2, c.fury)) << "level " << c.level;
  }
  EXPECT_EQ(body->GetHeight(), 2.0f);
}

TEST_F(PlayerBodyBehaviourTest, TheFullChargeGlowClearsWhenSwitchedOffAndTheCollisionBurstPlays) {
  auto* body = engine::GameObject::Create("Charger")->AddComponent<PlayerBodyBehaviour>();
  auto* glow = engine::GameObject::Create("Glow", &body->GetGameObject())
                   ->AddComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{.rateOverTime = 60.0f,
                                                                                    .playOnAwake = false});
  auto* burst = engine::GameObject::Create("Burst", &body->GetGameObject())
                    ->AddComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{.playOnAwake = false});
  body->FullChargeParticle = glow;
  body->CollideParticle = burst;

  body->ToggleFullChargeParticle(true);
  // Gives the emitter time to create particles, as the check that they are cleared needs some to
  // be there.
  content.run.sim.StepFrames(30);
  EXPECT_GT(glow->ParticleCount(), 0);
  body->ToggleFullChargeParticle(false);
  EXPECT_EQ(glow->ParticleCount(), 0) << "cleared, not left to fade";
  EXPECT_FALSE(glow->IsEmitting());
  body->FireCollisionParticle();
  EXPECT_TRUE(burst->IsPlaying());
}

TEST_F(PlayerBodyBehaviourTest, OnlyTheBodysOwnRagdollHidesAndShowsItsSetEffect) {
  PlayerBehaviour& samurai = Shooter("Samurai", content.Team("Samurai", kSetUniform, kSetHat, 0), true);
  PlayerBehaviour& other = Shooter("Other", content.Team("Other", kSetUniform, kSetHat, 0), true);
  PlayerBodyBehaviour& body = *samurai.Body();
  // Both ragdolls are added after the bodies were enabled, so this body does not know its own
  // until it is switched off and on below.
  auto* ragdoll = body.GetGameObject().AddComponent<Game::Scripts::Helpers::RagdollHelper>();
  auto* otherRagdoll = other.Body()->GetGameObject().AddComponent<Game::Scripts::Helpers::RagdollHelper>();
  body.GetGameObject().SetActive(false);
  body.GetGameObject().SetActive(true);  // the body finds its ragdoll when enabled
  content.run.sim.StepFrames(1);
  ASSERT_TRUE(ShowsSetEffect(body));

  // The effect must react to the ragdoll on its own body alone, so enabling another shooter's
  // leaves it visible.
  otherRagdoll->SetRagdollEnabled(true);
  EXPECT_TRUE(body.UniformEffects()->ActiveSelf()) << "another body's ragdoll";

  ragdoll->SetRagdollEnabled(true);
  EXPECT_FALSE(body.UniformEffects()->ActiveSelf());
  ragdoll->SetRagdollEnabled(false);
  // Disabling the ragdoll does not end it at once; the body needs time to get back into its
  // animation. The state is checked first, so that the effect's return is tied to the Animated
  // state.
  content.run.sim.StepSeconds(0.7);
  EXPECT_EQ(ragdoll->State(), Game::Scripts::Helpers::RagdollState::Animated);
  EXPECT_TRUE(body.UniformEffects()->ActiveSelf()) << "shown again once back in the animation";
}

}  // namespace
