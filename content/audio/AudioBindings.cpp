/*
 * Turns match events into calls on the sound controller. Enabling subscribes to the goal,
 * match-end and match-prepared events, and the last of these rebuilds the kick subscriptions from
 * the field's current players. Balls are found through kicks: the kick handler plays the shot,
 * then subscribes to that ball's collisions and bounces. Handlers fetch the sound controller anew
 * at each event and stay silent when it is null.
 */
#include "content/audio/AudioBindings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "flow/MatchController.h"
#include "flow/MatchStatistics.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "ui/AudioEventController.h"

namespace Game::Zintar::Content::Audio {

using ::Game::Scripts::Controllers::AudioEventController;
using ::Game::Scripts::Controllers::MatchController;
using ::Game::Scripts::Controllers::SceneController;
using Scripts::Behaviours::BallBehaviour;
using Scripts::Behaviours::PlayerBehaviour;

AudioBindings::AudioBindings(engine::Ref<SceneController> scene, engine::Ref<AudioEventController> sounds)
    : scene_(std::move(scene)), sounds_(std::move(sounds)) {}

AudioEventController* AudioBindings::Sounds() const { return sounds_.Get(); }

void AudioBindings::OnEnable() {
  goal_ = MatchController::GoalScored().Subscribe([this](PlayerBehaviour& scorer) {
    if (AudioEventController* sounds = Sounds()) sounds->OnGoal(scorer);
  });
  ended_ = MatchController::MatchEnded().Subscribe([this](const ::Game::Scripts::Models::MatchStatistics& match) {
    AudioEventController* sounds = Sounds();
    if (sounds != nullptr && match.MatchResult == ::Game::Scripts::Models::MatchResultType::Lose) sounds->OnLose();
  });
  if (SceneController* scene = scene_.Get()) prepared_ = scene->MatchPrepared().Subscribe([this] { BindShooters(); });
  // Covers players already on the field when the component is enabled; the prepared event alone
  // would leave them silent until the next match.
  BindShooters();
}

void AudioBindings::OnDisable() {
  // The handlers capture this, so all subscriptions are let go here and OnEnable builds them
  // afresh.
  goal_ = {};
  ended_ = {};
  prepared_ = {};
  kicks_.clear();
  balls_.clear();
}

void AudioBindings::BindShooters() {
  // Cleared before the field is looked up, so a repeated call cannot make one kick sound twice and
  // a missing field leaves no old subscriptions behind.
  kicks_.clear();
  SceneController* scene = scene_.Get();
  auto* field = scene != nullptr ? scene->GameField() : nullptr;
  if (field == nullptr) return;
  std::vector<PlayerBehaviour*> shooters = field->BotPlayers();
  shooters.push_back(field->Player());
  for (PlayerBehaviour* shooter : shooters) {
    if (shooter == nullptr) continue;
    kicks_.push_back(shooter->Kicked().Subscribe(
        [this](PlayerBehaviour& kicker, BallBehaviour& ball, const engine::Vector3&, float) {
          if (AudioEventController* sounds = Sounds()) sounds->OnShoot(kicker);
          BindBall(ball);
        }));
  }
}

void AudioBindings::BindBall(BallBehaviour& ball) {
  // Bindings of vanished balls go first, so the list does not grow with every ball ever kicked.
  std::erase_if(balls_, [](const BallBinding& binding) { return binding.Ball.Get() == nullptr; });
  // A ball kicked ten times is bound once; a second binding would play each touch twice.
  if (std::any_of(balls_.begin(), balls_.end(),
                  [&ball](const BallBinding& binding) { return binding.Ball.Get() == &ball; }))
    return;
  BallBinding binding{&ball, {}, {}};
  binding.Touched = ball.Collided().Subscribe([this](BallBehaviour& touched) {
    AudioEventController* sounds = Sounds();
    engine::Collider* collider = touched.Collider();
    if (sounds != nullptr && collider != nullptr) sounds->OnBallTap(*collider, touched);
  });
  binding.FrameHit = ball.Bounced().Subscribe([this](BallBehaviour& hit) {
    if (AudioEventController* sounds = Sounds()) sounds->OnBallCollidedWithCrossbar(hit);
  });
  balls_.push_back(std::move(binding));
}

void InstallAudioBindings(engine::GameObject& controllers, SceneController& scene) {
  // The sound controller is settled first because AudioBindings takes its reference in the
  // constructor.
  AudioEventController* sounds = engine::Engine::Current().GetScene().FindFirstActive<AudioEventController>();
  if (sounds == nullptr) sounds = controllers.AddComponent<AudioEventController>();
  controllers.AddComponent<AudioBindings>(engine::Ref<SceneController>(&scene),
                                          engine::Ref<AudioEventController>(sounds));
}

}  // namespace Game::Zintar::Content::Audio
