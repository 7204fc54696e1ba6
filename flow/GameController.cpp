/*
 * Runs the loop around a match: it brings the other controllers up in order, draws the teams,
 * starts the match, books its result and leads the player from the result panel to home, the shop
 * or the next match. Events carry control from step to step, and handlers that serve one match are
 * taken off once used and put back for the next. Progress, streaks and coins live in PlayerData,
 * where a win's coins wait as a parked reward until they are paid. Handlers armed by a lost match
 * decide whether the win streak survives.
 */
#include "flow/GameController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "core/controllers/RateUsController.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationPanelParams.h"
#include "economy/LevelUnlocksMigration.h"
#include "economy/LootboxController.h"
#include "economy/PSStarterPackPanel.h"
#include "economy/PremiumShopController.h"
#include "economy/QelRewardsController.h"
#include "economy/QuestController.h"
#include "economy/RewardedUpgradeController.h"
#include "economy/StarterPackPanel.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "economy/UpgradeCalculations.h"
#include "economy/UpgradeController.h"
#include "engine/base/Culture.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/Localization.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "flow/CameraController.h"
#include "flow/DifficultyController.h"
#include "flow/GameOverPanel.h"
#include "flow/InGamePanelParams.h"
#include "flow/LanguageController.h"
#include "flow/MainMenuPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "flow/MatchController.h"
#include "flow/MatchEndPanelController.h"
#include "flow/PanelQueueController.h"
#include "flow/SceneController.h"
#include "flow/SetController.h"
#include "flow/TutorialController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/NavigationType.h"
#include "framework/navigation/models/PanelTransitionType.h"
#include "framework/stats/SaveBatch.h"
#include "framework/stats/StatMap.h"
#include "framework/stats/Saturating.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/helpers/TeamDataFactory.h"
#include "gameplay/helpers/UniqueId.h"
#include "gameplay/race/GameplayStagesController.h"
#include "leagues/LeaderboardController.h"
#include "services/GamePushNotificationController.h"
#include "services/QelAd.h"
#include "services/ads/AdController.h"
#include "ui/AudioEventController.h"
#include "ui/LevelBarElement.h"
#include "ui/popups/UnlockPopup.h"

namespace Game::Scripts::Controllers {
namespace {

using Helpers::TeamDataFactory;
using UI::LevelBarElement;
using Views::Panels::MainMenuPanel;
using Zintar::Scripts::Behaviours::UniqueId;
using Models::GameConfig;
using Models::PlayerData;
using Models::TeamData;
using Qelvane::Controllers::AdController;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Plugins::QelNavigation::Nav;
using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;
using Qelvane::Plugins::QelStats::SaturatingIncrement;
using Views::Panels::GameOverPanel;

// Accepts a whole number and nothing else: "12a", an empty text or a value too large for int gives
// nullopt. One leading plus is taken off first because from_chars does not accept it, so "+7"
// gives 7.
std::optional<int> ParseInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keeps empty pieces and returns at least one piece even for an empty text, so a caller may read
// the first without a check. "1:3," split at the comma gives "1:3" and "". The pieces are views
// into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// A function-local static is made at its first use, so the event can be subscribed to before a hub
// exists, and it is shared by every hub.
engine::Event<>& SessionCompletedEvent() {
  static engine::Event<> event;
  return event;
}

const char* QualityName(GameConfig::QualityLevel level) {
  switch (level) {
    case GameConfig::QualityLevel::Low: return "Low";
    case GameConfig::QualityLevel::Medium: return "Medium";
    case GameConfig::QualityLevel::High: return "High";
  }
  return "Unknown";
}

}  // namespace

GameController* GameController::Instance() {
  static engine::Ref<GameController> instance;
  // The search runs only while the cached Ref is empty; a failed one is not remembered, so it is
  // repeated, and logged, at the next call, which then also gives null.
  if (!instance) instance = engine::Engine::Current().GetScene().FindFirstActive<GameController>();
  if (!instance)
    engine::Log::Error("An instance of " + engine::TypeName<GameController>() +
                       " is needed in the scene, but there is none.");
  return instance.Get();
}

engine::EventView<> GameController::SessionCompleted() { return SessionCompletedEvent().View(); }

// Expects the thresholds in rising order of start world and at least one of them. With {1, 3 wins}
// and {5, 4 wins}, world 4 lies below the next start and needs 3 wins, while world 5 runs off the
// loop and takes the last entry's 4. A world before the first start gets the first entry's count.
int GameController::GetRequiredWinCountForWorld(int world) const {
  for (size_t i = 0; i + 1 < requiredWinThresholds_.size(); ++i)
    if (world < requiredWinThresholds_[i + 1].StartWorld) return requiredWinThresholds_[i].Wins;
  return requiredWinThresholds_.back().Wins;
}

// Reads "startWorld:wins" pairs separated by commas, with white space dropped first, so "1:3, 5:4"
// gives two thresholds. The entries keep the order of the text and are not sorted, although the
// lookup relies on rising start worlds.
void GameController::InitializeRequiredWinThresholds(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  std::vector<WinThreshold> thresholds;
  for (std::string_view piece : Split(compact, ',')) {
    const std::vector<std::string_view> parts = Split(piece, ':');
    std::optional<int> startWorld = ParseInt(parts[0]);
    std::optional<int> wins = parts.size() >= 2 ? ParseInt(parts[1]) : std::nullopt;
    // One bad pair rejects the whole text, an empty text or a trailing comma included. The list is
    // built apart and moved in only at the end, so a failure leaves the current thresholds whole
    // and the stored list is not replaced by an empty one.
    if (!startWorld || !wins) {
      engine::Log::Error("Required Win Thresholds cannot be updated from Remote Settings, Using the defaults.");
      return;
    }
    thresholds.push_back({*startWorld, *wins});
  }
  requiredWinThresholds_ = std::move(thresholds);
}

// ---- Creation, start, bring-up and teardown ----

void GameController::OnCreate() {
  GameBaseController::OnCreate();
  // Made first, so that its start, queued for the root's initialisation, runs before the hub's bring-up.
  rewardedUpgrade_ = std::make_shared<RewardedUpgradeController>(*this);
  // Coins carried by an opened push notification are paid through the reward popup.
  GamePushNotificationController::Initialize();
  engine::Localization& localization = engine::Localization::Current();
  // Subscribed before the language is set, so that a change raised by the next line already
  // reaches OnLocalizeEvent.
  languageChanged_ = localization.LanguageChanged().Subscribe(GetHandle(), [this] { OnLocalizeEvent(); });
  if (localization.CurrentLanguage() != "English") localization.SetCurrentLanguage("English");
  LevelBarElement::BarFilled().Subscribe(this, &GameController::OnBarFilled);
  DoAfterInitialized([this] { OnInitialize(); });
}

void GameController::OnStart() {
  GameBaseController::OnStart();
  // Run here rather than at creation: the scene's catalogues are installed after the hub is created.
  LevelUnlocksMigration::Migrate();
  if (auto* panels = Nav::Panel()) panels->Open("LoadingPanel", NavigationType::Queue, PanelTransitionType::None);
  Views::UnlockPopup::ShopClicked().Subscribe(this, &GameController::OnShopButtonClicked);
}

// Brings the game up once the root is initialised. The steps depend on their order: the
// controllers come first, then the saved world is rolled over, then the menu opens and a match is
// prepared behind it. A coin reward left from an earlier run is paid last.
void GameController::OnInitialize() {
  UpgradeController::Initialize();
  TutorialController::Initialize();
  if (auto* shop = PremiumShopController::Instance()) shop->Initialize();
  MatchEndPanelController::Instance().Initialize();
  PanelQueueController::Instance().Initialize();
  SetController::Initialize();
  InitializeRequiredWinThresholds(GameConfig::Instance().RequiredWinThresholds);
  PlayerData::RollOverFinishedWorld();
  // Subscribed after the rollover above, so that a world change raised by it does not run
  // OnWorldUp, which decides on the rating prompt and the special offer.
  worldChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "World")
                      .Changed()
                      .Subscribe(GetHandle(), [this] { OnWorldUp(); });
  GameConfig::Instance().CacheLootboxEnabledState();
  if (GameConfig::Instance().LootboxesEnabled) LootboxController::Initialize();
  if (auto* customization = CustomizationController::Instance()) customization->Initialize();
  DifficultyController::Instance().Initialize();
  if (AdController* ads = AdController::Find()) ads->StartAd(AdFormat::Banner, "");
  // Subscribed once for the hub's life: a quit on a lost match's result panel always resets the streak once.
  GameOverPanel::RematchOptionsExpired().Subscribe(this, &GameController::OnRematchOptionsExpired);
  MainMenuPanel::PlayButtonClicked().Subscribe(this, &GameController::OnPlayButtonClicked);
  // The game master may finish its own initialisation after the hub is gone, so the callback
  // checks a Ref instead of holding this.
  engine::Ref<GameController> self(this);
  Qelvane::Plugins::QelGameMaster::QelGm::DoAfterInitialized([self] {
    if (self) self->HookUpLeagues();
  });
  // The way in grants no coins.
  if (auto* panels = Nav::Panel()) panels->ChangePanel(std::make_shared<Models::MainMenuPanelParams>(PlayerData::Level(), 0));
  // StartGame refuses to run without a prepared match, so the first one is set up here, before the
  // play button is needed.
  PrepareNextMatch();
  if (GameConfig::Instance().QuestsEnabled)
    if (auto* quests = QuestController::Instance()) quests->Initialize();
  PayPendingCoinReward();
}

// Does nothing when leaderboards are off or have no controller. Below the level requirement it
// waits for level changes, and the first leaderboard refresh takes both listeners off again; from
// the requirement on it asks for the player's saved leagues, unless the controller is already
// initialised. The ready flag is written in both cases, so a flag saved earlier cannot linger.
void GameController::HookUpLeagues() {
  if (!GameConfig::Instance().LeaderboardEnabled.Get()) return;
  LeaderboardController* leagues = LeaderboardController::Instance();
  if (leagues == nullptr) return;
  leagues->Initialize();
  if (!LeaderboardController::LevelRequirementMet()) {
    leagueLevelChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "Level")
                              .Changed()
                              .Subscribe(GetHandle(), [this] { OnLevelChanged(); });
    leaguesRefreshed_ = Qelvane::Plugins::QelLeaderboard::QelLeaderboardController::LeaderboardsRefreshed().Subscribe(
        GetHandle(), [this] { ClearLevelUpListener(); });
  } else if (!leagues->IsInitialized()) {
    leagues->RefreshLeaderboards(Qelvane::Models::QelPlayerData::LeagueIds().Items());
  }
  PlayerData::SetLeagueReady(LeaderboardController::LevelRequirementMet());
}

// The listener stays on after the requirement is met and is removed by the refresh event instead,
// so a request that brings no refresh is made again at the next level change.
void GameController::OnLevelChanged() {
  if (!LeaderboardController::LevelRequirementMet()) return;
  PlayerData::SetLeagueReady(true);
  if (LeaderboardController* leagues = LeaderboardController::Instance()) leagues->RefreshLeaderboards({});
}

// Runs when the leaderboards have refreshed and also from OnDestroy, where the two subscriptions
// may not have been made at all.
void GameController::ClearLevelUpListener() {
  leagueLevelChanged_.Reset();
  leaguesRefreshed_.Reset();
}

void GameController::PayPendingCoinReward() {
  const float pending = PlayerData::CoinReward();
  // AddCoin takes the absolute amount, so without this check a stored -50 would be paid out as 50.
  if (pending <= 0.0f) return;
  Log.Info("Paying the pending coin reward: " + engine::NumberFormat::FormatFloat(pending));
  // Cleared before AddCoin saves, so the coins and the cleared reward are written together.
  PlayerData::SetCoinReward(0.0f);
  AddCoin(pending);
}

// Takes off handlers that were added at different moments of the hub's life, at creation, start,
// bring-up or during a match. Some may be gone already, since the ways out of the result panel and
// the streak reset remove their own.
void GameController::OnDestroy() {
  GameBaseController::OnDestroy();
  Log.Error("UnRegisterRegister OnContinueButton");
  worldChanged_.Reset();
  ClearLevelUpListener();
  GameOverPanel::HomeButtonClicked().Unsubscribe(this, &GameController::OnHomeButtonClicked);
  GameOverPanel::ContinueButtonClicked().Unsubscribe(this, &GameController::OnContinueButtonClicked);
  GameOverPanel::RematchOptionsExpired().Unsubscribe(this, &GameController::OnRematchOptionsExpired);
  RemoveStreakResetHandlers();
  LevelBarElement::BarFilled().Unsubscribe(this, &GameController::OnBarFilled);
  SetController::Dispose();
  LootboxController::Dispose();
  if (rewardedUpgrade_) rewardedUpgrade_->Dispose();
  Qelvane::Plugins::QelRewards::QelRewardsController::Dispose();
  languageChanged_.Reset();
  Views::UnlockPopup::ShopClicked().Unsubscribe(this, &GameController::OnShopButtonClicked);
  MainMenuPanel::PlayButtonClicked().Unsubscribe(this, &GameController::OnPlayButtonClicked);
  panelOpened_.Reset();
  // While the application quits the sound controller keeps playing its own way out.
  if (!Terminating) {
    if (auto* audio = engine::Engine::Current().GetScene().FindFirstActive<AudioEventController>()) audio->Dispose();
  }
}

void GameController::OnQuit() {
  // Set before the base class handles the quit, so that a teardown that follows from it already
  // sees the flag and leaves the sound controller alone.
  Terminating = true;
  GameBaseController::OnQuit();
}

void GameController::OnLocalizeEvent() {
  localizationChanged_.Raise();
  engine::Culture::SetDevice(engine::Culture::FromName(engine::Localization::Current().CurrentLanguageCode()));
}

// ---- Lineup and match preparation ----

GameController::TeamDataFetch GameController::TeamDataFetchAction() const {
  // Returns the source of a team and not a team, and is asked anew at each draw, so switching
  // leaderboards on or off takes effect at the next draw.
  if (LeaderboardController::LeaderboardEnabled()) return &TeamDataFactory::GetRandomTeamFromLeagueRankingInRange;
  return &TeamDataFactory::GetRandomTeamData;
}

GameController::TeamDataFetch GameController::TeamDataFetchActionFallback() const {
  return &TeamDataFactory::GetRandomTeamData;
}

TeamData GameController::GetRandomTeam() const { return TeamDataFetchAction()(); }

// Draws both opponents and replaces only the second while the two are equal. The usual source is
// tried first, then the plain random one, each up to the same limit: a limit of 3 would mean at
// most 1 + 3 + 3 = 7 draws. If they are still equal the lineup is used all the same, with a
// warning.
GameController::Lineup GameController::RandomMatchLineup() {
  const TeamData player = TeamDataFactory::GetPlayerTeamData();
  const TeamData bot1 = TeamDataFetchAction()();
  TeamData bot2 = TeamDataFetchAction()();
  for (int redraw = 0; redraw < kMaxOpponentRedraws && bot2 == bot1; ++redraw) bot2 = TeamDataFetchAction()();
  // Two equal opponents would show as one side; the random draw is tried as often again before giving up.
  for (int redraw = 0; redraw < kMaxOpponentRedraws && bot2 == bot1; ++redraw) bot2 = TeamDataFetchActionFallback()();
  if (bot2 == bot1) engine::Log::Warning("GameController: the two opponents are equal after every redraw.");
  currentMatchMode_ = LineupMode::RandomMatchLineup;
  return {player, bot1, bot2};
}

// Gives back the teams that the last PrepareMatch stored, so one must have run before. The lineup
// holds copies, which lets PrepareMatch assign them to the very fields they came from.
GameController::Lineup GameController::RematchLineup() {
  currentMatchMode_ = LineupMode::RematchLineup;
  return {playerTeamData_, bot1TeamData_, bot2TeamData_};
}

// Only chooses the teams; InitializeMatch puts them on the field. The chosen delegate stays
// installed, so a later call without an argument draws in the same way as the last one, and the
// random lineup is used when none was set.
void GameController::PrepareMatch() {
  if (!matchLineup_) matchLineup_ = [this] { return RandomMatchLineup(); };
  std::tie(playerTeamData_, bot1TeamData_, bot2TeamData_) = matchLineup_();
  Log.Info("Lineup: " + playerTeamData_.Name + " against " + bot1TeamData_.Name + " and " + bot2TeamData_.Name);
}

void GameController::PrepareMatch(MatchupDelegate matchup) {
  matchLineup_ = std::move(matchup);
  PrepareMatch();
}

// Puts the random lineup back in place of any other delegate, then draws and sets up the field.
// Bring-up and all three ways out of the result panel come through here, so a match is ready
// whenever the player can start one.
void GameController::PrepareNextMatch() {
  PrepareMatch([this] { return RandomMatchLineup(); });
  InitializeMatch(playerTeamData_, bot1TeamData_, bot2TeamData_);
}

void GameController::InitializeMatch(const TeamData& player, const TeamData& bot1, const TeamData& bot2) {
  if (SceneController* scene = SceneController::Instance()) scene->PrepareForMatch(player, bot1, bot2);
  // A match that was prepared but not started leaves this handler behind. Taking it off first
  // keeps OnMatchStarted from running twice for one start.
  MatchController::MatchStarted().Unsubscribe(this, &GameController::OnMatchStarted);
  MatchController::MatchStarted().Subscribe(this, &GameController::OnMatchStarted);
  Log.Error("Register OnContinueButton");
  GameOverPanel::HomeButtonClicked().Subscribe(this, &GameController::OnHomeButtonClicked);
  GameOverPanel::ContinueButtonClicked().Subscribe(this, &GameController::OnContinueButtonClicked);
}

// Moves the win count and the level on by one, without the streaks, the obstacle history and the
// parked coins that Book also writes for a win. The increments saturate, so a count at its maximum
// stays there and does not wrap.
void GameController::IncreaseProgress() {
  PlayerData::SetWinCountAtCurrentWorld(SaturatingIncrement(PlayerData::WinCountAtCurrentWorld()));
  PlayerData::SetLevel(SaturatingIncrement(PlayerData::Level()));
}

// Derived from the active language at each call, so a language changed elsewhere is seen here; the
// stored value answers only when there is no language controller.
Models::Nationality GameController::CurrentLocalization() const {
  const LanguageController* languages = LanguageController::Instance();
  if (languages == nullptr) return currentLocalization_;
  return languages->GetNationalityByCode(engine::Localization::Current().CurrentLanguageCode());
}

// The value is stored before the look-up, so it is kept even when no language code matches. In
// that case CurrentLocalization still answers from the active language, not from the value stored
// here.
void GameController::SetCurrentLocalization(Models::Nationality nationality) {
  currentLocalization_ = nationality;
  const LanguageController* languages = LanguageController::Instance();
  if (languages == nullptr) return;
  const auto code = languages->CountryCodes().find(nationality);
  if (code == languages->CountryCodes().end()) {
    engine::Log::Warning("GameController: no language code for the nationality; the language stays.");
    return;
  }
  engine::Localization::Current().SetCurrentLanguage(code->second);
}

// ---- Session ----

void GameController::StartSession() {
  // A second start during a session is ignored, so the panel listener is subscribed once and one
  // return to the main menu ends one session.
  if (isInSession_) return;
  isInSession_ = true;
  if (auto* panels = Nav::Panel())
    panelOpened_ = panels->Opened().Subscribe(GetHandle(), [this](const std::string& type) { EndSession(type); });
}

// Hears of each opened panel and reacts to the main menu alone. The listener and the flag are
// cleared before the event is raised, so that a subscriber may start a new session from inside it.
void GameController::EndSession(const std::string& contentType) {
  if (contentType != Nav::kMainMenuPanel) return;
  panelOpened_.Reset();
  isInSession_ = false;
  SessionCompletedEvent().Raise();
}

// ---- Match start ----

void GameController::StartGame() {
  SceneController* scene = SceneController::Instance();
  MatchController* match = scene != nullptr ? scene->Match() : nullptr;
  if (match == nullptr) {
    engine::Log::Error("GameController: there is no prepared match to start.");
    return;
  }
  match->PrepareMatch();
  if (auto* panels = Nav::Panel())
    panels->ChangePanel(std::make_shared<Models::InGamePanelParams>(playerTeamData_, bot1TeamData_, bot2TeamData_));
  match->StartMatch();
  Zintar::Scripts::Controllers::GameplayStagesController::StartMatch();
}

void GameController::OnPlayButtonClicked() { StartGame(); }

// Serves one start: it takes itself off, and InitializeMatch puts it back for the next match. The
// celebration handler is removed before it is added, so a match that ended without a celebration
// cannot leave two of them and book one result twice.
void GameController::OnMatchStarted() {
  MatchController::MatchStarted().Unsubscribe(this, &GameController::OnMatchStarted);
  MatchController::CelebrationEnded().Unsubscribe(this, &GameController::OnCelebrationEnd);
  MatchController::CelebrationEnded().Subscribe(this, &GameController::OnCelebrationEnd);
  newMatchStarted_.Raise();
}

// ---- Booking ----

void GameController::OnCelebrationEnd(const Models::MatchStatistics& statistics) {
  // Taken off before the booking, so that a repeated event cannot count the same match again.
  MatchController::CelebrationEnded().Unsubscribe(this, &GameController::OnCelebrationEnd);
  {
    // What follows the booking (a level-up's unlocks) saves as it goes; the batch keeps all of it, and the win's
    // parked coins, in one save.
    Qelvane::Plugins::QelStats::SaveBatch booking;
    Book(statistics);
    Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
  }
  // Raised after the booking is saved and its batch has closed, so listeners already read the new
  // level, the streaks and the parked coins.
  matchFinished_.Raise(statistics);
}

// Writes a win or a loss into the player's data; any other result changes nothing. A win raises
// both streaks at once, while a loss leaves them as they are and only arms their reset, because a
// rewarded video can still keep them.
void GameController::Book(const Models::MatchStatistics& statistics) {
  if (statistics.MatchResult == Models::MatchResultType::Win) {
    PlayerData::SetWinCountAtCurrentWorld(SaturatingIncrement(PlayerData::WinCountAtCurrentWorld()));
    PlayerData::SetCurrentWinStreak(SaturatingIncrement(PlayerData::CurrentWinStreak()));
    PlayerData::SetQuestWinStreak(SaturatingIncrement(PlayerData::QuestWinStreak()));
    PlayerData::SetConsecutiveWinCount(SaturatingIncrement(PlayerData::ConsecutiveWinCount()));
    PlayerData::SetConsecutiveLoseCount(0);
    // Raised before the coins are worked out below, so a win at level 4 parks the reward for level
    // 5.
    PlayerData::SetLevel(SaturatingIncrement(PlayerData::Level()));
    SceneController* scene = SceneController::Instance();
    if (const auto* obstacle = scene != nullptr ? scene->Obstacle() : nullptr)
      if (const auto* id = obstacle->GetComponent<UniqueId>()) PlayerData::LastObstacleIds().Add(id->Id());
    // The count was raised just above, so a zero here means that one of the writes since then
    // reset it: this win finished the world. The field just played is remembered as the last
    // world, and the obstacle history, with the obstacle added a moment ago, starts empty for the
    // next one.
    if (PlayerData::WinCountAtCurrentWorld() == 0) {
      if (const auto* field = scene != nullptr ? scene->GameField() : nullptr)
        if (const auto* id = field->GetGameObject().GetComponent<UniqueId>()) PlayerData::SetLastWorldId(id->Id());
      PlayerData::LastObstacleIds().Clear();
    }
    // The win's coins are paid when the end screens open; parked here so that a run ended before then pays them
    // at its next start.
    PlayerData::SetCoinReward(CalculateCoinRewardForWin(PlayerData::Level()));
  } else if (statistics.MatchResult == Models::MatchResultType::Lose) {
    PlayerData::SetConsecutiveLoseCount(SaturatingIncrement(PlayerData::ConsecutiveLoseCount()));
    PlayerData::SetConsecutiveWinCount(0);
    // The video is listened for only when the current world already has a win; the second test
    // keeps a subscription left from an earlier loss from being made anew.
    if (PlayerData::WinCountAtCurrentWorld() >= 1 && !rewardedVideoFinished_) {
      rewardedVideoFinished_ = QelAd::AdFinished().Subscribe(
          GetHandle(), [this](AdFormat format, std::string key, AdUserResult result) {
            RewardedVideoWatchedForStreak(format, std::move(key), result);
          });
    }
    // The flag keeps the two handlers subscribed once when another loss is booked while the reset
    // is still armed.
    if (!streakResetArmed_) {
      streakResetArmed_ = true;
      GameOverPanel::ContinueButtonClicked().Subscribe(this, &GameController::ResetStreakOnGameOverPanelClose);
      GameOverPanel::HomeButtonClicked().Subscribe(this, &GameController::ResetStreakOnGameOverPanelClose);
    }
  }
}

// Leaving the result panel by home or continue gives up the streak. The handlers go first, so one
// loss resets it once, and an exception, for instance from a listener of the lost streak, is
// logged here and does not reach the panel's event.
void GameController::ResetStreakOnGameOverPanelClose() {
  try {
    RemoveStreakResetHandlers();
    ResetWinStreak();
  } catch (const std::exception& failure) {
    engine::Log::Error(std::string("CRASH!!!! ") + failure.what());
  }
}

// Clears the two streaks that a rewarded video can keep. The consecutive win and loss counts are
// left alone, since Book has already set them when the match was lost.
void GameController::ResetWinStreak() {
  PlayerData::SetCurrentWinStreak(0);
  PlayerData::SetQuestWinStreak(0);
  streakLost_.Raise();
}

void GameController::OnRematchOptionsExpired() {
  // With the handlers gone, a later click on home or continue does not reset the streak and raise
  // its event a second time.
  RemoveStreakResetHandlers();
  ResetWinStreak();
}

void GameController::RewardedVideoWatchedForStreak(AdFormat format, std::string key, AdUserResult result) {
  static_cast<void>(key);
  static_cast<void>(result);
  if (format != AdFormat::RewardedVideo) return;
  // Removing the handlers is what keeps the streak: neither home nor continue resets it any more,
  // until another loss arms them again.
  RemoveStreakResetHandlers();
}

// The ad subscription is made under a condition of its own, so it is dropped before the flag is
// looked at; the flag speaks only for the two button handlers.
void GameController::RemoveStreakResetHandlers() {
  rewardedVideoFinished_.Reset();
  if (!streakResetArmed_) return;
  streakResetArmed_ = false;
  GameOverPanel::ContinueButtonClicked().Unsubscribe(this, &GameController::ResetStreakOnGameOverPanelClose);
  GameOverPanel::HomeButtonClicked().Unsubscribe(this, &GameController::ResetStreakOnGameOverPanelClose);
}

// ---- Coins ----

void GameController::AddCoin(float amount) {
  const float added = std::fabs(amount);
  PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() + added);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
  coinAdded_.Raise(added);
}

// Mirrors AddCoin, sign included: both 30 and -30 take 30 away, and listeners are given 30.
void GameController::RemoveCoin(float amount) {
  const float removed = std::fabs(amount);
  PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() - removed);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
  coinRemoved_.Raise(removed);
}

float GameController::CalculateCoinRewardForWin(int level) {
  const GameConfig& config = GameConfig::Instance();
  const bool upgrades = UpgradeController::Initialized();
  const float multiplier = upgrades ? config.UpgradeCoinRankMultiplier : config.CoinRankMultiplier;
  // Grows in a straight line with the level; the factors 0.2 and 5 cancel out apart from float
  // rounding. With a multiplier of 0.1, a base of 50 and level 5 it gives (0.5 + 1) * 50 = 75. The
  // income upgrade is applied to this unrounded value, and only the final sum is rounded, so 74.5
  // becomes 74 and 75.5 becomes 76.
  float earned = ((multiplier * static_cast<float>(level) + 1.0f) * config.BaseCoin) * 0.2f * 5.0f;
  if (upgrades)
    earned = UpgradeCalculations::ApplyIncomeUpgrade(earned, UpgradeController::GetPlayerUpgrades().IncomeLevel());
  // nearbyint rounds halves to the even neighbour under the default rounding mode.
  return std::nearbyint(earned);
}

// The win's reward is rounded before it is multiplied, so the result can carry a fraction: 75
// coins at a multiplier of 1.5 give 112.5.
float GameController::CalculateCoinRewardForLevelUp(int level) {
  return CalculateCoinRewardForWin(level) * GameConfig::Instance().LeagueRewardMultiplier;
}

void GameController::FireAdRecoveryEvent() {
  Log.Debug("Ad events missed. But game recovered.");
  gameRecoveredAfterAd_.Raise();
}

// ---- The ways out of the result panel ----

void GameController::RemoveResultPanelWays() {
  GameOverPanel::HomeButtonClicked().Unsubscribe(this, &GameController::OnHomeButtonClicked);
  GameOverPanel::ContinueButtonClicked().Unsubscribe(this, &GameController::OnContinueButtonClicked);
}

// Leads back to the main menu and prepares the next match behind it. The rating prompt and the
// special offer depend on flags that OnWorldUp set earlier; each flag is cleared when it is used,
// so one world-up leads to at most one of each.
void GameController::OnHomeButtonClicked() {
  Log.Error("UnRegister OnContinueButton");
  RemoveResultPanelWays();
  if (CameraController* cameras = CameraController::Instance()) cameras->ChangeToMenuCam();
  if (PlayerData::ShowRateUs()) {
    Qelvane::Controllers::RateUsController::Instance().Show();
    PlayerData::SetShowRateUs(false);
    PlayerData::SetRateUsDisplayed(true);
  }
  // Registered ahead of the main menu, which joins the same queue below; the queue is started once
  // both are in.
  if (GameConfig::Instance().SpEnabled && PlayerData::ShowSpecialOffer()) QueueSpecialOffer();
  // The way home grants no coins.
  PanelQueueController& queue = PanelQueueController::Instance();
  queue.Register(std::make_shared<Models::MainMenuPanelParams>(PlayerData::Level(), 0));
  queue.Start();
  // This also puts the home and continue handlers removed above back, ready for the next result
  // panel.
  PrepareNextMatch();
}

// The request is cleared first, even if nothing is left to offer, while the display count rises
// only when a panel is queued. The remainder walks through the candidates in turn; the list holds
// at most one, so the index is 0. Before the premium shop is initialised the starter pack panel
// takes the candidate's place.
void GameController::QueueSpecialOffer() {
  PlayerData::SetShowSpecialOffer(false);
  std::vector<std::string> candidates;
  if (!OwnsRegionalPack()) candidates.push_back(Views::Panels::PSStarterPackPanel::kContentType);
  if (candidates.empty()) return;
  const int shown = PlayerData::SpecialOfferDisplayCount();
  PlayerData::SetSpecialOfferDisplayCount(shown + 1);
  const std::string& candidate = candidates[static_cast<size_t>(shown) % candidates.size()];
  PanelQueueController::Instance().Register(std::make_shared<Qelvane::Plugins::QelNavigation::Models::PanelParams>(
      PremiumShopController::IsInitialized ? candidate : Views::Panels::StarterPackPanel::kContentType,
      NavigationType::Queue, PanelTransitionType::None));
}

bool GameController::OwnsRegionalPack() {
  const auto group = PremiumShopController::VipItemGroup();
  const auto regional = group != nullptr ? group->GetRegionalItem(PlayerData::PlayerRegion()) : nullptr;
  // Without a regional pack there is nothing to offer, which counts as owned.
  return regional == nullptr || PlayerData::UnlockedPacks().Contains(regional->PackId);
}

// Plays on without passing through the menu: the field is reset, then a new random match is
// prepared and started at once. An exception from either of those two steps is logged and turned
// into the way home.
void GameController::OnContinueButtonClicked() {
  if (SceneController* scene = SceneController::Instance()) scene->ResetField();
  try {
    PrepareNextMatch();
    StartGame();
    Log.Error("UnRegister OnContinueButton");
    RemoveResultPanelWays();
  } catch (const std::exception& failure) {
    engine::Log::Error(std::string("CRASH!!!!!! ") + failure.what() + "\n(no stack trace)");
    // Without a way out the player would be left on the result panel; home is always safe.
    OnHomeButtonClicked();
  }
}

void GameController::OnShopButtonClicked(Models::CustomizationTypes type) {
  // Preparing the next match adds these handlers again, so they are taken off first.
  RemoveResultPanelWays();
  // The match on the field has ended; without a new one the shop's way back would lead to a finished match.
  PrepareNextMatch();
  if (CameraController* cameras = CameraController::Instance()) cameras->ChangeToShopCam();
  if (auto* panels = Nav::Panel()) panels->ChangePanel(std::make_shared<Models::CustomizationPanelParams>(type, 1.0f));
}

// ---- World and level bar ----

void GameController::OnWorldUp() {
  const int completed = PlayerData::World() - 1;
  const GameConfig& config = GameConfig::Instance();
  if (!PlayerData::RateUsDisplayed() && completed >= config.RateUsLevel && config.ShowRateUsInMainMenu)
    PlayerData::SetShowRateUs(true);
  // Once the premium shop is up, the regional pack decides; before that, a player whose ads are no
  // longer active counts as an owner.
  const bool owned =
      PremiumShopController::IsInitialized ? OwnsRegionalPack() : !Qelvane::Models::QelPlayerData::IsAdsActive();
  // With a minimum of 2 and an interval of 3 the offer falls due after 3, 6 and 9 completed
  // worlds. The test for a zero interval must stay ahead of the remainder, which would otherwise
  // divide by zero.
  if (config.SpEnabled && completed >= config.SpMinWorld && !owned && config.SpWorldInterval != 0 &&
      completed % config.SpWorldInterval == 0)
    PlayerData::SetShowSpecialOffer(true);
}

void GameController::OnBarFilled() {
  SceneController* scene = SceneController::Instance();
  if (scene == nullptr || scene->FieldCount() == 0) return;
  // Once the worlds have run through every field, the fields come in a new order.
  const int world = PlayerData::World();
  // With 5 fields this shuffles at worlds 6, 11 and 16. World 1 also leaves a remainder of 1, and
  // the second test keeps it out. With a single field the remainder is 0, so nothing is shuffled.
  if (world % scene->FieldCount() == 1 && world > scene->FieldCount()) scene->ShuffleFields();
}

// ---- Quality ----

void GameController::OnQualitySettingsApplied(int qualitySetting) {
  GameBaseController::OnQualitySettingsApplied(qualitySetting);
  const GameConfig& config = GameConfig::Instance();
  const auto& thresholds = config.QualityLevelThresholds;
  GameConfig::QualityLevel level = GameConfig::QualityLevel::Low;
  Models::IntRange band = config.LowQualityResolutionRange;
  int lower = thresholds[2];
  int upper = thresholds[1];
  if (qualitySetting >= thresholds[0]) {
    level = GameConfig::QualityLevel::High;
    band = config.HighQualityResolutionRange;
    lower = thresholds[0];
    // The top class has no threshold above it, so its span closes at 10; a higher setting is
    // clamped to the end of the range.
    upper = 10;
  } else if (qualitySetting >= thresholds[1]) {
    level = GameConfig::QualityLevel::Medium;
    band = config.MediumQualityResolutionRange;
    lower = thresholds[1];
    upper = thresholds[0];
  }
  // Below the lowest threshold the tuner gives nothing sensible; the lowest class at its lowest resolution.
  SetQualityLevel(level);
  // With thresholds of 7 and 4, a medium range from 70 to 85 and a setting of 5, t is 1/3 and the
  // scale (70 + 15/3) / 100 = 0.75. The two bounds must differ, since their gap is the divisor.
  const float t = std::clamp(static_cast<float>(qualitySetting - lower) / static_cast<float>(upper - lower), 0.0f, 1.0f);
  const float start = static_cast<float>(band.start);
  const float percentage = (start + (static_cast<float>(band.End()) - start) * t) / 100.0f;
  Log.Debug("Percentage: " + engine::NumberFormat::FormatFloat(percentage));
  SetResolutionByPercentage(percentage);
  Log.Debug(std::string("Quality Level Set To: ") + QualityName(qualityLevel_));
}

void GameController::SetQualityLevel(GameConfig::QualityLevel level) {
  Log.Info(std::string("Quality level set to: ") + QualityName(level) + " (" +
           std::to_string(static_cast<int>(level)) + ")");
  qualityLevel_ = level;
  // The engine is given the enum's numeric value, so the order of the enum has to match the
  // engine's own list of quality levels.
  engine::QualitySettings::SetQualityLevel(static_cast<int>(level));
}

// Takes a fraction, 1 being full size, and applies it to the initial size, not the current one, so
// repeated calls do not shrink the screen further: 0.75 of 1920 by 1080 gives 1440 by 810 each
// time. Without a tuner the resolution stays as it is.
void GameController::SetResolutionByPercentage(float percentage) {
  const auto* tuner = Qelvane::Plugins::QelGameMaster::QelGm::LiveTune();
  if (tuner == nullptr) return;
  const int width = static_cast<int>(std::lround(static_cast<float>(tuner->InitialWidth()) * percentage));
  const int height = static_cast<int>(std::lround(static_cast<float>(tuner->InitialHeight()) * percentage));
  engine::Screen::SetResolution(width, height);
  Log.Debug("Resolution is set. W: " + std::to_string(width) + ", H: " + std::to_string(height));
}

}  // namespace Game::Scripts::Controllers
