/*
 * Calls the audio controller's handlers in a running game and compares what reaches a recording
 * backend with the expected journal of plays and positions. The fixture sets the listener, shooter
 * and ball at known places, so each position entry can be worked out from the scene. Tests switch
 * sounds on themselves, act, and read the journal. The settings are a shared instance, which the
 * fixture switches off again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/RecordingAudioBackend.h"
#include "ui/AudioEventController.h"

namespace {

using engine::audio::AudioManager;
using Game::Scripts::Controllers::AudioEventController;
using Game::Scripts::Models::GameConfig;
using Game::Zintar::Scripts::Behaviours::BallBehaviour;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;
using Entries = std::vector<std::string>;

/// The running game with a listener camera at the origin looking along +z, a shooter 12 m ahead, a ball 6 m to the
/// right, and an audio manager over a recorder whose clips carry their group's name.
class AudioEventControllerSceneHandlersTest : public testing::Test {
 protected:
  AudioEventControllerSceneHandlersTest() {
    auto backend = std::make_unique<testing_support::RecordingAudioBackend>();
    // The raw pointer is taken before the backend moves into the audio manager, which owns it from
    // then on; it is valid only while the manager lives.
    recorder = backend.get();
    audio = std::make_unique<AudioManager>(run.sim.engine, std::move(backend));
    // Each group has a single clip named like itself, so the journal shows which group was chosen.
    // The names must match the controller's spelling exactly.
    for (const char* group :
         {"Goaall", "Shoot", "BallTap", "Crossbar", "Lose", "Countdown_1", "Victory", "StartWhistle"})
      audio->AddGroup({group, {group}, 1.0f, ""});
    run.BringUp();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::GameObject* shooterObject = engine::GameObject::Create("Shooter");
    shooterObject->GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
    shooter = shooterObject->AddComponent<PlayerBehaviour>();
    engine::GameObject* ballObject = engine::GameObject::Create("Ball");
    ballObject->GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    ball = ballObject->AddComponent<BallBehaviour>();
    touched = engine::GameObject::Create("Ground")->AddComponent<engine::SphereCollider>();
    controller = engine::GameObject::Create("Audio")->AddComponent<AudioEventController>();
    // Lets the new objects start before a test calls a handler on them.
    run.sim.StepFrames(2);
  }
  ~AudioEventControllerSceneHandlersTest() override {
    // The configuration outlives the fixture, so the flags are cleared to keep one test's sound
    // settings out of the next.
    GameConfig::Instance().SoundsEnabled = false;
    GameConfig::Instance().MusicEnabled = false;
  }

  // Clearing first limits the journal to what the action itself causes, without entries from the
  // setup or an earlier case.
  Entries During(const std::function<void()>& action) {
    recorder->Clear();
    action();
    return recorder->Journal();
  }

  // Declared before the audio manager and so destroyed after it, since the manager is built on
  // this run's engine.
  testing_support::PlayerDataRun run;
  testing_support::RecordingAudioBackend* recorder = nullptr;
  std::unique_ptr<AudioManager> audio;
  PlayerBehaviour* shooter = nullptr;
  BallBehaviour* ball = nullptr;
  engine::SphereCollider* touched = nullptr;
  AudioEventController* controller = nullptr;
};

TEST_F(AudioEventControllerSceneHandlersTest, EachHandlerPlaysItsGroupPlacedWhereItHappens) {
  GameConfig::Instance().SoundsEnabled = true;
  struct Case {
    const char* name;
    std::function<void()> handler;
    Entries expected;
  };
  // Position entries hold the clip, the angle clockwise from the camera's forward direction, and a
  // scaled distance. The shooter 12 m ahead gives 0 and 20; the ball 6 m to the right gives 90 and
  // 10. A goal and a tap without a ball expect no position. Countdown step 0 plays Countdown_1,
  // while -1 plays nothing.
  const std::vector<Case> cases{
      {"goal", [this] { controller->OnGoal(*shooter); }, {"play Goaall"}},
      {"shot at the shooter", [this] { controller->OnShoot(*shooter); }, {"play Shoot", "position Shoot 0 20"}},
      {"tap at the ball",
       [this] { controller->OnBallTap(*touched, *ball); },
       {"play BallTap", "position BallTap 90 10"}},
      {"plain tap", [this] { controller->OnBallTap(); }, {"play BallTap"}},
      {"crossbar at the ball",
       [this] { controller->OnBallCollidedWithCrossbar(*ball); },
       {"play Crossbar", "position Crossbar 90 10"}},
      {"lose", [this] { controller->OnLose(); }, {"play Lose"}},
      {"last countdown step", [this] { controller->OnStartCoundownIterated(0); }, {"play Countdown_1"}},
      {"countdown over", [this] { controller->OnStartCoundownIterated(-1); }, {}},
      {"victory", [this] { controller->OnVictory(); }, {"play Victory"}},
      {"start whistle", [this] { controller->OnStartWhistle(); }, {"play StartWhistle"}},
  };
  // The cases share one controller and run in order; the name tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(During(c.handler), c.expected) << c.name;
}

TEST_F(AudioEventControllerSceneHandlersTest, APlacedSoundFollowsItsBallAndNothingPlaysWithSoundsOff) {
  GameConfig::Instance().SoundsEnabled = true;
  controller->OnBallCollidedWithCrossbar(*ball);
  // The ball moves to the other side at the same distance, so only the angle changes, from 90 to
  // 270. The single expected entry also shows that the sound is moved and not played again.
  ball->GetTransform().SetPosition({-6.0f, 0.0f, 0.0f});
  EXPECT_EQ(During([this] { run.sim.StepFrames(1); }), Entries{"position Crossbar 270 10"});

  GameConfig::Instance().SoundsEnabled = false;
  // Music stays on, so the silence below comes from the sound setting alone.
  GameConfig::Instance().MusicEnabled = true;
  // All the calls share one journal, so a single entry from any of them fails the check. The
  // direct call covers placed playback without a handler in between.
  EXPECT_TRUE(During([this] {
                controller->OnShoot(*shooter);
                controller->OnBallTap(*touched, *ball);
                controller->OnBallCollidedWithCrossbar(*ball);
                controller->PlaySound3DOnTransform(ball->GetTransform(), "BallTap");
                controller->OnGoal(*shooter);
              }).empty());
}

}  // namespace
