#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/models/TeamData.h"
#include "economy/CustomizationItemData.h"
#include "engine/base/Event.h"
#include "flow/MatchStatistics.h"
#include "flow/Nationality.h"

namespace Qelvane::Plugins::QelAd {
enum class AdFormat : int32_t;
enum class AdUserResult : int32_t;
}  // namespace Qelvane::Plugins::QelAd

namespace Game::Scripts::Controllers {

class RewardedUpgradeController;

/// How the teams of the next match were chosen.
enum class LineupMode : int { RandomMatchLineup = 0, RematchLineup = 1 };

/// The game's hub: the component on the root scene object, derived from the root controller. Once the root is
/// initialised it starts the game's controllers in a fixed order and opens the main menu; it builds every match's
/// lineup and hands it to the scene, books each result (wins, streaks, level, world, obstacle and field history,
/// coins) and leads back to the menu or into the next match. It lives for the whole run.
class GameController : public Qelvane::Controllers::GameBaseController {
 public:
  /// The player, bot 1 and bot 2 of one match, in that order.
  using Lineup = std::tuple<Models::TeamData, Models::TeamData, Models::TeamData>;
  /// A parameterless operation that returns a lineup.
  using MatchupDelegate = std::function<Lineup()>;
  /// An operation that draws one opponent team.
  using TeamDataFetch = std::function<Models::TeamData()>;

  /// Redraws of the second opponent compared against the first, then as many more through the fallback draw.
  static constexpr int kMaxOpponentRedraws = 101;

  /// The scene's hub, found on first use and cached; null (with an error line on every call) while the
  /// scene has none. Valid until the end of the frame.
  static GameController* Instance();

  /// Set when the application quits, before the root's quit handling; components that read the configuration
  /// when created skip that work while it is set.
  static inline bool Terminating = false;

  /// The localization language and code the loading panel found when it opened.
  std::string InitialSystemLanguage;
  /// See InitialSystemLanguage.
  std::string InitialSystemLanguageCode;

  /// Raised when the main menu opens after a play session (one or more matches in a row).
  static engine::EventView<> SessionCompleted();
  /// Raised when a match has started.
  engine::EventView<> NewMatchStarted() { return newMatchStarted_.View(); }
  /// Raised with the match after its result was booked.
  engine::EventView<const Models::MatchStatistics&> MatchFinished() { return matchFinished_.View(); }
  /// Raised with the amount each time coins are added.
  engine::EventView<float> CoinAdded() { return coinAdded_.View(); }
  /// Raised with the amount each time coins are removed.
  engine::EventView<float> CoinRemoved() { return coinRemoved_.View(); }
  /// Raised whenever the localization switches language.
  engine::EventView<> LocalizationChanged() { return localizationChanged_.View(); }
  /// Raised when the win streak is reset.
  engine::EventView<> StreakLost() { return streakLost_.View(); }
  /// Raised when the end-of-match flow went on without the interstitial's own events (its wait timed out, or the
  /// game came back to the foreground while waiting).
  engine::EventView<> GameRecoveredAfterAd() { return gameRecoveredAfterAd_.View(); }

  /// True from the start of a match until the main menu opens again.
  bool IsInSession() const { return isInSession_; }
  /// How the prepared lineup was chosen.
  LineupMode CurrentMatchMode() const { return currentMatchMode_; }
  /// The prepared lineup's player team.
  const Models::TeamData& PlayerTeamData() const { return playerTeamData_; }
  /// The prepared lineup's first opponent.
  const Models::TeamData& Bot1TeamData() const { return bot1TeamData_; }
  /// The prepared lineup's second opponent.
  const Models::TeamData& Bot2TeamData() const { return bot2TeamData_; }
  /// The rewarded upgrade offer's controller, made with the hub and disposed with it.
  RewardedUpgradeController* RewardedUpgrade() const { return rewardedUpgrade_.get(); }
  /// The quality class last set; Medium until the first override.
  Models::GameConfig::QualityLevel QualityLevel() const { return qualityLevel_; }

  /// The wins that complete the given world: those of the last row whose start world is at most world,
  /// the first row's below every row.
  int GetRequiredWinCountForWorld(int world) const;
  /// Replaces the table from "world:wins" pairs separated by commas (blanks ignored). Text that does not
  /// parse as a whole leaves the table as it was, with an error line.
  void InitializeRequiredWinThresholds(std::string_view text);

  /// A fresh lineup: the player's team and two opponents that differ from each other.
  Lineup RandomMatchLineup();
  /// The same teams again as the prepared lineup.
  Lineup RematchLineup();
  /// A new opponent draw: from the league table around the player while leagues are on, else a random team.
  virtual TeamDataFetch TeamDataFetchAction() const;
  /// An opponent draw that always makes a random team.
  virtual TeamDataFetch TeamDataFetchActionFallback() const;
  /// One draw of TeamDataFetchAction.
  Models::TeamData GetRandomTeam() const;
  /// Runs the installed lineup operation and keeps its three teams.
  void PrepareMatch();
  /// Installs the lineup operation, then PrepareMatch().
  void PrepareMatch(MatchupDelegate matchup);
  /// Builds the next match in the scene and follows its start and the result panel's ways out.
  void InitializeMatch(const Models::TeamData& player, const Models::TeamData& bot1, const Models::TeamData& bot2);
  /// Marks the play session; it ends when the main menu opens again.
  void StartSession();
  /// One more win in the current world, then one more level.
  void IncreaseProgress();
  /// The nationality of the localization's current language code.
  Models::Nationality CurrentLocalization() const;
  /// Remembers the nationality and switches the localization to its language code.
  void SetCurrentLocalization(Models::Nationality nationality);

  /// Starts the prepared match: readies it under the in-match panel, kicks it off, then the stage race begins.
  void StartGame();
  /// The main menu's play button: StartGame.
  void OnPlayButtonClicked();

  /// Books the result of the match whose celebration ended: win or loss counters, level, obstacle and field
  /// history and the pending win coins, with all the level-up sets off, in one save; then raises MatchFinished.
  void OnCelebrationEnd(const Models::MatchStatistics& statistics);
  /// The win streak and the quest streak back to 0; raises StreakLost.
  void ResetWinStreak();
  /// After a loss, the player left the result panel by Home or Continue: the streak is lost.
  void ResetStreakOnGameOverPanelClose();
  /// The application quit on a lost match's result panel: the streak is lost.
  void OnRematchOptionsExpired();
  /// A rewarded video that ends after a loss (with a win in the world) keeps the streak on leaving the panel.
  void RewardedVideoWatchedForStreak(Qelvane::Plugins::QelAd::AdFormat format, std::string key,
                                     Qelvane::Plugins::QelAd::AdUserResult result);
  /// The result panel's Home: back to the main menu (after a rate-the-app prompt that is due), and the next match
  /// is prepared.
  void OnHomeButtonClicked();
  /// The result panel's Continue: the next match is prepared and started at once; a failure takes the Home way.
  void OnContinueButtonClicked();
  /// The unlock popup's shop button: from the result panel to the customization screen on the kind's tab, with
  /// the next match prepared as on the way home, so that play from there starts a fresh match.
  void OnShopButtonClicked(Models::CustomizationTypes type);
  /// A world was completed: arms the rate-the-app prompt and the special offer when they are due.
  void OnWorldUp();
  /// Once the backend is ready: follows the match ends for the leagues and, below the league level, waits for it.
  void HookUpLeagues();
  void OnLevelChanged();
  void ClearLevelUpListener();
  /// A level bar filled: the fields are reshuffled each time the worlds have run through all of them.
  void OnBarFilled();
  /// Adds the amount's magnitude to the player's coins, saves at once and raises CoinAdded with it.
  void AddCoin(float amount);
  /// Takes the amount's magnitude from the player's coins (unchecked), saves at once and raises CoinRemoved.
  void RemoveCoin(float amount);
  /// Coins a win pays at this level, a whole number.
  static float CalculateCoinRewardForWin(int level);
  /// The win's coins times the league reward multiplier, not rounded again.
  static float CalculateCoinRewardForLevelUp(int level);
  /// Reports that the end-of-match flow went on without the interstitial's events: raises GameRecoveredAfterAd.
  void FireAdRecoveryEvent();

  /// Sets the quality class and the engine's quality level.
  void SetQualityLevel(Models::GameConfig::QualityLevel level);
  /// Sets the screen to the tuner's initial size times percentage (0 to 1), full screen.
  void SetResolutionByPercentage(float percentage);
  /// The live tuner's quality (1 to 10): the root's resolution, then the class and the resolution of its band.
  void OnQualitySettingsApplied(int qualitySetting) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnQuit() override;

 private:
  /// The counters, level, history and parked coins of a finished match, unsaved.
  void Book(const Models::MatchStatistics& statistics);
  /// One row of the required-wins table: from this world on, this many wins complete a world.
  struct WinThreshold {
    int StartWorld = 0;
    int Wins = 0;
  };

  void OnInitialize();
  /// A coin reward parked by a booking whose payment never ran (the run ended between them): paid now.
  void PayPendingCoinReward();
  /// The lineup operation, PrepareMatch() and InitializeMatch with its teams.
  void PrepareNextMatch();
  void OnLocalizeEvent();
  void EndSession(const std::string& contentType);
  void OnMatchStarted();
  void RemoveResultPanelWays();
  /// Queues the due starter pack ahead of the main menu on the way home, unless the regional pack is owned.
  void QueueSpecialOffer();
  /// Whether the player owns the regional VIP pack; true when there is none to offer.
  static bool OwnsRegionalPack();
  void RemoveStreakResetHandlers();

  engine::Event<> newMatchStarted_;
  engine::Event<const Models::MatchStatistics&> matchFinished_;
  engine::Event<float> coinAdded_;
  engine::Event<float> coinRemoved_;
  engine::Event<> localizationChanged_;
  engine::Event<> streakLost_;
  engine::Event<> gameRecoveredAfterAd_;
  std::vector<WinThreshold> requiredWinThresholds_{{0, 4}, {30, 6}, {60, 8}};
  bool isInSession_ = false;
  LineupMode currentMatchMode_ = LineupMode::RandomMatchLineup;
  Models::TeamData playerTeamData_;
  Models::TeamData bot1TeamData_;
  Models::TeamData bot2TeamData_;
  MatchupDelegate matchLineup_;
  Models::Nationality currentLocalization_ = Models::Nationality::Brazil;
  Models::GameConfig::QualityLevel qualityLevel_ = Models::GameConfig::QualityLevel::Medium;
  engine::Subscription languageChanged_;
  engine::Subscription worldChanged_;
  // Held while the player is below the league level requirement.
  engine::Subscription leagueLevelChanged_;
  engine::Subscription leaguesRefreshed_;
  engine::Subscription panelOpened_;
  engine::Subscription rewardedVideoFinished_;
  bool streakResetArmed_ = false;
  std::shared_ptr<RewardedUpgradeController> rewardedUpgrade_;
};

}  // namespace Game::Scripts::Controllers
