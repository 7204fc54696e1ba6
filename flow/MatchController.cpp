/*
 * Runs one match from handing the shooters their data to queuing the screens that follow. After
 * construction come PrepareMatch and StartMatch; stage reports then drive the scores until a final
 * one schedules EndMatch. A coroutine announces the result, waits out the celebration and asks for
 * an interstitial, whose end, refusal or time-out leads to OpenEndGamePanels, where a win is paid.
 * Delayed work holds a weak pointer to the controller and gives up once it is gone. The events are
 * static and shared by all matches, so listeners need no controller to subscribe.
 */
#include "flow/MatchController.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/PlayerData.h"
#include "economy/QuestController.h"
#include "economy/QuestPanelParams.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "flow/CameraController.h"
#include "flow/GameController.h"
#include "flow/GameOverPanelParams.h"
#include "flow/MatchEndPanelController.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/stats/Saturating.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/PanelView.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "leagues/LeaderboardController.h"
#include "services/QelAd.h"
#include "services/ads/AdController.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::GameConfig;
using Models::GameState;
using Models::PlayerData;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmLiveTune;
using Qelvane::Plugins::QelStats::SaturatingIncrement;
using Zintar::Scripts::Behaviours::PlayerBehaviour;
using Zintar::Scripts::Controllers::GameplayStagesController;
using Qelvane::Controllers::AdController;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Plugins::QelNavigation::Nav;

// Payloads are passed by reference, and the statistics ones refer to a local of the raising
// coroutine. A listener that needs them after its call returns must copy them.
struct Events {
  engine::Event<> kickOffDone;
  engine::Event<> matchStarted;
  engine::Event<PlayerBehaviour&> goalScored;
  engine::Event<const Models::MatchStatistics&> matchEnded;
  engine::Event<const Models::MatchStatistics&> celebrationEnded;
  engine::Event<> timeUp;
};

// The set is built on first use, so subscribing works before any match has been created and does
// not depend on the order of static initialization.
Events& StaticEvents() {
  static Events events;
  return events;
}

}  // namespace

engine::EventView<> MatchController::KickOffDone() { return StaticEvents().kickOffDone.View(); }
engine::EventView<> MatchController::MatchStarted() { return StaticEvents().matchStarted.View(); }
engine::EventView<PlayerBehaviour&> MatchController::GoalScored() { return StaticEvents().goalScored.View(); }
engine::EventView<const Models::MatchStatistics&> MatchController::MatchEnded() {
  return StaticEvents().matchEnded.View();
}
engine::EventView<const Models::MatchStatistics&> MatchController::CelebrationEnded() {
  return StaticEvents().celebrationEnded.View();
}
engine::EventView<> MatchController::TimeUp() { return StaticEvents().timeUp.View(); }

// The field must already hold its shooters, since their data is set here; an absent one is
// skipped. self_ is a shared holder of the raw this pointer: callbacks keep weak copies of it,
// which expire together with the controller.
MatchController::MatchController(Behaviours::Field::GameFieldBehaviour& gameField, const Models::TeamData& playerData,
                                 const Models::TeamData& bot1Data, const Models::TeamData& bot2Data)
    : gameField_(&gameField), self_(std::make_shared<MatchController*>(this)) {
  Log.Debug("Match built on " + gameField.GetGameObject().Name());
  PlayerData::SetLastMatchedPlayerId(bot1Data.PlayerId);
  if (PlayerBehaviour* player = Player()) player->SetData(playerData, false);
  if (PlayerBehaviour* bot = Bot1()) bot->SetData(bot1Data, true);
  if (PlayerBehaviour* bot = Bot2()) bot->SetData(bot2Data, true);
  // The order player, first bot, second bot is the slot order OnShootingStageFinished uses as an
  // index into the scores; change both together.
  statistics_.Scores = {{playerData, 0}, {bot1Data, 0}, {bot2Data, 0}};
  statistics_.PlayerData = playerData;
  statistics_.Bot1Data = bot1Data;
  statistics_.Bot2Data = bot2Data;
  GameplayStagesController::Initialize(gameField.PreparationStage(), gameField.Stages(), &gameField);
}

MatchController::~MatchController() = default;

// Puts the match into play without starting its clocks or raising events; StartMatch does that.
// The quest snapshot is cleared before the switch is checked, so with quests off it stays empty.
void MatchController::PrepareMatch() {
  state_ = GameState::Playing;
  if (CameraController* cameras = CameraController::Instance()) cameras->ChangeToInGameCam();
  Log.Info("Match Started.");
  // The quest panel after the match fills the rows from where the quests stood now.
  questProgressSnapshot_.clear();
  if (!Models::GameConfig::Instance().QuestsEnabled) return;
  if (QuestController* quests = QuestController::Instance())
    for (const auto& quest : quests->CurrentDailyQuestProgresses())
      questProgressSnapshot_.push_back(static_cast<int>(quest->DisplayProgress()));
}

void MatchController::StartMatch() {
  Log.Info("Match started");
  if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(true);
  if (GameController* hub = GameController::Instance()) hub->StartSession();
  // Kick-off comes first, so listeners see KickOffDone before MatchStarted, and pause, focus and
  // stage reports are handled only after it.
  KickOff();
  pauseChanged_ = Qelvane::Controllers::GameBaseController::PauseStateChanged().Subscribe(
      [this](bool paused) { OnPauseStateChanged(paused); });
  focusChanged_ = Qelvane::Controllers::GameBaseController::FocusStateChanged().Subscribe(
      [this](bool hasFocus) { OnFocusStateChanged(hasFocus); });
  stageFinished_ = GameplayStagesController::ShooterStageFinished().Subscribe(
      [this](const Zintar::Scripts::Models::ShooterStageModel& model, bool last) {
        OnShootingStageFinished(model, last);
      });
  Log.Debug("Registered events.");
  StaticEvents().matchStarted.Raise();
  if (QelGmLiveTune* liveTune = QelGm::LiveTune()) liveTune->TakeSnapshot(5);
  stopwatch_.Start();
}

// Starts the clock behind PassedTime. The stopwatch behind MatchDuration is a separate one, which
// StartMatch starts after its events have been raised.
void MatchController::KickOff() {
  state_ = GameState::Playing;
  matchRunning_ = true;
  sinceKickOff_.Restart();
  StaticEvents().kickOffDone.Raise();
}

// Books a cleared stage as a goal for its shooter. The score is added before the state is checked,
// so a report arriving once the match is over can still count, but it schedules nothing and raises
// no goal event.
void MatchController::OnShootingStageFinished(const Zintar::Scripts::Models::ShooterStageModel& model, bool last) {
  PlayerBehaviour* shooter = model.GetPlayer();
  if (shooter == nullptr) {
    engine::Log::Error("MatchController: a stage was cleared by a shooter that is gone; it is not counted.");
    return;
  }
  // Counted by the shooter's slot, so that two equal opponents keep their own scores.
  const PlayerBehaviour* slots[] = {Player(), Bot1(), Bot2()};
  // The position found is the score index: the second bot is at position 2, so AddGoal receives 2.
  // A missing shooter leaves a null slot, which cannot match because the null shooter was turned
  // away above.
  const auto slot = std::find(std::begin(slots), std::end(slots), shooter);
  if (slot == std::end(slots) || !statistics_.AddGoal(static_cast<size_t>(slot - std::begin(slots)))) {
    engine::Log::Error("MatchController: " + shooter->GetGameObject().Name() +
                       " cleared a stage but is not a shooter of this match; it is not counted.");
    return;
  }
  if (state_ == GameState::Over) return;
  state_ = GameState::Goal;
  if (last) {
    // Each final-stage report schedules its own end; EndMatch itself acts only once.
    std::weak_ptr<MatchController*> match = self_;
    // The end is delayed by the configured wait, and the goal event below goes out in the
    // meantime. The lambda locks the weak pointer when it fires, so a controller destroyed during
    // the wait is not touched.
    CoroutineController::DoAfterGivenTime(
        GameConfig::Instance().CnNetHitWaitTime,
        [match] {
          if (std::shared_ptr<MatchController*> live = match.lock()) (*live)->EndMatch();
        },
        std::nullopt, false, true);
  }
  Log.Info("GOALLLLLLLLLLLLLLLL: " + shooter->GetGameObject().Name());
  StaticEvents().goalScored.Raise(*shooter);
  stopwatch_.Stop();
}

// Freezes the result and starts the closing coroutine. The Over check makes repeated calls
// harmless: if two final-stage reports each scheduled an end, the second call returns at once.
void MatchController::EndMatch() {
  if (state_ == GameState::Over) return;
  statistics_.MatchDuration = static_cast<float>(static_cast<int>(stopwatch_.ElapsedSeconds()) % 60);
  stopwatch_.Reset();
  // The clock has to be read before its reset, which would otherwise wipe the elapsed time.
  statistics_.PassedTime = static_cast<int>(sinceKickOff_.ElapsedSeconds());
  sinceKickOff_.Reset();
  GameplayStagesController::Dispose();
  // Dropping the subscription here keeps later stage reports from changing the scores while the
  // celebration runs.
  stageFinished_.Reset();
  Log.Debug("UNRegsitered events.");
  state_ = GameState::Over;
  matchRunning_ = false;
  statistics_.MatchResult = statistics_.Winner() == statistics_.PlayerData ? Models::MatchResultType::Win
                                                                           : Models::MatchResultType::Lose;
  const bool won = statistics_.MatchResult == Models::MatchResultType::Win;
  // League points need both a win and an enabled leaderboard; a loss scores 0 even with the
  // leaderboard on.
  statistics_.LeagueScore =
      LeaderboardController::LeaderboardEnabled() && won ? GameConfig::Instance().LeagueWinScore : 0;
  CoroutineController::StartCoroutine(EndRoutine(self_));
}

// Static and given a weak pointer, so that the coroutine neither depends on this nor keeps the
// holder alive while it is suspended. It checks for the controller at its start and again after
// the celebration.
engine::Routine MatchController::EndRoutine(std::weak_ptr<MatchController*> match) {
  std::shared_ptr<MatchController*> live = match.lock();
  if (!live) co_return;
  MatchController& self = **live;
  self.Log.Info("Match ended.");
  // Booked before MatchEnded is raised, so the previous win count, world and level are those from
  // before any listener reacts to the result.
  self.BookMatchCounters();
  // Listeners get a copy held in the coroutine frame, so the reference stays valid even if one of
  // them destroys the controller.
  const Models::MatchStatistics ended = self.statistics_;
  StaticEvents().matchEnded.Raise(ended);
  // The lock must be released before the wait. Held across it, the holder would stay alive and the
  // check afterwards would succeed even for a destroyed controller.
  live.reset();
  co_yield engine::WaitForSecondsRealtime(GameConfig::Instance().CelebratingTime);
  live = match.lock();
  if (!live) co_return;
  const Models::MatchStatistics celebrated = (*live)->statistics_;
  StaticEvents().celebrationEnded.Raise(celebrated);
  if (QelGmLiveTune* liveTune = QelGm::LiveTune()) liveTune->ApplyResult();
  (*live)->BeginInterstitialWait();
}

// Sets up the time-out, the start subscription and the waiting flag before asking for the ad, so a
// start reported from inside StartAd is already handled.
void MatchController::BeginInterstitialWait() {
  std::weak_ptr<MatchController*> match = self_;
  CoroutineController::DoAfterGivenTime(
      kInterstitialWaitSeconds,
      [match] {
        if (std::shared_ptr<MatchController*> live = match.lock()) (*live)->OnInterstitialWaitOver();
      },
      std::string(kInterstitialWaitKey), false, true);
  Log.Info("Interstitial is available!");
  adStarted_ = QelAd::AdStarted().Subscribe([this](AdFormat format, std::string key) { QelAdOnAdStarted(format, key); });
  waitingForAd_ = true;
  AdController* ads = AdController::Find();
  // With no ad controller, or when the ad is refused, the panels open right away as a normal end,
  // not a recovery; OpenEndGamePanels also stops the time-out scheduled above.
  if (ads == nullptr || !ads->StartAd(AdFormat::Interstitial, "")) {
    waitingForAd_ = false;
    Log.Info("Interstitial is NOT available!");
    adStarted_.Reset();
    OpenEndGamePanels(false);
  }
}

// Switches from waiting for the start to waiting for the end. Other ad formats are ignored and
// leave the start subscription in place.
void MatchController::QelAdOnAdStarted(AdFormat format, const std::string& key) {
  static_cast<void>(key);
  if (format != AdFormat::Interstitial) return;
  Log.Info("Ad Started!");
  adStarted_.Reset();
  adFinished_ = QelAd::AdFinished().Subscribe(
      [this](AdFormat finished, std::string finishedKey, AdUserResult result) { OnAdFinished(finished, finishedKey, result); });
  // The time-out covers only an ad that does not start; left running, it could open the panels
  // while the ad is still showing.
  if (CoroutineController::IsCoroutineRunning(kInterstitialWaitKey)) CoroutineController::StopCoroutine(kInterstitialWaitKey);
}

// The user's result is ignored: an interstitial that finishes leads on to the panels whatever the
// outcome was.
void MatchController::OnAdFinished(AdFormat format, const std::string& key, AdUserResult result) {
  static_cast<void>(key);
  static_cast<void>(result);
  if (format != AdFormat::Interstitial) return;
  Log.Info("Ad Finished!");
  adFinished_.Reset();
  Log.Info("Interstitial Finished Change Panel");
  OpenEndGamePanels(false);
}

void MatchController::OnInterstitialWaitOver() {
  auto* panels = Nav::Panel();
  auto* active = panels != nullptr ? panels->ActivePanelView() : nullptr;
  // The time-out acts only while the match panel is still the active one. Otherwise it leaves the
  // waiting flag and the subscriptions alone, so an ad event, a resume or a regained focus can
  // still open the end panels.
  if (active == nullptr || active->ContentType != "InGamePanel") return;
  Log.Info("Skip waiting for interstitial!");
  adStarted_.Reset();
  OpenEndGamePanels(true);
}

// Called on a resume or a regained focus while the ad wait is open. The start subscription goes
// first, so a late ad start no longer sets up a wait for its end.
void MatchController::RecoverFromMissedAd() {
  Log.Info("Waiting for interstitial, disabled OnAdStarted");
  adStarted_.Reset();
  OpenEndGamePanels(true);
}

// Ends the ad wait, pays a win and queues the closing panels. The flag is set before anything else
// happens, so the coins are added once even if several triggers arrive; recovered marks the paths
// that did not wait for the ad to finish.
void MatchController::OpenEndGamePanels(bool recovered) {
  // The ad's end, its refusal, the time-out, a resume and a regained focus may all arrive; the first one counts.
  if (endPanelsOpened_) return;
  endPanelsOpened_ = true;
  if (CoroutineController::IsCoroutineRunning(kInterstitialWaitKey)) CoroutineController::StopCoroutine(kInterstitialWaitKey);
  pauseChanged_.Reset();
  focusChanged_.Reset();
  adFinished_.Reset();
  waitingForAd_ = false;
  Log.Info("Open end game panels");
  GameController* hub = GameController::Instance();
  float earned = 0.0f;
  // A loss, or a missing hub, leaves earned at 0, and that same amount is what the panels receive.
  if (statistics_.MatchResult == Models::MatchResultType::Win && hub != nullptr) {
    earned = GameController::CalculateCoinRewardForWin(PlayerData::Level());
    // The booking parked these coins; paying them clears the parked reward in the same save.
    PlayerData::SetCoinReward(0.0f);
    hub->AddCoin(earned);
  }
  if (recovered && hub != nullptr) hub->FireAdRecoveryEvent();
  MatchEndPanelController& queue = MatchEndPanelController::Instance();
  if (Models::GameConfig::Instance().QuestsEnabled)
    if (QuestController* quests = QuestController::Instance()) {
      const auto& set = quests->CurrenDailyQuest();
      // The quest panel needs a completed quest and an unclaimed reward: one completed quest whose
      // reward is already claimed gives 1 and 0, and the panel is left out.
      if (set && set->CompletedQuestCount() >= 1 && set->UnclaimedRewardCount() >= 1) {
        Log.Info("Quest Panel Opened");
        queue.Register(std::make_shared<Models::QuestPanelParams>(questProgressSnapshot_, earned, prevWinCount_,
                                                                  prevLevel_));
      }
    }
  // Registered after the optional quest panel and without a condition, so the queue has at least
  // this panel when it starts.
  queue.Register(std::make_shared<Models::GameOverPanelParams>(statistics_, prevWinCount_, prevWorld_, prevLevel_,
                                                               earned, 0));
  queue.Start();
}

// Counts the match whether it was won or lost. The increments saturate, so a counter at its
// maximum stays there instead of wrapping. The previous values are kept for the end panels, which
// show progress from them.
void MatchController::BookMatchCounters() {
  PlayerData::SetPlayedMatchCount(SaturatingIncrement(PlayerData::PlayedMatchCount()));
  PlayerData& data = PlayerData::Instance();
  data.SetTotalPlayCount(SaturatingIncrement(data.TotalPlayCount()));
  PlayerData::SetCurrentLeagueMatchCount(SaturatingIncrement(PlayerData::CurrentLeagueMatchCount()));
  prevWinCount_ = PlayerData::WinCountAtCurrentWorld();
  prevWorld_ = PlayerData::World();
  prevLevel_ = PlayerData::Level();
}

// Drops only the stage reports, the same subscription EndMatch drops, so calling it after the end
// changes nothing.
void MatchController::Dispose() {
  stageFinished_.Reset();
  Log.Debug("UNRegsitered events.");
}

// The time scale changes only in the Playing state; during a goal or after the end, a pause or a
// resume leaves it as it is.
void MatchController::TogglePause(bool pause) {
  if (state_ == GameState::Playing) engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void MatchController::OnPauseStateChanged(bool paused) {
  TogglePause(paused);
  if (waitingForAd_ && !paused) RecoverFromMissedAd();
}

// Focus is the inverse of pause: losing it sets the time scale to 0, regaining it restores 1 and
// also closes an ad wait that is still open.
void MatchController::OnFocusStateChanged(bool hasFocus) {
  TogglePause(!hasFocus);
  if (waitingForAd_ && hasFocus) RecoverFromMissedAd();
}

Behaviours::Field::GameFieldBehaviour* MatchController::GameField() const { return gameField_.Get(); }

// Looked up through the field on each call instead of being stored, so callers must expect null
// once the field is gone.
PlayerBehaviour* MatchController::Player() const {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  return field != nullptr ? field->Player() : nullptr;
}

PlayerBehaviour* MatchController::Bot1() const { return Bot(0); }

PlayerBehaviour* MatchController::Bot2() const { return Bot(1); }

// Gives null for an index past the end: on a field with one bot, Bot1 finds it at index 0 and Bot2
// gets null.
PlayerBehaviour* MatchController::Bot(size_t index) const {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  if (field == nullptr) return nullptr;
  const std::vector<PlayerBehaviour*> bots = field->BotPlayers();
  return index < bots.size() ? bots[index] : nullptr;
}

}  // namespace Game::Scripts::Controllers
