/*
 * Checks that a shot reaches the audio layer as sounds at the right places. The fixture builds a
 * whole simulated match, swaps in a recording backend and gives the manager one clip per group,
 * named like the group. The test then puts a tagged collider in the ball's path, shoots, steps the
 * simulation and reads the recorder's text entries. The fixture must finish preparing the match
 * and showing the ball before a test asks the human to shoot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/audio/AudioBindings.h"
#include "core/config/GameConfig.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/ContentScene.h"
#include "tests/support/RecordingAudioBackend.h"
#include "ui/AudioEventController.h"

namespace {

using Game::Scripts::Models::GameConfig;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;

/// The authored scene (whose controllers carry the sound controller and its bindings) with a match prepared and
/// the human on its first spot with its ball shown; sounds on, played into a recorder whose clips carry their
/// group's name.
class AudioBindingsTest : public testing::Test {
 protected:
  AudioBindingsTest() {
    GameConfig::Instance().SoundsEnabled = true;
    // The manager takes ownership of the backend, so the raw pointer is taken before the move. It
    // stays valid as long as `audio` lives.
    auto backend = std::make_unique<testing_support::RecordingAudioBackend>();
    recorder = backend.get();
    audio = std::make_unique<engine::audio::AudioManager>(content.run.sim.engine, std::move(backend));
    for (const char* group : {"Shoot", "BallTap", "Crossbar", "Goaall", "Lose"})
      audio->AddGroup({group, {group}, 1.0f, ""});
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 1, 1),
                                   content.Team("Bot2", 2, 2, 0));
    field = content.scene->GameField();
    auto* stage = field->Stages().front();
    stage->InitializeShooter(stage->GetPlayerPlacementIndex());
    Human().Ball()->Show();
  }
  // The setting lives in a singleton that outlasts the fixture, so it is switched off again for
  // the tests that follow.
  ~AudioBindingsTest() override { GameConfig::Instance().SoundsEnabled = false; }

  PlayerBehaviour& Human() const { return *field->Player(); }

  // Declared before `audio`, because the manager is built on this scene's engine and members are
  // destroyed in reverse order, which ends the manager first.
  testing_support::ContentScene content;
  testing_support::RecordingAudioBackend* recorder = nullptr;
  std::unique_ptr<engine::audio::AudioManager> audio;
  Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = nullptr;
};

TEST_F(AudioBindingsTest, TheSceneHasOneSoundControllerAndAKickSoundsAtTheShooterAndItsBallOnTheFrame) {
  EXPECT_NE(Game::Scripts::Controllers::AudioEventController::Instance(), nullptr);
  engine::GameObject* listener = engine::GameObject::Create("Main Camera");
  listener->SetTag("MainCamera");
  listener->AddComponent<engine::Camera>();
  // A goal frame's bar right in front of the ball.
  const engine::Vector3 ballAt = Human().Ball()->GetTransform().Position();
  const engine::Vector3 ahead = Human().GetTransform().Forward();
  engine::GameObject* bar = engine::GameObject::Create("Bar");
  bar->SetTag("Post");
  // The box is 0.5 deep and centred 3 units ahead, so its near face stands 2.75 units from the
  // ball's starting point.
  bar->GetTransform().SetPosition(ballAt + ahead * 3.0f);
  bar->GetTransform().SetRotation(Human().GetTransform().Rotation());
  bar->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {6.0f, 6.0f, 0.5f}});

  Human().ReadyToShoot();
  // The target lies 30 units ahead and 1 up, far behind the bar, so the ball has to meet the bar
  // on its way.
  Human().Shoot(ballAt + ahead * 30.0f + engine::Vector3(0.0f, 1.0f, 0.0f));
  content.run.sim.StepSeconds(2.0);

  const std::vector<std::string> plays = recorder->Entries("play");
  // Stops the test here when nothing played, since `front()` on an empty vector is undefined.
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.front(), "play Shoot");
  EXPECT_EQ(recorder->Entries("play Crossbar").size(), 1u);
  EXPECT_FALSE(recorder->Entries("play BallTap").empty());
  EXPECT_FALSE(recorder->Entries("position Shoot").empty()) << "placed at the shooter";
  EXPECT_FALSE(recorder->Entries("position Crossbar").empty()) << "placed at the ball";
}

}  // namespace
