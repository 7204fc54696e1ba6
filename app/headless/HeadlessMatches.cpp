#include "app/headless/HeadlessMatches.h"

#include "app/headless/HeadlessGame.h"
#include "app/headless/MatchLine.h"
#include "app/headless/MatchTally.h"
#include "app/headless/ScriptedShooter.h"
#include "content/MatchScene.h"
#include "content/ScreenManagers.h"
#include "core/models/PlayerData.h"
#include "core/models/TeamData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "flow/MatchStatistics.h"
#include "flow/NameController.h"
#include "flow/InGamePanelParams.h"
#include "flow/SceneController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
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

HeadlessMatches::HeadlessMatches(HeadlessGame& game, HumanShooter shooter) : game_(game) {
  ::Game::Zintar::Content::InstallContentControllers();
  // The lineup names its bots and looks for league opponents.
  engine::GameObject::Create("NameController")->AddComponent<::Game::Scripts::Controllers::NameController>();
  engine::GameObject::Create("LeaderboardController")
      ->AddComponent<::Game::Scripts::Controllers::LeaderboardController>()
      ->CountryFlags = ::Game::Zintar::Content::MakeCountryFlags();
  ::Game::Zintar::Content::CreateMainCamera();
  // The screens, so each match is played under the in-match panel.
  ::Game::Zintar::Content::InstallScreenManagers();
  auto* input = ::Game::Zintar::Content::CreateTouchArea();
  if (shooter == HumanShooter::Scripted) {
    scripted_ = input->GetGameObject().AddComponent<ScriptedShooter>(
        engine::Ref<::Game::Zintar::Scripts::Controllers::PlayerInputController>(input));
  }
}

HeadlessMatches::~HeadlessMatches() = default;

int HeadlessMatches::ScriptedSwipes() const {
  const ScriptedShooter* scripted = scripted_.Get();
  return scripted != nullptr ? scripted->Swipes() : 0;
}

std::string HeadlessMatches::PlayMatch() {
  if (!BeginMatch()) return "MATCH match=" + std::to_string(played_) + " winner=none";
  while (MatchRunning()) game_.Frame();
  return EndMatch();
}

bool HeadlessMatches::BeginMatch() {
  ++played_;
  tally_.reset();
  celebrated_ = false;
  const TeamData player = TeamDataFactory::GetPlayerTeamData();
  const TeamData bot1 = TeamDataFactory::GetRandomTeamData();
  TeamData bot2 = TeamDataFactory::GetRandomTeamData();
  for (int redraw = 0; redraw < kMaxBotRedraws && bot2 == bot1; ++redraw) bot2 = TeamDataFactory::GetRandomTeamData();

  SceneController* scene = SceneController::Instance();
  GameController* hub = GameController::Instance();
  if (scene != nullptr) scene->PrepareForMatch(player, bot1, bot2);
  auto* field = scene != nullptr ? scene->GameField() : nullptr;
  if (field == nullptr || field->Player() == nullptr || field->BotPlayers().size() < 2 || hub == nullptr) {
    engine::Log::Error("zintar-headless: match " + std::to_string(played_) + " could not be built.");
    return false;
  }
  tally_ = std::make_unique<MatchTally>(*field->Player(), *field->BotPlayers()[0], *field->BotPlayers()[1]);
  world_ = ::Game::Scripts::Models::PlayerData::World();
  celebration_ = MatchController::CelebrationEnded().Subscribe(
      [this](const ::Game::Scripts::Models::MatchStatistics&) { celebrated_ = true; });
  lastFrame_ = game_.Frames() + static_cast<long>(kMaxMatchSeconds / HeadlessGame::kFrameSeconds);
  if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel()) {
    // Every match opens the in-match panel afresh for its sides, before kick-off, so it hears the match start.
    panels->Close();
    panels->Open(std::make_shared<::Game::Scripts::Models::InGamePanelParams>(player, bot1, bot2));
  }
  hub->StartGame();
  return true;
}

bool HeadlessMatches::MatchRunning() const { return tally_ != nullptr && !celebrated_ && game_.Frames() < lastFrame_; }

std::string HeadlessMatches::EndMatch() {
  celebration_ = {};
  if (tally_ == nullptr) return "MATCH match=" + std::to_string(played_) + " winner=none";
  if (!celebrated_) {
    engine::Log::Error("zintar-headless: match " + std::to_string(played_) + " did not end within " +
                       std::to_string(static_cast<int>(kMaxMatchSeconds)) + " simulated seconds.");
  }
  return MatchLine(played_, world_, *tally_);
}

}  // namespace app
