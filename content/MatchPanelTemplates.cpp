/*
 * Builds the in-match screen and the result screen as two shared templates. Both builders follow
 * the same path: the view component goes on the screen root first, child objects are then hung
 * under that root, and pointers to the pieces are stored in the view's fields. Notices such as the
 * offline one are built switched off and left for the view to show. Clicks reach their handlers
 * through weak references, so a button does not keep its target alive.
 */
#include "content/MatchPanelTemplates.h"

#include <vector>

#include "content/CounterTemplates.h"
#include "content/LeaderboardTemplates.h"
#include "content/LevelBarTemplate.h"
#include "content/MatchDisplayTemplates.h"
#include "content/ScreenParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameOverPanel.h"
#include "flow/InGamePanel.h"
#include "gameplay/display/GoalAnimBehaviour.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/display/TimeUpAnimBehaviour.h"
#include "leagues/LeaderboardProgressElement.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/LevelBarElement.h"
#include "ui/RewardIncrementBehaviour.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/RewardedButtonWithFillElement.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using engine::GameObject;
using ::Game::Scripts::Views::Panels::GameOverPanel;
using ::Game::Scripts::Views::Panels::InGamePanel;

constexpr engine::Color kIndicatorColor{0.95f, 0.55f, 0.1f, 0.9f};
constexpr engine::ui::Vector2 kIndicatorSize{96.0f, 96.0f};
constexpr engine::ui::Vector2 kResultButtonSize{340.0f, 120.0f};
/// Seconds the skip-level offer stands before it runs out.
constexpr float kSkipOfferSeconds = 6.0f;

// Stores the plate's image, colour and rectangle in the panel, and only then switches the
// indicator off. The ball is a child of the plate, so moving or hiding the plate takes it along;
// 64 units on a 96-unit plate leave a rim of 16.
void AddBallIndicator(GameObject& root, InGamePanel& panel) {
  GameObject& indicator = parts::Centred(root, "BallIndicator", {0.0f, 0.0f}, kIndicatorSize);
  panel.BallIndicatorBackgroundImage = &parts::Paint(indicator, kIndicatorColor);
  panel.BallIndicatorDefaultColor = kIndicatorColor;
  GameObject& ball = parts::Centred(indicator, "Ball", {0.0f, 0.0f}, {64.0f, 64.0f});
  parts::Paint(ball, engine::Color::White()).SetSprite(engine::ui::Sprite{"ScorePip", {64.0f, 64.0f}});
  panel.BallIndicatorTransform = &engine::ui::RectTransform::Of(indicator);
  indicator.SetActive(false);
}

using ::Game::Scripts::Views::Elements::ButtonElement;
using ::Game::Scripts::Views::Elements::RewardedButtonWithFillElement;

constexpr float kButtonRowY = 150.0f;
// Step between the row's three slots at -420, 0 and 420; with buttons 340 wide it leaves 80 units
// between neighbours.
constexpr float kButtonSpacing = 420.0f;
constexpr engine::Color kRewardedColor{0.62f, 0.3f, 0.85f, 1.0f};

/// A result button whose click calls the panel's handler.
ButtonElement* AddResultButton(GameObject& root, GameOverPanel& panel, const char* name, float x, engine::Color color,
                               const char* term, void (GameOverPanel::*handler)()) {
  GameObject& object = parts::Pinned(root, name, {0.5f, 0.0f}, {x, kButtonRowY}, kResultButtonSize);
  ButtonElement& button = parts::CaptionButton(object, color, term, 52);
  // The click looks the panel up again through the weak reference, so one that comes after the
  // panel is destroyed does nothing. A captured raw pointer would dangle there.
  button.CustomAction.AddPersistentListener(&panel, name, [ref = engine::Ref<GameOverPanel>(&panel), handler] {
    if (GameOverPanel* result = ref.Get()) (result->*handler)();
  });
  return &button;
}

/// A rewarded-video offer on the button row: the game button shows and hides it, its stock button's tap asks for
/// the video, and its fill runs down with the offer's countdown (none when countdownSeconds is 0).
RewardedButtonWithFillElement* AddRewardedButton(GameObject& root, const char* name, const char* term,
                                                 const char* source, float countdownSeconds) {
  GameObject& object = parts::Pinned(root, name, {0.5f, 0.0f}, {kButtonSpacing, kButtonRowY}, kResultButtonSize);
  // Inactive while the components are added and wired, so that nothing is enabled before the
  // button, video source and countdown are set. The switch-on must stay after the last of these
  // steps.
  object.SetActive(false);
  ButtonElement& button = parts::CaptionButton(object, kRewardedColor, term, 44);
  auto* stock = object.AddComponent<engine::ui::Button>();
  GameObject& fill = parts::Pinned(object, "CountDownFill", {0.5f, 0.0f}, {0.0f, 8.0f}, {300.0f, 10.0f});
  engine::ui::Image& fillImage = parts::Paint(fill, engine::Color::White());
  fillImage.SetType(engine::ui::ImageType::Filled);
  auto* rewarded = object.AddComponent<RewardedButtonWithFillElement>();
  rewarded->Button = &button;
  rewarded->RewardedVideoSource = source;
  // One number decides both the countdown and its bar. The skip offer passes 6, so the countdown
  // is on and starts from 6; the multiply offer passes 0, so the setting is false and the bar is
  // switched off below.
  rewarded->CountdownEnabledSetting = countdownSeconds > 0.0f;
  rewarded->DefaultValue = countdownSeconds;
  rewarded->CountDownFillImage = &fillImage;
  fill.SetActive(countdownSeconds > 0.0f);
  stock->OnClick().AddPersistentListener(rewarded, "OnClicked",
                                         [ref = engine::Ref<RewardedButtonWithFillElement>(rewarded)] {
                                           if (RewardedButtonWithFillElement* offer = ref.Get()) offer->OnClicked();
                                         });
  object.SetActive(true);
  return rewarded;
}

/// A centred caption showing the term.
GameObject& AddCaption(GameObject& root, const char* name, engine::ui::Vector2 position, int fontSize,
                       const char* term) {
  GameObject& object = parts::Centred(root, name, position, {1200.0f, 120.0f});
  parts::TermText(object, fontSize, term);
  return object;
}

/// The earned coins and, beneath them, the league points, each a label and its counter.
void AddEarnings(GameObject& root, GameOverPanel& panel) {
  // The two plates are 100 units high with centres at 110 and -10, so the coins span 60 to 160,
  // the points -60 to 40, and 20 units stay free between them.
  GameObject& coins = parts::Centred(root, "EarnedCoinContainer", {0.0f, 110.0f}, {700.0f, 100.0f});
  parts::Paint(coins, parts::kGlassColor);
  GameObject* coinCounter = MakeEarnedAmountTemplate()->Instantiate(&coins);
  engine::ui::RectTransform::Of(*coinCounter).SetAnchoredPosition({120.0f, 0.0f});
  panel.EarnedCoinBehaviour = coinCounter->GetComponent<::Game::Scripts::UI::RewardIncrementBehaviour>();
  GameObject& coinLabel = parts::Pinned(coins, "Label", {0.0f, 0.5f}, {180.0f, 0.0f}, {340.0f, 100.0f});
  parts::TermText(coinLabel, 44, "GameOver/Earned");
  panel.EarnedCoinContainer = &coins;

  GameObject& points = parts::Centred(root, "VictoryRewardPointContainer", {0.0f, -10.0f}, {700.0f, 100.0f});
  parts::Paint(points, parts::kGlassColor);
  GameObject* pointCounter = MakeEarnedAmountTemplate()->Instantiate(&points);
  engine::ui::RectTransform::Of(*pointCounter).SetAnchoredPosition({120.0f, 0.0f});
  // The panel needs both the counter and the text inside it. The text is read without a null
  // check, so the earned-amount template must carry this behaviour on its root object.
  auto* pointBehaviour = pointCounter->GetComponent<::Game::Scripts::UI::RewardIncrementBehaviour>();
  panel.EarnedLeaguePointBehaviour = pointBehaviour;
  panel.VictoryPointText = pointBehaviour->IncrementedRewardText;
  GameObject& pointLabel = parts::Pinned(points, "Label", {0.0f, 0.5f}, {180.0f, 0.0f}, {340.0f, 100.0f});
  parts::TermText(pointLabel, 44, "LeagueTexts/LeagueText");
  points.SetActive(false);
  panel.VictoryRewardPointContainer = &points;
}

// The offline notice is anchored to the top left corner and the shop container to the top right,
// with offsets leading inwards, so they keep their corners when the screen's shape changes.
void AddCounterAndBar(GameObject& root, GameOverPanel& panel) {
  panel.CurrencyContainer = PlaceCoinCounter(root, MakeResultCoinCounterTemplate());
  GameObject& offline = parts::Pinned(root, "NoWifiIcon", {0.0f, 1.0f}, {200.0f, -150.0f}, {320.0f, 56.0f});
  parts::Paint(offline, {0.85f, 0.25f, 0.2f, 0.9f});
  parts::TermText(parts::Cover(offline, "Caption"), 30, "GameOver/Offline");
  offline.SetActive(false);
  panel.NoWifiIcon = &offline;

  panel.LevelBar = PlaceLevelBar(root, "GameOverLevelBarArrow");

  GameObject& shop = parts::Pinned(root, "PremiumShopButtonContainer", {1.0f, 1.0f}, {-200.0f, -70.0f}, {180.0f, 84.0f});
  parts::PremiumShopButton(shop, {0.5f, 0.5f}, {0.0f, 0.0f});
  shop.SetActive(false);
  panel.PremiumShopButtonContainer = &shop;
}

/// The league table's change and the notices about it.
void AddLeagueStep(GameObject& root, GameOverPanel& panel) {
  // Two and a half rows fit between the league points and the buttons on a landscape screen.
  constexpr engine::ui::Vector2 kTableSize{kLeaderboardRowSize.x, 2.5f * (kLeaderboardRowSize.y + kLeaderboardRowSpacing)};
  panel.LeaderboardProgress = &PlaceLeaderboardProgress(root, {0.0f, -205.0f}, kTableSize);
  // This notice and the loading one share a spot, so showing both would print one over the other.
  // Their 120-unit box spans -190 to -70, just below the points plate, which ends at -60.
  GameObject& check = AddCaption(root, "LeaderboardCheckConnection", {0.0f, -130.0f}, 40, "GameOver/CheckConnection");
  check.SetActive(false);
  panel.LeaderboardCheckConnectionContainer = &check;
  GameObject& loading = AddCaption(root, "LeaderboardLoadingText", {0.0f, -130.0f}, 40, "GameOver/LeagueLoading");
  loading.SetActive(false);
  panel.LeaderboardLoadingText = &loading;
}

// Home takes the left slot, five variants share the middle one and the two video offers share the
// right one. The middle variants differ in name, caption or glow, but all five call
// OnContinueButtonClicked. None is switched off here, so the view has to pick which button of a
// shared slot is seen.
void AddButtons(GameObject& root, GameOverPanel& panel) {
  panel.HomeButton = AddResultButton(root, panel, "HomeButton", -kButtonSpacing, parts::kAsideColor,
                                     "InGameTextsFetch/HomeText", &GameOverPanel::OnHomeButtonClicked);
  ButtonElement* next = AddResultButton(root, panel, "NextLevelButton", 0.0f, parts::kGoColor,
                                        "InGameTextsFetch/NextLevel", &GameOverPanel::OnContinueButtonClicked);
  panel.NextLevelButton = next;
  panel.NextLevelButtonText = next->GetGameObject().GetComponentInChildren<engine::LocalizedText>(true);
  ButtonElement* nextWithBg = AddResultButton(root, panel, "NextLevelButtonWithBg", 0.0f, parts::kGoColor,
                                              "InGameTextsFetch/NextLevel", &GameOverPanel::OnContinueButtonClicked);
  // At 380 by 150 against a button of 340 by 120, the glow reaches 20 units past the sides and 15
  // past the top and bottom.
  parts::Paint(parts::Pinned(nextWithBg->GetGameObject(), "Glow", {0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 150.0f}),
               {1.0f, 0.85f, 0.2f, 0.35f});
  panel.NextLevelButtonWithBg = nextWithBg;
  panel.NextLevelButtonTextWithBg = nextWithBg->GetGameObject().GetComponentInChildren<engine::LocalizedText>(true);
  panel.ContinueButton = AddResultButton(root, panel, "ContinueButton", 0.0f, parts::kGoColor,
                                         "InGameTextsFetch/ContinueText", &GameOverPanel::OnContinueButtonClicked);
  panel.ContinueButtonLiveTuneWin =
      AddResultButton(root, panel, "ContinueButtonLiveTuneWin", 0.0f, parts::kGoColor, "InGameTextsFetch/NextLevel",
                      &GameOverPanel::OnContinueButtonClicked);
  panel.ContinueButtonLiveTuneLose =
      AddResultButton(root, panel, "ContinueButtonLiveTuneLose", 0.0f, parts::kGoColor,
                      "InGameTextsFetch/ContinueText", &GameOverPanel::OnContinueButtonClicked);
  panel.MultiplyCoinButton = AddRewardedButton(root, "MultiplyCoinButton", "GameOver/MultiplyReward", "MultiplyCoins", 0.0f);
  panel.SkipLevelButton = AddRewardedButton(root, "SkipLevelButton", "GameOver/SkipLevel", "SkipLevel", kSkipOfferSeconds);
}

}  // namespace

// Sets up both statics on the first call and returns the same template afterwards. The builder has
// to place the display pieces before it searches the root for score rows, GOAL text and time's-up
// text.
const engine::Template& InGamePanelTemplate() {
  // Static because the builder uses the pieces without capturing them, and declared first so that
  // they outlive the panel template.
  static const MatchDisplayPieces pieces = MakeMatchDisplayPieces();
  static const engine::Template panel("InGamePanel", [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<InGamePanel>();
    PlaceMatchDisplay(root, pieces);
    std::vector<Zintar::Scripts::Views::Elements::ScoreElement*> rows;
    root.GetComponentsInChildren(rows, true);
    // Stops at the shorter of the two lists: a missing row leaves its slot untouched and a surplus
    // row is ignored.
    for (size_t row = 0; row < rows.size() && row < view->ScoreElements.size(); ++row)
      view->ScoreElements[row] = rows[row];
    // The GOAL and time's-up objects are built switched off, so the search must include inactive
    // children to find them.
    view->GoalTextBehaviour = root.GetComponentInChildren<::Game::Scripts::Behaviours::GoalAnimBehaviour>(true);
    if (auto* timeUp = root.GetComponentInChildren<::Game::Scripts::Behaviours::TimeUpAnimBehaviour>(true))
      view->TimesUpContainer = &timeUp->GetGameObject();
    AddBallIndicator(root, *view);
  });
  return panel;
}

const engine::Template& GameOverPanelTemplate() {
  static const engine::Template panel("GameOverPanel", [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<GameOverPanel>();
    // Darkens what lies behind and takes the touches that miss a button. It is added before the
    // captions and buttons so that it stays behind them.
    parts::Paint(parts::Cover(root, "Shade"), {0.0f, 0.0f, 0.0f, 0.35f}).SetRaycastTarget(true);
    // Victory and defeat share one place and both start switched on; the view decides which is
    // seen.
    view->WinObject = &AddCaption(root, "WinObject", {0.0f, 250.0f}, 110, "GameOver/Victory");
    view->LoseObjects.push_back(&AddCaption(root, "LoseObject", {0.0f, 250.0f}, 110, "GameOver/Defeat"));
    AddCounterAndBar(root, *view);
    AddEarnings(root, *view);
    AddLeagueStep(root, *view);
    AddButtons(root, *view);
  });
  return panel;
}

}  // namespace Game::Zintar::Content
