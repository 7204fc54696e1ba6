/*
 * Follows the starter pack from the remote settings to the taken pack: when the main menu's button
 * shows, how its countdown runs, what taking the pack changes, when the offer is queued on the way
 * home and how the premium pack dresses the display character. Settings completes a handshake,
 * ReopenMainMenu makes the button look at the result, and a click on the button found by
 * MenuButton opens the pack's panel. StarterPackTest clicks without a premium shop and gets the
 * plain panel; PremiumStarterPackTest brings a shop up first and gets the premium one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/PremiumShopContent.h"
#include "content/ScreenManagers.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/PSStarterPackPanel.h"
#include "economy/PremiumShopController.h"
#include "economy/StarterPackButtonElement.h"
#include "economy/StarterPackPanel.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/MainMenuPanelParams.h"
#include "flow/PanelQueueController.h"
#include "flow/SceneController.h"
#include "framework/navigation/PanelManager.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "tests/support/AdStage.h"
#include "tests/support/ContentScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::StarterPackButtonElement;
using Game::Scripts::Views::Panels::PSStarterPackPanel;
using Game::Scripts::Views::Panels::StarterPackPanel;
using Qelvane::Models::QelPlayerData;

/// The remote settings of a successful handshake.
void Settings(testing_support::SimulatedEngine& sim, const std::string& settings) {
  Qelvane::Plugins::QelGameMaster::QelGm::CreateModules();
  engine::json::Object reply = engine::json::Parse(R"({"playerId":11,"gameSettings":"{}"})").value->AsObject();
  // The settings stay text inside the reply, like the gameSettings beside them, so callers pass a
  // JSON object written as a string.
  reply.Set("settings", settings);
  Qelvane::Plugins::QelGameMaster::QelGm::CompleteHandshake(reply);
  sim.StepFrames(2);
}

/// The main menu opened again, so that its starter-pack button looks at the settings anew.
void ReopenMainMenu(Game::Zintar::Content::ScreenManagers& managers, testing_support::SimulatedEngine& sim) {
  // The manager does not change to the panel it shows.
  if (managers.Panels->CompareActiveContentType("MainMenuPanel")) {
    managers.Panels->Close();
    sim.StepFrames(3);
  }
  // Comes after the frames that let the close finish. Callers may look at the button as soon as
  // this returns, because the second stepped below gives the menu time to open.
  managers.Panels->ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(PlayerData::Level(), 0));
  sim.StepSeconds(1.0);
}

StarterPackButtonElement& MenuButton(Game::Zintar::Content::ScreenManagers& managers) {
  auto* element = managers.Panels->GetPanelView("MainMenuPanel")
                      ->GetGameObject()
                      .GetComponentInChildren<StarterPackButtonElement>(true);
  // A fatal assertion can be used only in a function that returns void, so this one has to be an
  // EXPECT.
  EXPECT_NE(element, nullptr);
  return *element;
}

/// A first launch online over an in-memory save with the authored screens in English and no premium shop, so the
/// plain starter pack is the offer; the main menu is up.
class StarterPackTest : public ::testing::Test {
 protected:
  StarterPackTest() {
    // Going online comes before BringUp, so the launch itself already finds the connection.
    ads.GoOnline();
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepSeconds(1.1);
    // Subscribed last, so coins added while the game comes up are not recorded and the list starts
    // empty for the test.
    tokens.push_back(run.Hub().CoinAdded().Subscribe([this](float coins) { coinsAdded.push_back(coins); }));
  }

  bool ButtonShown() { return MenuButton(managers).ButtonObject->ActiveInHierarchy(); }

  // Declared first, so the recorder exists while the members below it are built and torn down.
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::AdStage ads{run.sim};
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  std::vector<float> coinsAdded;
  // Declared after coinsAdded and so destroyed before it, since the handler writes to that list.
  std::vector<engine::Subscription> tokens;
};

TEST_F(StarterPackTest, WithTheBuiltInSettingsTheButtonNeverShows) {
  // World 6 is well above the display world 3 that the other tests use, and no handshake is made
  // here, so the built-in settings are left as the reason for the hidden button.
  PlayerData::SetWorld(6);
  ReopenMainMenu(managers, run.sim);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(PlayerData::StarterPackOfferExpireTime(), engine::DateTime::MinValue()) << "no countdown runs";
}

TEST_F(StarterPackTest, TheButtonShowsOnceALevelChangeFindsTheDisplayWorldAndOnlyWhileAdsAreOn) {
  Settings(run.sim, R"({"spEnabled":true})");
  PlayerData::SetWorld(2);
  ReopenMainMenu(managers, run.sim);
  EXPECT_FALSE(ButtonShown()) << "world 2 is below the display world 3";
  PlayerData::SetWorld(3);
  EXPECT_FALSE(ButtonShown()) << "looked at on level changes";
  PlayerData::SetLevel(PlayerData::Level() + 1);
  EXPECT_TRUE(ButtonShown());
  // World 1 would not pass the display check if it were made again, so a button that still shows
  // after the next level change proves that the check is not repeated.
  PlayerData::SetWorld(1);
  PlayerData::SetLevel(PlayerData::Level() + 1);
  EXPECT_TRUE(ButtonShown()) << "the level handler is gone once the world was reached";

  QelPlayerData::SetIsAdsActive(false);
  ReopenMainMenu(managers, run.sim);
  EXPECT_FALSE(ButtonShown()) << "an ad-free player owns the plain offer";
}

TEST_F(StarterPackTest, TheFirstCountdownStartsAFull48HourPeriodSharedByTheButtonAndThePanel) {
  Settings(run.sim, R"({"spEnabled":true})");
  PlayerData::SetWorld(3);
  // Read before the menu opens, because opening it starts the period. 48 hours are 2880 minutes,
  // and the tolerance of 0.1 leaves 6 seconds for the menu to come up.
  const engine::DateTime opened = engine::Time::UtcNow();
  ReopenMainMenu(managers, run.sim);
  StarterPackButtonElement& button = MenuButton(managers);
  ASSERT_TRUE(ButtonShown());
  EXPECT_EQ(button.OfferRemainingTimeText->GetText(), "47:59:59") << "just under 48 hours, a second into it";
  EXPECT_NEAR((PlayerData::StarterPackOfferExpireTime() - opened).TotalMinutes(), 2880.0, 0.1);
  EXPECT_EQ(button.OfferText->GetText(), "NO ADS + COINS");

  button.OnClick();
  run.sim.StepFrames(3);
  auto* panel = dynamic_cast<StarterPackPanel*>(managers.Panels->ActivePanelView());
  ASSERT_NE(panel, nullptr);
  // One second less than the button showed: the panel counts down to the same stored expiry. A
  // period of its own would start from the full 48 hours again.
  EXPECT_EQ(panel->RemainingTimeText->GetText(), "Ends in: 47:59:58");
  EXPECT_EQ(panel->CoinAmountText->GetText(), "25,000");

  // A period that ran out starts again from the moment it is looked at.
  PlayerData::SetStarterPackOfferExpireTime(engine::Time::UtcNow().AddMinutes(-5));
  // One frame is enough for the open panel to notice the expiry and start a full new period,
  // without being closed and opened again.
  run.sim.StepFrames(1);
  EXPECT_EQ(panel->RemainingTimeText->GetText(), "Ends in: 48:00:00");
}

TEST_F(StarterPackTest, TakingThePlainPackMakesThePlayerAdFreeAndAddsItsCoinsWithoutTheCoinEventInOneSave) {
  Settings(run.sim, R"({"spEnabled":true})");
  PlayerData::SetWorld(3);
  // A known balance lets the saved amount be checked exactly: 1000 plus the pack's 25,000 makes
  // 26,000.
  PlayerData::SetCurrencyAmount(1000.0f);
  ReopenMainMenu(managers, run.sim);
  MenuButton(managers).OnClick();
  run.sim.StepFrames(3);
  auto* panel = dynamic_cast<StarterPackPanel*>(managers.Panels->ActivePanelView());
  ASSERT_NE(panel, nullptr);

  // Read just before the purchase, so that saves made by the setup do not count toward the one
  // expected.
  const int flushes = run.store->FlushCount();
  panel->OnBuyButtonClicked();
  // The two steps bracket the pause before the pack is given: nothing has changed after 0.2 s, and
  // everything is done after 0.35 s.
  run.sim.StepSeconds(0.2);
  EXPECT_TRUE(QelPlayerData::IsAdsActive()) << "nothing before the pause";
  run.sim.StepSeconds(0.15);
  EXPECT_FALSE(QelPlayerData::IsAdsActive());
  EXPECT_EQ(run.store->FlushCount(), flushes + 1) << "the ad-free mark and the coins in one save";
  // Read from the store and not from the player data, so this checks what was saved as well as the
  // sum.
  EXPECT_EQ(run.store->GetFloat("CurrencyAmount"), 26000.0f);
  EXPECT_TRUE(run.store->GetBool("PurchasedContent"));
  EXPECT_TRUE(coinsAdded.empty()) << "the coins are not announced as added";

  run.sim.StepSeconds(1.0);
  EXPECT_TRUE(managers.Panels->CompareActiveContentType("MainMenuPanel"));
  // The coins raise no event, so the menu learns of them through its own parameters, and those are
  // looked at here.
  const auto* menu = dynamic_cast<const Game::Scripts::Models::MainMenuPanelParams*>(
      managers.Panels->ActivePanelView()->Parameters().get());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->BonusCoinAmount, 25000) << "the main menu counts the pack's coins up";
  EXPECT_FALSE(ButtonShown());
}

TEST_F(StarterPackTest, ADueSpecialOfferWaitsAheadOfTheMainMenuOnTheWayHomeUnlessTheRegionalPackIsOwned) {
  using Game::Scripts::Controllers::PanelQueueController;
  Settings(run.sim, R"({"spEnabled":true})");
  // The shop has to exist for the regional pack to be looked up, even though the first case plays
  // without one. IsInitialized is what switches it on and off for each case.
  Game::Zintar::Content::CreatePremiumShop();
  const auto regional = PremiumShopController::VipItemGroup()->GetRegionalItem(PlayerData::PlayerRegion());
  ASSERT_NE(regional, nullptr);
  // The list holds the open screen first and then the screens queued behind it, so
  // StarterPackPanel followed by MainMenuPanel means that the offer is showing and the menu comes
  // next. An owned pack leaves the menu alone in the list.
  const struct {
    bool shopUp;
    bool owned;
    std::vector<std::string> waiting;
  } cases[] = {
      {false, false, {"StarterPackPanel", "MainMenuPanel"}},
      {true, false, {"PremiumShopStarterPackPanel", "MainMenuPanel"}},
      {true, true, {"MainMenuPanel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shopUp ? "shop up" : "no shop") + (c.owned ? ", owned" : ""));
    PremiumShopController::IsInitialized = c.shopUp;
    PlayerData::UnlockedPacks().Clear();
    if (c.owned) PlayerData::UnlockedPacks().Add(regional->PackId);
    // Stopped and initialized anew, so that the main menu left waiting by the case before does not
    // turn up in this one's list.
    PanelQueueController::Instance().Stop();
    PanelQueueController::Instance().Initialize();
    // Marks the offer as due. Going home uses the mark up, also in the last case, where the owned
    // pack means that no offer is shown.
    PlayerData::SetShowSpecialOffer(true);
    // The queue's first screen opens at once; the rest wait for it to close.
    run.Hub().OnHomeButtonClicked();
    run.sim.StepFrames(3);
    std::vector<std::string> shown;
    shown.push_back(managers.Panels->ActivePanelView()->ContentType);
    for (const auto& screen : PanelQueueController::Instance().Waiting()) shown.push_back(screen->ContentType);
    EXPECT_EQ(shown, c.waiting);
    EXPECT_FALSE(PlayerData::ShowSpecialOffer());
  }
  // The flag is static and outlives the test, so it is put back for tests that run later in the
  // same process.
  PremiumShopController::IsInitialized = false;
}

/// The content's scene with its premium shop up and the display character in the equipped hat and jersey, over the
/// authored screens; the premium starter pack is the offer.
class PremiumStarterPackTest : public ::testing::Test {
 protected:
  PremiumStarterPackTest() {
    managers = Game::Zintar::Content::InstallScreenManagers();
    shop = Game::Zintar::Content::CreatePremiumShop();
    shop->Initialize();
    content.run.sim.StepSeconds(1.0);
    // The shop is initialized and the settings and the world are set before the menu reopens,
    // because the button decides what to show when the menu comes up.
    Settings(content.run.sim, R"({"spEnabled":true})");
    PlayerData::SetWorld(3);
    ReopenMainMenu(managers, content.run.sim);
  }

  Game::Scripts::Behaviours::Players::PlayerBodyBehaviour& Model() const { return *content.scene->PlayerModel; }
  // Names the hat on the model, with a fixed word for a bare head, so that a failed comparison
  // prints two readable names.
  std::string WornHat() const {
    const engine::GameObject* hat = Model().HatTransform();
    return hat != nullptr ? hat->Name() : "none";
  }
  // Jerseys are compared by material pointer, so two are the same only when they share one
  // material object. The first renderer speaks for the whole uniform.
  std::shared_ptr<engine::Material> WornJersey() const { return Model().UniformRenderers.front()->SharedMaterial(); }
  template <class Item>
  std::shared_ptr<const Item> Equipped(int id) const {
    return content.customization->GetCustomizationItem<Item>(id);
  }

  testing_support::LogRecorder recorder;
  testing_support::ContentScene content;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  Game::Zintar::Content::ScreenManagers managers;
  PremiumShopController* shop = nullptr;
};

TEST_F(PremiumStarterPackTest, ThePackDressesTheDisplayCharacterAndClosingWithoutItPutsTheEquippedHatAndJerseyBack) {
  using Game::Scripts::Models::HatItemData;
  using Game::Scripts::Models::UniformItemData;
  // Looked up from the saved ids and not read off the model, so the last checks compare with what
  // the player has equipped, whatever the model happened to wear before the click.
  const std::string equippedHat = Equipped<HatItemData>(PlayerData::CurrentHat())->HatPrefab()->Name();
  const auto equippedJersey = Equipped<UniformItemData>(PlayerData::CurrentUniform())->UniformMaterial;
  MenuButton(managers).OnClick();
  content.run.sim.StepFrames(3);
  auto* panel = dynamic_cast<PSStarterPackPanel*>(managers.Panels->ActivePanelView());
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Pack(), nullptr);
  EXPECT_EQ(panel->BuyButtonText->GetText(), "2.99");
  EXPECT_EQ(panel->OriginalCostText->GetText(), "11.96");
  EXPECT_EQ(panel->CoinAmountText->GetText(), "100,000");
  // The first hat of the pack is the one expected on the model; the check against this start value
  // keeps later hats from replacing it.
  std::string packHat = "none";
  for (const auto& item : panel->Pack()->Customizations)
    if (item->ItemType == Game::Scripts::Models::CustomizationTypes::Hat && packHat == "none")
      packHat = Equipped<HatItemData>(item->Id)->HatPrefab()->Name();
  // With the same hat in both places the checks below could not tell a dressed model from an
  // untouched one, so the test stops here.
  ASSERT_NE(packHat, equippedHat) << "the content's regional pack brings another hat";
  EXPECT_EQ(WornHat(), packHat);
  EXPECT_NE(WornJersey(), equippedJersey);

  managers.Panels->Close();
  content.run.sim.StepSeconds(1.0);
  EXPECT_EQ(WornHat(), equippedHat);
  EXPECT_EQ(WornJersey(), equippedJersey);
  EXPECT_TRUE(managers.Panels->CompareActiveContentType("MainMenuPanel"));
  EXPECT_TRUE(PlayerData::UnlockedPacks().Count() == 0) << "nothing was taken";
}

}  // namespace
