/*
 * Drives the game frame by frame and turns its events into match lines. The kick-off event creates
 * a tally, and the opening of the result panel turns that tally into a line and drops it, so a
 * non-null tally_ means a match is being counted. PlayMatch does the whole wait itself;
 * BeginMatch, MatchRunning and EndMatch let a caller run the frames. Time limits are kept as frame
 * numbers of the game.
 */
#include "app/headless/HeadlessMatches.h"

#include "app/headless/HeadlessGame.h"
#include "app/headless/MatchLine.h"
#include "app/headless/MatchTally.h"
#include "app/headless/ScriptedPlayer.h"
#include "app/headless/ScriptedShooter.h"
#include "core/models/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/input/PlayerInputController.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace app {
namespace {

using ::Game::Scripts::Controllers::MatchController;
using ::Game::Scripts::Controllers::SceneController;
using ::Game::Scripts::Models::PlayerData;
using ::Game::Zintar::Scripts::Controllers::PlayerInputController;

}  // namespace

HeadlessMatches::HeadlessMatches(HeadlessGame& game, HumanShooter shooter) : game_(game) {
  if (shooter == HumanShooter::Scripted) {
    // Without an active input controller no shooter is added, and ScriptedSwipes stays at 0.
    if (auto* input = engine::Engine::Current().GetScene().FindFirstActive<PlayerInputController>())
      scripted_ = input->GetGameObject().AddComponent<ScriptedShooter>(engine::Ref<PlayerInputController>(input));
    player_ = engine::GameObject::Create("ScriptedPlayer")->AddComponent<ScriptedPlayer>();
  }
  matchStarted_ = MatchController::MatchStarted().Subscribe([this] { OnMatchStarted(); });
  if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel())
    panelOpened_ = panels->Opened().Subscribe([this](const std::string& type) { OnPanelOpened(type); });
}

// Defined here, where MatchTally is a complete type, as the unique_ptr to it needs; the header
// only declares the class.
HeadlessMatches::~HeadlessMatches() = default;

int HeadlessMatches::ScriptedSwipes() const {
  const ScriptedShooter* scripted = scripted_.Get();
  return scripted != nullptr ? scripted->Swipes() : 0;
}

int HeadlessMatches::ScriptedPresses() const {
  const ScriptedPlayer* player = player_.Get();
  return player != nullptr ? player->Presses() : 0;
}

void HeadlessMatches::TourMenu() {
  if (ScriptedPlayer* player = player_.Get()) player->TourMenu();
}

void HeadlessMatches::OnMatchStarted() {
  SceneController* scene = SceneController::Instance();
  auto* field = scene != nullptr ? scene->GameField() : nullptr;
  // The tally needs the human and two bots. Returning here leaves tally_ as it was, so no new
  // count starts for this match.
  if (field == nullptr || field->Player() == nullptr || field->BotPlayers().size() < 2) {
    engine::Log::Error("zintar-headless: match " + std::to_string(played_ + 1) + " has no field with three shooters.");
    return;
  }
  tally_ = std::make_unique<MatchTally>(*field->Player(), *field->BotPlayers()[0], *field->BotPlayers()[1]);
  // Taken at kick-off, so the line names the world the match began in whatever the saved value is
  // when the line is written.
  world_ = PlayerData::World();
  // 900 simulated seconds at 60 frames each make 54000 frames from the kick-off.
  lastFrame_ = game_.Frames() + HeadlessGame::FramesFor(kMaxMatchSeconds);
}

bool HeadlessMatches::MatchRunning() const { return tally_ != nullptr && game_.Frames() < lastFrame_; }

void HeadlessMatches::OnPanelOpened(const std::string& contentType) {
  // The result panel opens once the match is booked and its coins are paid.
  if (contentType != "GameOverPanel" || tally_ == nullptr) return;
  ++played_;
  lines_.push_back(MatchLine(played_, world_, *tally_, PlayerData::Level(), PlayerData::CurrencyAmount()));
  // Dropping the tally keeps a second opening of the panel from writing the same match twice.
  tally_.reset();
}

std::vector<std::string> HeadlessMatches::TakeLines() {
  std::vector<std::string> taken;
  taken.swap(lines_);
  return taken;
}

bool HeadlessMatches::BeginMatch() {
  const long lastFrame = game_.Frames() + HeadlessGame::FramesFor(kMaxStartSeconds);
  // Gives up after 30 simulated seconds, that is 1800 frames. The menu is looked up anew on each
  // pass, since it may open some frames later.
  while (!MatchController::IsMatchRunning() && game_.Frames() < lastFrame) {
    auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel();
    const bool onMenu = panels != nullptr && panels->CompareActiveContentType(Qelvane::Plugins::QelNavigation::Nav::kMainMenuPanel);
    auto* hub = ::Game::Scripts::Controllers::GameController::Instance();
    // The scripted player presses play itself, so this press is for runs without one.
    if (onMenu && !player_ && hub != nullptr) hub->OnPlayButtonClicked();
    game_.Frame();
  }
  if (MatchController::IsMatchRunning()) return true;
  engine::Log::Error("zintar-headless: no match kicked off within " + std::to_string(static_cast<int>(kMaxStartSeconds)) +
                     " simulated seconds.");
  return false;
}

std::optional<std::string> HeadlessMatches::PlayMatch(const std::function<bool()>& stop) {
  const long lastFrame = game_.Frames() + HeadlessGame::FramesFor(kMaxMatchSeconds);
  // Until a kick-off the limit counts from this call; once a tally exists, MatchRunning applies
  // the limit set at kick-off. A line already waiting is returned without running a frame.
  while (lines_.empty() && (tally_ != nullptr ? MatchRunning() : game_.Frames() < lastFrame)) {
    // Asked before every frame, the first included. The tally is kept, so a later call can carry
    // on with the same match.
    if (stop()) return std::nullopt;
    game_.Frame();
  }
  return EndMatch();
}

std::string HeadlessMatches::EndMatch() {
  if (!lines_.empty()) {
    std::string line = lines_.front();
    lines_.erase(lines_.begin());
    return line;
  }
  // The match hung, yet it uses up a number so that the following lines stay in step.
  ++played_;
  engine::Log::Error("zintar-headless: match " + std::to_string(played_) + " did not end within " +
                     std::to_string(static_cast<int>(kMaxMatchSeconds)) + " simulated seconds.");
  // With a tally the line carries all the counts so far; without one it holds just the match
  // number and "none" as winner.
  std::string line = tally_ != nullptr ? MatchLine(played_, world_, *tally_, PlayerData::Level(),
                                                   PlayerData::CurrencyAmount())
                                       : "MATCH match=" + std::to_string(played_) + " winner=none";
  // A result panel that opens late then finds no tally and adds no second line.
  tally_.reset();
  return line;
}

}  // namespace app
