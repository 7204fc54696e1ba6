/*
 * Shows the result of a finished match and offers the ways out. Opening copies the request into
 * the panel's fields, subscribes by outcome and builds the win or loss view. A win then runs as a
 * chain: the league table plays or fails, that starts the level bar, and the bar's end brings the
 * buttons or leaves them to a popup's close. A watched multiply video adds coins and may run the
 * table a second time. Home and Continue hide the buttons and raise an event after a short delay;
 * the code listening to those events does the actual navigation.
 */
#include "flow/GameOverPanel.h"

#include <cmath>
#include <string>

#include "core/GameBaseController.h"
#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GameOverPanelParams.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/number/QelNumber.h"
#include "leagues/LeaderboardController.h"
#include "leagues/LeaderboardProgressElement.h"
#include "leagues/LeaderboardProgressPanelParams.h"
#include "services/ads/AdController.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/LevelBarElement.h"
#include "ui/RewardIncrementBehaviour.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/RewardedButtonWithFillElement.h"

namespace Game::Scripts::Views::Panels {
namespace {

using Controllers::GameController;
using Controllers::LeaderboardController;
using Elements::ButtonElement;
using Models::GameConfig;
using Models::MatchResultType;
using Models::PlayerData;
using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelLeaderboard::LeaderboardState;

// Content types compared by exact text with what the popup manager passes to Opening and Closed.
constexpr const char* kUnlockPopup = "UnlockPopup";
constexpr const char* kLootBoxPopup = "LootBoxPopup";

/// The game button on a rewarded button's object.
ButtonElement* ButtonOf(Elements::RewardedButtonWithFillElement* rewarded) {
  // Null for an unset reference. Show and Hide accept null, so callers can pass this result on
  // unchecked.
  return rewarded == nullptr ? nullptr : rewarded->GetGameObject().GetComponent<ButtonElement>();
}

void Show(ButtonElement* button, bool animate = true) {
  if (button != nullptr) button->SetActive(true, std::nullopt, animate);
}

void Hide(ButtonElement* button, bool animate = true) {
  if (button != nullptr) button->SetActive(false, std::nullopt, animate);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

/// Whether the win completes its world at or past the world from which the game goes home between worlds.
bool CompletesReturnWorld(const Models::GameOverPanelParams& request) {
  // WinCountAtCurrentWorld is the count before this win, hence the + 1. With the hub's starting
  // table, world 10 needs 4 wins, so a count of 3 completes it. The world is also compared one
  // early: with ReturnToMainMenuWorld at 5, completing world 4 already qualifies, because the
  // player then enters world 5.
  const GameController* hub = GameController::Instance();
  if (hub == nullptr) return false;
  return request.WinCountAtCurrentWorld + 1 == hub->GetRequiredWinCountForWorld(request.PlayerCurrentWorld) &&
         request.PlayerCurrentWorld >= GameConfig::Instance().ReturnToMainMenuWorld - 1;
}

// Looks the ad controller up on every call, so the popup subscription that uses it holds no
// pointer to it.
void ShowBanner() {
  if (auto* ads = Qelvane::Controllers::AdController::Find()) ads->ToggleBannerVisibility(true);
}

}  // namespace

UI::DynamicCurrencyBehaviour* GameOverPanel::GetCurrencyElement() { return CurrencyContainer.Get(); }

// Collects the buttons that HideAnimationToggleButtons hides together, leaving out unset
// references so that later loops need no null check. Must run once per panel: a second run would
// add every button to the list again. buttonsInitialized_ guards that in Open.
void GameOverPanel::InitializeButtons() {
  for (ButtonElement* button : {HomeButton.Get(), NextLevelButton.Get(), NextLevelButtonWithBg.Get(),
                                ContinueButton.Get(), ButtonOf(SkipLevelButton.Get()), ButtonOf(MultiplyCoinButton.Get())})
    if (button != nullptr) animationToggleButtons_.push_back(button);
  for (ButtonElement* button : animationToggleButtons_) button->Init();
  buttonsInitialized_ = true;
}

// Prepares the whole panel before it is visible as opened; the league and level bar steps wait for
// OnOpened. The order matters: request_ must be set before Subscribe, which picks its events by
// the outcome, and ResetView must run before ShowOutcome, which mostly just switches things on.
void GameOverPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  PanelView::Open(params);
  request_ = std::dynamic_pointer_cast<Models::GameOverPanelParams>(params);
  if (request_ == nullptr) {
    log_.Error("Opened without a result request; showing a lost match with nothing earned.");
    request_ = std::make_shared<Models::GameOverPanelParams>(Models::MatchStatistics{}, 0, PlayerData::World(),
                                                             PlayerData::Level(), 0.0f, 0);
  }

  if (!buttonsInitialized_) InitializeButtons();
  shouldReturnToMainMenu_ = false;
  expiryReported_ = false;
  if (UI::LevelBarElement* bar = LevelBar.Get()) SetActive(bar->LevelBarParentObject.Get(), true);
  SetHomeAndNextLevelInteractable(true);
  Hide(NextLevelButtonWithBg.Get());
  Hide(ButtonOf(MultiplyCoinButton.Get()), false);
  Hide(ButtonOf(SkipLevelButton.Get()), false);
  SetActive(EarnedCoinContainer.Get(), false);

  Subscribe();
  ResetView();

  // Working copies of the request. Code that changes the league score later has to change it in
  // both places, as OnMultiplyVideoFinished does.
  matchResultsStats_ = request_->MatchStatistics;
  playerCurrentLevel_ = request_->PlayerCurrentLevel;
  playerCurrentWorld_ = request_->PlayerCurrentWorld;
  winCountAtCurrentWorld_ = request_->WinCountAtCurrentWorld;
  if (UI::LevelBarElement* bar = LevelBar.Get()) {
    bar->SetValues(playerCurrentLevel_, winCountAtCurrentWorld_, playerCurrentWorld_);
    // The flag is static on the level bar type, so its value is copied here for this opening;
    // OnLevelBarAnimationFinished decides by the copy.
    rewardPointWillBeReached_ = UI::LevelBarElement::RewardPointWillBeReached;
  }

  earnedCoinAmount_ = request_->EarnedCoinAmount;
  // Keeps the connection state at opening for the panel's whole stay. OnConnectionStatusChanged
  // updates just the icon, so a connection that returns later does not make this match's league
  // points count in the multiply step.
  initiallyHasConnected_ = InternetConnectionController::HasConnection();
  SetActive(NoWifiIcon.Get(), !initiallyHasConnected_);
  if (UI::RewardIncrementBehaviour* earned = EarnedCoinBehaviour.Get()) earned->SetEarnedCoin(earnedCoinAmount_);
  // Cuts the fraction off instead of rounding: 12.9 is shown as 12.
  if (engine::ui::Text* text = EarnedCoinText.Get())
    text->SetText(std::to_string(static_cast<long long>(std::trunc(earnedCoinAmount_))));

  const int leagueScore = matchResultsStats_.LeagueScore;
  // A score of 0 hides the points container altogether, while a score without a connection keeps
  // it visible with "_" in place of the number.
  if (LeaderboardController::LeaderboardEnabled() && leagueScore != 0) {
    if (engine::ui::Text* points = VictoryPointText.Get())
      points->SetText(initiallyHasConnected_ ? std::to_string(leagueScore) : "_");
    SetActive(VictoryRewardPointContainer.Get(), true);
  } else {
    SetActive(VictoryRewardPointContainer.Get(), false);
  }

  ShowOutcome();

  if (UI::DynamicCurrencyBehaviour* counter = CurrencyContainer.Get())
    engine::ui::RectTransform::Of(counter->GetGameObject()).SetSizeDelta({0.0f, 40.0f});
  IsSuccess = false;
  Hide(NextLevelButtonWithBg.Get());
  ShowCoins();

  ShowBanner();
  // A popup may have changed the banner's visibility, so it is switched on again once the last one
  // has closed.
  if (auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup())
    allPopupsClosed_ = popups->AllPopupsClosed().Subscribe(GetHandle(), [] { ShowBanner(); });
}

// Follows the events this outcome needs. The old list is dropped first, so opening again without a
// Close in between does not handle an event twice. Any result other than a win takes the
// skip-level branch.
void GameOverPanel::Subscribe() {
  openSubscriptions_.clear();
  const engine::Handle owner = GetHandle();
  if (request_->MatchStatistics.MatchResult == MatchResultType::Win) {
    if (Elements::LeaderboardProgressElement* progress = LeaderboardProgress.Get())
      openSubscriptions_.push_back(progress->FailedToLoadLeaderboard().Subscribe(
          owner, [this](const std::string& reason) { OnFailedToLoadLeaderboard(reason); }));
    // The level bar's events belong to its type and not to this panel's bar, so they are followed
    // just for a win and dropped again on closing.
    openSubscriptions_.push_back(
        UI::LevelBarElement::LevelBarAnimationStarted().Subscribe(owner, [this] { OnLevelBarAnimationStarted(); }));
    openSubscriptions_.push_back(UI::LevelBarElement::LevelBarAnimationFinished().Subscribe(
        owner, [this](int diff) { OnLevelBarAnimationFinished(diff); }));
    openSubscriptions_.push_back(UI::LevelBarElement::LevelingUp().Subscribe(owner, [this] { OnLevelingUp(); }));
    if (Elements::RewardedButtonWithFillElement* multiply = MultiplyCoinButton.Get())
      openSubscriptions_.push_back(multiply->VideoFinished().Subscribe(
          owner, [this](RewardedVideoResult result) { OnMultiplyVideoFinished(result); }));
  } else if (Elements::RewardedButtonWithFillElement* skip = SkipLevelButton.Get()) {
    openSubscriptions_.push_back(skip->VideoFinished().Subscribe(
        owner, [this](RewardedVideoResult result) { OnSkipLevelVideoFinished(result); }));
  }
  // Held apart from the list because OnApplicationQuit tests this subscription to see whether the
  // panel is open.
  applicationQuit_ =
      Qelvane::Controllers::GameBaseController::ApplicationQuit().Subscribe(owner, [this] { OnApplicationQuit(); });
  openSubscriptions_.push_back(InternetConnectionController::StatusChanged().Subscribe(
      owner, [this](bool connected) { OnConnectionStatusChanged(connected); }));
  if (auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup()) {
    openSubscriptions_.push_back(popups->Opening().Subscribe(
        owner, [this](const std::string& contentType) { OnPopupOpening(contentType); }));
    openSubscriptions_.push_back(popups->Closed().Subscribe(
        owner, [this](const std::string& contentType) { OnPopupClosed(contentType); }));
  }
}

// Drops everything an opening may have subscribed to, including the two one-time steps that wait
// for the league table. An empty applicationQuit_ also marks the panel as closed for
// OnApplicationQuit.
void GameOverPanel::Unsubscribe() {
  openSubscriptions_.clear();
  applicationQuit_.Reset();
  allPopupsClosed_.Reset();
  levelBarStep_.Reset();
  nextLevelWithBgStep_.Reset();
}

// Brings the view to a blank state with neither outcome shown, so nothing from an earlier match
// remains when ShowOutcome runs. The progress element is disposed for the same reason.
void GameOverPanel::ResetView() {
  SetActive(WinObject.Get(), false);
  for (const engine::Ref<engine::GameObject>& lose : LoseObjects) SetActive(lose.Get(), false);
  Hide(ContinueButton.Get());
  Hide(ContinueButtonLiveTuneWin.Get());
  Hide(ContinueButtonLiveTuneLose.Get());
  Hide(HomeButton.Get());
  SetActive(LeaderboardCheckConnectionContainer.Get(), false);
  SetActive(LeaderboardLoadingText.Get(), false);
  Hide(NextLevelButton.Get());
  Hide(ButtonOf(SkipLevelButton.Get()));
  if (Elements::LeaderboardProgressElement* progress = LeaderboardProgress.Get()) progress->Dispose();
}

// Switches on the parts that belong to the result. A loss gets its ways out right here; a win gets
// just its texts and containers, and its buttons follow after the level bar. Any other result
// leaves the blank view.
void GameOverPanel::ShowOutcome() {
  switch (matchResultsStats_.MatchResult) {
    case MatchResultType::Lose:
      for (const engine::Ref<engine::GameObject>& lose : LoseObjects) SetActive(lose.Get(), true);
      Show(HomeButton.Get());
      // With tuning complete, the skip offer stands beside Home first and the plain Continue joins
      // it after kContinueDelay. Before that, a single live-tune button appears at once.
      if (IsTuningComplete()) {
        Show(ButtonOf(SkipLevelButton.Get()));
        CoroutineController::DoAfterGivenTime(
            GetHandle(), kContinueDelay, [this] { Show(ContinueButton.Get()); }, kContinueTimeoutKey, false, true);
      } else {
        Show(ContinueButtonLiveTuneLose.Get());
      }
      break;
    case MatchResultType::Win: {
      SetActive(WinObject.Get(), true);
      SetActive(EarnedCoinContainer.Get(), true);
      // Usually off at this point: OnLevelBarAnimationFinished sets the flag on the request and
      // shows the shop button then.
      SetActive(PremiumShopButtonContainer.Get(), request_->LevelBarAnimationFinished);
      // The container has just been activated, so its layout is computed now instead of being
      // shown with stale sizes.
      if (engine::GameObject* container = EarnedCoinContainer.Get())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::ui::RectTransform::Of(*container));
      // The same flag picks the button text and makes OnContinueButtonClicked leave by Home, so
      // both have to follow from one value.
      shouldReturnToMainMenu_ = CompletesReturnWorld(*request_);
      const char* term = shouldReturnToMainMenu_ ? "InGameTextsFetch/ContinueText" : "InGameTextsFetch/NextLevel";
      if (engine::LocalizedText* text = NextLevelButtonText.Get()) text->SetTerm(term);
      if (engine::LocalizedText* text = NextLevelButtonTextWithBg.Get()) text->SetTerm(term);
      break;
    }
    default:
      break;
  }
}

// Expects the player's coins to hold both the bonus and the earned amount already and works
// backwards from them. With 150 coins, a bonus of 20 and 30 earned, the counter starts at 100 and
// moves to 120. The remaining 30 are held back until the level bar has finished.
void GameOverPanel::ShowCoins() {
  UI::DynamicCurrencyBehaviour* counter = CurrencyContainer.Get();
  if (counter == nullptr) return;
  const float coins = PlayerData::CurrencyAmount();
  counter->SetCurrency(coins - static_cast<float>(request_->BonusCoinAmount) - earnedCoinAmount_);
  counter->UpdateCurrency(coins - earnedCoinAmount_);
}

void GameOverPanel::OnOpened() {
  PanelView::OnOpened();
  if (request_ == nullptr || matchResultsStats_.MatchResult != MatchResultType::Win) return;
  // Cleared before SetLeaderboard, which can fail within the call: OnFailedToLoadLeaderboard reads
  // this flag to tell the first league step from the one after the multiply video.
  levelBarAnimationPlayed_ = false;
  // Followed before the request: a board that is ready answers, and the table finishes, within the call.
  if (Elements::LeaderboardProgressElement* progress = LeaderboardProgress.Get())
    levelBarStep_ = progress->AnimationFinished().Subscribe(GetHandle(),
                                                            [this] { OnLeaderboardAnimationFinishedForLevelBar(); });
  SetLeaderboard(matchResultsStats_.LeagueScore);
}

// Asks for the league board and plays the table with deltaScore as the gain. It runs once with the
// match's score and again with the extra points after a multiply video. No league, no connection,
// a bad answer and a timeout all end in OnFailedToLoadLeaderboard, which moves the flow on, so the
// player is not left without a next step.
void GameOverPanel::SetLeaderboard(int deltaScore) {
  SetActive(LeaderboardCheckConnectionContainer.Get(), false);
  StopLeaderboardWait();
  LeaderboardController* leagues = LeaderboardController::Instance();
  auto* board = leagues != nullptr ? leagues->GetLeaderboardByMode(kLeagueMode) : nullptr;
  if (board == nullptr) return OnFailedToLoadLeaderboard("SetLeaderboard leaderboard null check");
  if (!InternetConnectionController::HasConnection())
    return OnFailedToLoadLeaderboard("SetLeaderboard no internet connection");

  // Ties the timeout and the answer to this one request. From a counter of 0, StopLeaderboardWait
  // makes it 1 and this request becomes 2; if the timeout fires, the counter goes to 3 and a late
  // answer for 2 is ignored.
  const int request = ++leaderboardRequest_;
  // The loading text is delayed, so a board that answers quickly does not make it flash up.
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kLeaderboardLoadingTextDelay, [this] { SetActive(LeaderboardLoadingText.Get(), true); },
      kLeaderboardLoadingTextKey, true, true);
  // A board that stays pending must not hold the player on this screen.
  CoroutineController::DoAfterGivenTime(
      GetHandle(), GameConfig::Instance().LeaderboardDataReceiveTimeout,
      [this, request] {
        if (request != leaderboardRequest_) return;
        // Ends the wait before reporting the failure, so an answer arriving afterwards cannot
        // start the table as well.
        StopLeaderboardWait();
        OnFailedToLoadLeaderboard("SetLeaderboard update timeout");
      },
      kLeaderboardUpdateTimeoutKey, true, true);
  // The board may answer after the panel object is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  board->DoAfterUpdateTry([panel = engine::Ref<GameOverPanel>(this), request, deltaScore](LeaderboardState state) {
    GameOverPanel* self = panel.Get();
    if (self == nullptr || request != self->leaderboardRequest_) return;
    self->OnLeaderboardUpdateTry(state, deltaScore);
  });
}

// Makes any pending request stale by advancing the counter, then removes the loading text and both
// timers. It can be called when nothing is pending, as Close and the start of SetLeaderboard do.
void GameOverPanel::StopLeaderboardWait() {
  ++leaderboardRequest_;
  SetActive(LeaderboardLoadingText.Get(), false);
  for (const char* key : {kLeaderboardLoadingTextKey, kLeaderboardUpdateTimeoutKey})
    if (CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
}

void GameOverPanel::OnLeaderboardUpdateTry(LeaderboardState state, int deltaScore) {
  // The answer has come, so the timeout is stopped first; otherwise it could report a failure
  // while the table is playing.
  StopLeaderboardWait();
  LeaderboardController* leagues = LeaderboardController::Instance();
  const int id = leagues != nullptr ? leagues->GetLeaderboardIdByMode(kLeagueMode) : -1;
  log_.Info("League board " + std::to_string(id) + " answered in state " +
            Qelvane::Plugins::QelLeaderboard::LeaderboardStateName(state));
  // Also covers a missing controller, which gives -1 above; past this line leagues can be used
  // without a null check.
  if (id == -1) return OnFailedToLoadLeaderboard("SetLeaderboard id check");
  const auto boards = leagues->GetLeaderboardPanelParams({id});
  if (boards.empty()) return OnFailedToLoadLeaderboard("SetLeaderboard param check");
  Models::LeaderboardProgressPanelParams progress(boards.front(), deltaScore);

  switch (state) {
    case LeaderboardState::ToBeUpdated:
    case LeaderboardState::Updated:
      break;
    case LeaderboardState::UpdateFailed:
    case LeaderboardState::UpdatedWithNoChange:
      // Without fresh data the board is still usable if it is the league the player last played
      // in. The previous rank then comes from the saved zero-based index: index 4 is rank 5.
      if (PlayerData::LastPlayedLeagueId() != id) return OnFailedToLoadLeaderboard("SetLeaderboard state check");
      progress.LeaderboardData.PlayerPreviousRank = PlayerData::LastKnownLeagueIndex() + 1;
      break;
    default:
      return OnFailedToLoadLeaderboard("SetLeaderboard state check else");
  }
  Elements::LeaderboardProgressElement* element = LeaderboardProgress.Get();
  if (element == nullptr) return OnFailedToLoadLeaderboard("SetLeaderboard progress element check");
  // From here the table's AnimationFinished event carries the flow on, to the level bar the first
  // time and to the next-level button after a multiply video.
  element->Initialize(progress);
}

// Skips the league step and continues with whatever would have followed it: the level bar if it
// has not been started, else the next-level button that the multiply step owes the player.
void GameOverPanel::OnFailedToLoadLeaderboard(const std::string& reason) {
  if (Elements::LeaderboardProgressElement* progress = LeaderboardProgress.Get()) progress->Dispose();
  SetActive(LeaderboardCheckConnectionContainer.Get(), true);
  if (!levelBarAnimationPlayed_) {
    log_.Info("LPA - OnLeaderboardAnimationFinishedForLevelBar is invoked " + reason);
    OnLeaderboardAnimationFinishedForLevelBar();
  } else {
    ShowNextLevelWithBg();
  }
}

// Starts the level bar for one more win, at most once per opening. The subscription is dropped
// first, because the second table after a multiply video raises the same event and must not fill
// the bar again.
void GameOverPanel::OnLeaderboardAnimationFinishedForLevelBar() {
  levelBarStep_.Reset();
  if (!levelBarAnimationPlayed_)
    if (UI::LevelBarElement* bar = LevelBar.Get()) bar->ApplyResult(1);
  levelBarAnimationPlayed_ = true;
}

// Blocks the next-level button during the level-up; OnLevelBarAnimationFinished releases it.
void GameOverPanel::OnLevelingUp() {
  if (ButtonElement* next = NextLevelButton.Get()) next->SetInteractable(false);
}

void GameOverPanel::OnLevelBarAnimationStarted() { HideAnimationToggleButtons(); }

// Ends the win chain: brings the ways out and pays the held-back coins into the counter. The
// event's argument is not used.
void GameOverPanel::OnLevelBarAnimationFinished(int) {
  if (engine::GameObject* shop = PremiumShopButtonContainer.Get();
      shop != nullptr && !shop->ActiveSelf() && Controllers::PremiumShopController::IsInitialized)
    shop->SetActive(true);
  // Kept on the request, where ShowOutcome reads it, until OnClosed clears it.
  request_->LevelBarAnimationFinished = true;
  Show(HomeButton.Get());
  // At the reward point the lootbox popup comes, and its close offers the next match; without lootboxes no popup
  // comes, so the offer is made now.
  if (!rewardPointWillBeReached_ || !GameConfig::Instance().LootboxesEnabled) ShowContinueOffer();
  // Adds the amount ShowCoins held back, 120 to 150 in its example. With nothing earned the
  // counter already shows the full balance.
  if (earnedCoinAmount_ > 0.0f)
    if (UI::DynamicCurrencyBehaviour* counter = CurrencyContainer.Get())
      counter->UpdateCurrency(PlayerData::CurrencyAmount());
  if (ButtonElement* next = NextLevelButton.Get()) next->SetInteractable(true);
}

// Until live tuning is complete, one continue button stands in for the pair of multiply and next
// level.
void GameOverPanel::ShowContinueOffer() {
  if (IsTuningComplete()) {
    Show(ButtonOf(MultiplyCoinButton.Get()));
    Show(NextLevelButton.Get());
  } else {
    Show(ContinueButtonLiveTuneWin.Get());
  }
}

void GameOverPanel::OnPopupOpening(const std::string& contentType) {
  // Keeps the player from leaving underneath the unlock popup; OnPopupClosed lifts the block.
  if (contentType == kUnlockPopup) SetHomeAndNextLevelInteractable(false);
}

// Offers the ways out once a reward popup has closed. If the world's completion leads home and
// ShowHomeButtonAfterLevelUp is off, this step adds just the multiply button, and that once tuning
// is complete. Other popups change nothing.
void GameOverPanel::OnPopupClosed(const std::string& contentType) {
  if (contentType != kUnlockPopup && contentType != kLootBoxPopup) return;
  if (!shouldReturnToMainMenu_) {
    ShowContinueOffer();
  } else if (GameConfig::Instance().ShowHomeButtonAfterLevelUp) {
    Show(HomeButton.Get());
    ShowContinueOffer();
  }
  if (IsTuningComplete()) Show(ButtonOf(MultiplyCoinButton.Get()));
  SetHomeAndNextLevelInteractable(true);
  if (contentType == kUnlockPopup)
    if (UI::DynamicCurrencyBehaviour* counter = CurrencyContainer.Get())
      counter->UpdateCurrency(PlayerData::CurrencyAmount());
}

// Pays the multiplied reward after a fully watched video; any other result just brings the
// next-level button back. The table's end is subscribed to before SetLeaderboard, since a ready
// board can finish within that call.
void GameOverPanel::OnMultiplyVideoFinished(RewardedVideoResult result) {
  const bool watched = result == RewardedVideoResult::Watched;
  if (watched)
    Hide(NextLevelButton.Get());
  else
    Show(NextLevelButton.Get());
  if (!watched) return;

  Hide(ButtonOf(MultiplyCoinButton.Get()));
  if (Elements::LeaderboardProgressElement* progress = LeaderboardProgress.Get())
    nextLevelWithBgStep_ = progress->AnimationFinished().Subscribe(GetHandle(), [this] { ShowNextLevelWithBg(); });

  const GameConfig& config = GameConfig::Instance();
  const int multiplier = config.RewardedCoinMultiplier.Get();
  const int leagueScore = matchResultsStats_.LeagueScore;
  const bool multiplyScore = config.MultiplyEarnedScore;
  if (UI::RewardIncrementBehaviour* coins = EarnedCoinBehaviour.Get())
    coins->UpdateCurrency(earnedCoinAmount_, earnedCoinAmount_ * static_cast<float>(multiplier));
  if (UI::RewardIncrementBehaviour* points = EarnedLeaguePointBehaviour.Get();
      points != nullptr && LeaderboardController::LeaderboardEnabled() && multiplyScore &&
      InternetConnectionController::HasConnection() && initiallyHasConnected_)
    points->UpdateCurrency(static_cast<float>(leagueScore),
                           static_cast<float>(leagueScore) * config.LeagueRewardMultiplier.Get());

  if (GameController* hub = GameController::Instance())
    hub->AddCoin(earnedCoinAmount_ * static_cast<float>(multiplier - 1));
  if (UI::DynamicCurrencyBehaviour* counter = CurrencyContainer.Get())
    counter->UpdateCurrency(PlayerData::CurrencyAmount());

  // A match that ended without a connection gives no league points here, so the event below
  // carries 0 and the second table gets a gain of 0.
  if (!initiallyHasConnected_) {
    request_->MatchStatistics.LeagueScore = 0;
    matchResultsStats_.LeagueScore = 0;
  }
  if (!multiplyScore) {
    // No second league step follows whose end would offer the next match, so it is offered now.
    ShowNextLevelWithBg();
    return;
  }
  const int score = request_->MatchStatistics.LeagueScore;
  // Carries the amount before multiplication, and goes out before the board is requested again.
  rewardMultiplied_.Raise(request_->EarnedCoinAmount, score);
  if (Elements::LeaderboardProgressElement* progress = LeaderboardProgress.Get()) progress->Dispose();
  // The first table already showed the single score, so this one gets the difference: a score of
  // 10 at a multiplier of 3 gives 20.
  SetLeaderboard(score * (multiplier - 1));
}

// Works as a one-time step: dropping the subscription first keeps a later table end from showing
// the button again.
void GameOverPanel::ShowNextLevelWithBg() {
  nextLevelWithBgStep_.Reset();
  Show(NextLevelButtonWithBg.Get());
}

// Counts the lost level as won after a fully watched video: level 12 with 2 wins in the world
// becomes level 13 with 3. levelSkipped_ goes out before the change, so listeners still read the
// old level. It then leaves by the continue event directly, since shouldReturnToMainMenu_ is set
// for wins alone.
void GameOverPanel::OnSkipLevelVideoFinished(RewardedVideoResult result) {
  if (result != RewardedVideoResult::Watched) return;
  levelSkipped_.Raise();
  PlayerData::SetLevel(PlayerData::Level() + 1);
  PlayerData::SetWinCountAtCurrentWorld(PlayerData::WinCountAtCurrentWorld() + 1);
  HideAnimationToggleButtons();
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kButtonActionDelay, [] { continueButtonClicked_.Raise(); }, std::nullopt, false, true);
}

void GameOverPanel::OnHomeButtonClicked() {
  // Blocks further taps during the hide animation and the delay, which would otherwise raise the
  // event again.
  SetHomeAndNextLevelInteractable(false);
  LeaveWith(homeButtonClicked_);
}

void GameOverPanel::OnContinueButtonClicked() {
  if (shouldReturnToMainMenu_) return OnHomeButtonClicked();
  LeaveWith(continueButtonClicked_);
}

// Raises the event after kButtonActionDelay, which gives the buttons time to hide. The event is
// captured by reference, so it has to outlive the delay; do not pass a local one.
void GameOverPanel::LeaveWith(engine::Event<>& clicked) {
  HideAnimationToggleButtons();
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kButtonActionDelay, [&clicked] { clicked.Raise(); }, std::nullopt, false, true);
}

void GameOverPanel::HideAnimationToggleButtons() {
  for (ButtonElement* button : animationToggleButtons_) Hide(button);
}

void GameOverPanel::SetHomeAndNextLevelInteractable(bool interactable) {
  if (ButtonElement* home = HomeButton.Get()) home->SetInteractable(interactable);
  if (ButtonElement* next = NextLevelButton.Get()) next->SetInteractable(interactable);
}

// A missing or disabled tuner counts as not complete, and the panel then shows its live-tune
// continue buttons.
bool GameOverPanel::IsTuningComplete() {
  Qelvane::Plugins::QelGameMaster::QelGmLiveTune* tune = Qelvane::Plugins::QelGameMaster::QelGm::LiveTune();
  return tune != nullptr && tune->IsLiveTuneEnabled() && tune->IsTuningCompleted();
}

void GameOverPanel::OnConnectionStatusChanged(bool connected) { SetActive(NoWifiIcon.Get(), !connected); }

// Undoes what Open and the later steps started, so no event, timer or tween acts on a closed
// panel. StopLeaderboardWait also turns a pending board answer stale.
void GameOverPanel::Close() {
  if (matchResultsStats_.MatchResult == MatchResultType::Win)
    if (Elements::LeaderboardProgressElement* progress = LeaderboardProgress.Get()) progress->Dispose();
  PanelView::Close();
  Unsubscribe();
  StopLeaderboardWait();
  SetActive(VictoryRewardPointContainer.Get(), false);
  if (Elements::RewardedButtonWithFillElement* multiply = MultiplyCoinButton.Get())
    if (engine::GameObject* container = multiply->Container.Get()) engine::tween::KillTweensOf(*container);
  if (UI::LevelBarElement* bar = LevelBar.Get()) SetActive(bar->LevelBarParentObject.Get(), false);
  UI::RewardIncrementBehaviour* coins = EarnedCoinBehaviour.Get();
  UI::RewardIncrementBehaviour* points = EarnedLeaguePointBehaviour.Get();
  // Ends running number animations at their target, so no half-counted value is left for the next
  // opening. Both numbers must exist, or neither is touched.
  if (coins != nullptr && points != nullptr && coins->GetQelNumber() != nullptr && points->GetQelNumber() != nullptr)
    for (Qelvane::Plugins::QelNumber::QelNumber* number : {coins->GetQelNumber(), points->GetQelNumber()}) {
      number->ClearAllAnimations();
      number->SetCurrent(number->Target());
    }
  OnClosed();
}

void GameOverPanel::OnClosed() {
  PanelView::OnClosed();
  // The request is shared with its sender; clearing the flag makes a later opening with it hold
  // the shop button back again.
  if (request_ != nullptr) request_->LevelBarAnimationFinished = false;
}

void GameOverPanel::OnQuit() { OnApplicationQuit(); }

void GameOverPanel::OnApplicationQuit() {
  // The root's quit and the engine's own both arrive; the expiry is told once.
  if (!applicationQuit_ || expiryReported_) return;
  // Just a win has nothing to lose here; every other result reports that the chance for a rematch
  // is gone, which the hub answers by ending the win streak.
  if (matchResultsStats_.MatchResult == MatchResultType::Win) return;
  expiryReported_ = true;
  rematchOptionsExpired_.Raise();
}

}  // namespace Game::Scripts::Views::Panels
