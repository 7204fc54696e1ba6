#include "app/headless/HeadlessMatches.h"

#include "app/headless/HeadlessGame.h"
#include "app/headless/MatchLine.h"
#include "app/headless/MatchTally.h"
#include "app/headless/ScriptedShooter.h"
#include "content/MatchScene.h"
#include "core/models/PlayerData.h"
#include "core/models/TeamData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "flow/MatchStatistics.h"
#include "flow/NameController.h"
#include "flow/SceneController.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/helpers/TeamDataFactory.h"
#include "gameplay/input/PlayerInputController.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "leagues/LeaderboardController.h"

namespace app {
namespace {

using ::Game::Scripts::Controllers::GameController;
using ::Game::Scripts::Controllers::MatchController;
using ::Game::Scripts::Controllers::SceneController;
using ::Game::Scripts::Models::TeamData;
using ::Game::Scripts::Helpers::TeamDataFactory;

/// Redraws of the second bot while it equals the first.
constexpr int kMaxBotRedraws = 101;

}  // namespace

HeadlessMatches::HeadlessMatches(HeadlessGame& game) : game_(game) {
  ::Game::Zintar::Content::InstallContentControllers();
  // The lineup names its bots and looks for league opponents.
  engine::GameObject::Create("NameController")->AddComponent<::Game::Scripts::Controllers::NameController>();
  engine::GameObject::Create("LeaderboardController")
      ->AddComponent<::Game::Scripts::Controllers::LeaderboardController>();
  ::Game::Zintar::Content::CreateMainCamera();
  auto* input = ::Game::Zintar::Content::CreateTouchArea();
  shooter_ = input->GetGameObject().AddComponent<ScriptedShooter>(
      engine::Ref<::Game::Zintar::Scripts::Controllers::PlayerInputController>(input));
}

std::string HeadlessMatches::PlayMatch() {
  const int match = ++played_;
  const TeamData player = TeamDataFactory::GetPlayerTeamData();
  const TeamData bot1 = TeamDataFactory::GetRandomTeamData();
  TeamData bot2 = TeamDataFactory::GetRandomTeamData();
  for (int redraw = 0; redraw < kMaxBotRedraws && bot2 == bot1; ++redraw) bot2 = TeamDataFactory::GetRandomTeamData();

  SceneController* scene = SceneController::Instance();
  GameController* hub = GameController::Instance();
  scene->PrepareForMatch(player, bot1, bot2);
  auto* field = scene->GameField();
  if (field == nullptr || field->Player() == nullptr || field->BotPlayers().size() < 2 || hub == nullptr) {
    engine::Log::Error("zintar-headless: match " + std::to_string(match) + " could not be built.");
    return "MATCH match=" + std::to_string(match) + " winner=none";
  }
  MatchTally tally(*field->Player(), *field->BotPlayers()[0], *field->BotPlayers()[1]);
  const int world = ::Game::Scripts::Models::PlayerData::World();
  bool celebrated = false;
  engine::Subscription celebration = MatchController::CelebrationEnded().Subscribe(
      [&celebrated](const ::Game::Scripts::Models::MatchStatistics&) { celebrated = true; });
  hub->StartGame();
  const long lastFrame = game_.Frames() + static_cast<long>(kMaxMatchSeconds / HeadlessGame::kFrameSeconds);
  while (!celebrated && game_.Frames() < lastFrame) game_.Frame();
  if (!celebrated) {
    engine::Log::Error("zintar-headless: match " + std::to_string(match) + " did not end within " +
                       std::to_string(static_cast<int>(kMaxMatchSeconds)) + " simulated seconds.");
  }
  return MatchLine(match, world, tally);
}

}  // namespace app
