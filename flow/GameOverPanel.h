#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "flow/MatchStatistics.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/models/PanelView.h"
#include "leagues/LeaderboardState.h"
#include "ui/IHasCurrencyElement.h"

namespace engine {
class GameObject;
class LocalizedText;
}  // namespace engine
namespace engine::ui {
class Text;
}
namespace Qelvane::Models {
enum class RewardedVideoResult : int;
}
namespace Game::Scripts::Models {
class GameOverPanelParams;
}
namespace Game::Scripts::UI {
class DynamicCurrencyBehaviour;
class LevelBarElement;
class RewardIncrementBehaviour;
}  // namespace Game::Scripts::UI
namespace Game::Scripts::Views::Elements {
class ButtonElement;
class LeaderboardProgressElement;
class RewardedButtonWithFillElement;
}  // namespace Game::Scripts::Views::Elements

namespace Game::Scripts::Views::Panels {

/// The result screen that closes every match (content type "GameOverPanel"), opened by the end-of-match queue
/// with a GameOverPanelParams. It books nothing itself: it shows the outcome, the coins the match paid and,
/// after a win, the league points; then, after a win, it plays the league table's change, the level bar's one
/// more win and offers the next match, home and a rewarded video that multiplies the reward; after a loss it
/// offers home, a rewarded video that skips the level and, a little later, the rematch. Each step waits on an
/// event of the one before it; every failure of the league step moves the sequence on.
class GameOverPanel : public Qelvane::Plugins::QelNavigation::Models::PanelView, public UI::IHasCurrencyElement {
 public:
  /// Real seconds between a Home or Continue click and its event, while the buttons hide.
  static constexpr float kButtonActionDelay = 0.3f;
  /// Real seconds after a loss before the rematch is offered beside the skip offer.
  static constexpr float kContinueDelay = 3.0f;
  /// Real seconds the league table may take before the loading text shows.
  static constexpr float kLeaderboardLoadingTextDelay = 1.0f;
  static constexpr const char* kContinueTimeoutKey = "ContinueTimeout";
  static constexpr const char* kLeaderboardLoadingTextKey = "LeaderboardLoadingTextRoutine";
  static constexpr const char* kLeaderboardUpdateTimeoutKey = "LeaderboardUpdateTimeout";
  /// The league board's mode.
  static constexpr uint32_t kLeagueMode = 2;

  /// Raised when the application quits while the screen shows a match that was not won.
  static engine::EventView<> RematchOptionsExpired() { return rematchOptionsExpired_.View(); }
  /// Raised 0.3 s (real time) after a Home click, or a Continue click on a win that completes a late world.
  static engine::EventView<> HomeButtonClicked() { return homeButtonClicked_.View(); }
  /// Raised 0.3 s (real time) after a Continue click that leads into the next match, or a watched skip video.
  static engine::EventView<> ContinueButtonClicked() { return continueButtonClicked_.View(); }
  /// Raised when a multiply video was watched and multiplied league scores are on, with the match's unmultiplied
  /// coins and league score.
  static engine::EventView<float, int> RewardMultiplied() { return rewardMultiplied_.View(); }
  /// Raised when a skip-level video was watched.
  static engine::EventView<> LevelSkipped() { return levelSkipped_.View(); }

  // The authored screen; the content sets these, code never creates them.
  engine::Ref<Elements::ButtonElement> HomeButton;
  engine::Ref<Elements::ButtonElement> NextLevelButton;
  /// The next-level button with a background, offered once a multiplied reward has been counted.
  engine::Ref<Elements::ButtonElement> NextLevelButtonWithBg;
  /// The rematch after a loss.
  engine::Ref<Elements::ButtonElement> ContinueButton;
  /// The continue buttons used while graphics tuning is not complete, after a win and after a loss.
  engine::Ref<Elements::ButtonElement> ContinueButtonLiveTuneWin;
  engine::Ref<Elements::ButtonElement> ContinueButtonLiveTuneLose;
  engine::Ref<engine::LocalizedText> NextLevelButtonText;
  engine::Ref<engine::LocalizedText> NextLevelButtonTextWithBg;
  engine::Ref<Elements::RewardedButtonWithFillElement> MultiplyCoinButton;
  engine::Ref<Elements::RewardedButtonWithFillElement> SkipLevelButton;
  engine::Ref<Elements::LeaderboardProgressElement> LeaderboardProgress;
  engine::Ref<UI::LevelBarElement> LevelBar;
  engine::Ref<UI::DynamicCurrencyBehaviour> CurrencyContainer;
  /// Counters of the earned coins and league points; either may be absent.
  engine::Ref<UI::RewardIncrementBehaviour> EarnedCoinBehaviour;
  engine::Ref<UI::RewardIncrementBehaviour> EarnedLeaguePointBehaviour;
  /// Optional plain text of the earned coins.
  engine::Ref<engine::ui::Text> EarnedCoinText;
  engine::Ref<engine::ui::Text> VictoryPointText;
  engine::Ref<engine::GameObject> WinObject;
  std::vector<engine::Ref<engine::GameObject>> LoseObjects;
  engine::Ref<engine::GameObject> EarnedCoinContainer;
  engine::Ref<engine::GameObject> VictoryRewardPointContainer;
  engine::Ref<engine::GameObject> PremiumShopButtonContainer;
  /// The notice asking the player to check the connection, after a league step that failed.
  engine::Ref<engine::GameObject> LeaderboardCheckConnectionContainer;
  engine::Ref<engine::GameObject> NoWifiIcon;
  engine::Ref<engine::GameObject> LeaderboardLoadingText;

  /// The match shown: a copy of the request's statistics, taken when the screen opens.
  const Models::MatchStatistics& MatchResultsStats() const { return matchResultsStats_; }
  /// Whether Continue leads home: the shown win completes its world, at or past the configured return world.
  bool ShouldReturnToMainMenu() const { return shouldReturnToMainMenu_; }
  /// The buttons the level bar and the leaving clicks hide: home, next level, next level with background,
  /// continue, skip level, multiply (those present).
  const std::vector<Elements::ButtonElement*>& AnimationToggleButtons() const { return animationToggleButtons_; }
  /// The coin counter, which coin effects fly to.
  UI::DynamicCurrencyBehaviour* GetCurrencyElement() override;

  using PanelView::Open;
  /// Sets the view up for the request: the outcome, the coins, the league points, the level bar at the values
  /// before the match, and the loss offers.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Reports opened; after a win, starts the league step, which leads to the level bar.
  void OnOpened() override;
  /// Hides the screen, stops following everything it followed, settles the counters and reports closed.
  void Close() override;
  void OnClosed() override;

  /// Home: the buttons stop taking presses and hide, and HomeButtonClicked follows 0.3 s later.
  void OnHomeButtonClicked();
  /// Continue: as Home when the win completes a world from which the game returns to the menu; otherwise the
  /// buttons hide and ContinueButtonClicked follows 0.3 s later.
  void OnContinueButtonClicked();

 protected:
  void OnQuit() override;

 private:
  /// The one-time set-up of the buttons, on the first open.
  void InitializeButtons();
  void ResetView();
  void ShowOutcome();
  void ShowCoins();
  void Subscribe();
  void Unsubscribe();

  void SetLeaderboard(int deltaScore);
  void OnLeaderboardUpdateTry(Qelvane::Plugins::QelLeaderboard::LeaderboardState state, int deltaScore);
  void OnFailedToLoadLeaderboard(const std::string& reason);
  void OnLeaderboardAnimationFinishedForLevelBar();
  void StopLeaderboardWait();

  void OnLevelingUp();
  void OnLevelBarAnimationStarted();
  void OnLevelBarAnimationFinished(int diff);
  void ShowContinueOffer();
  void OnPopupOpening(const std::string& contentType);
  void OnPopupClosed(const std::string& contentType);
  void OnMultiplyVideoFinished(Qelvane::Models::RewardedVideoResult result);
  void OnSkipLevelVideoFinished(Qelvane::Models::RewardedVideoResult result);
  void OnConnectionStatusChanged(bool connected);
  void OnApplicationQuit();

  /// Graphics tuning is on and finished: the rewarded offers and the plain continue buttons are used.
  static bool IsTuningComplete();
  void ShowNextLevelWithBg();
  void SetHomeAndNextLevelInteractable(bool interactable);
  void HideAnimationToggleButtons();
  /// Hides every button with its animation and raises the event 0.3 s of real time later.
  void LeaveWith(engine::Event<>& clicked);

  static inline engine::Event<> rematchOptionsExpired_;
  static inline engine::Event<> homeButtonClicked_;
  static inline engine::Event<> continueButtonClicked_;
  static inline engine::Event<float, int> rewardMultiplied_;
  static inline engine::Event<> levelSkipped_;

  std::shared_ptr<Models::GameOverPanelParams> request_;
  Models::MatchStatistics matchResultsStats_;
  std::vector<Elements::ButtonElement*> animationToggleButtons_;
  std::vector<engine::Subscription> openSubscriptions_;
  engine::Subscription allPopupsClosed_;
  engine::Subscription applicationQuit_;
  engine::Subscription levelBarStep_;
  engine::Subscription nextLevelWithBgStep_;
  int winCountAtCurrentWorld_ = 0;
  int playerCurrentWorld_ = 0;
  int playerCurrentLevel_ = 0;
  float earnedCoinAmount_ = 0.0f;
  // Each league request's answer and time-out carry its number; a later request or the close retires it.
  int leaderboardRequest_ = 0;
  bool initiallyHasConnected_ = false;
  bool shouldReturnToMainMenu_ = false;
  bool buttonsInitialized_ = false;
  bool levelBarAnimationPlayed_ = false;
  bool rewardPointWillBeReached_ = false;
  bool expiryReported_ = false;
  Qelvane::Plugins::QelLog::QelLog log_{"GameOverPanel", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Views::Panels
