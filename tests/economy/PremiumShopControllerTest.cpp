/*
 * Checks what the premium shop grants, saves, offers and pictures. BringUp is the usual entry: it
 * seeds the store, builds the customization controller, the shop and its catalogue, and only then
 * starts the run, because the shop's start-up needs them in place. The tests then call the shop
 * and read the effects back through the static PlayerData, the store, the PackBought event and the
 * recorded log. The last test does its own start-up to leave the catalogue out.
 */
#include "economy/PremiumShopController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/PremiumShopPopupParams.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "flow/GameController.h"
#include "framework/utility/ObservableList.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::CustomizationItemData;
using Game::Scripts::Models::GameFieldItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::PremiumProduct;
using Game::Scripts::Models::UniformItemData;
using Game::Scripts::Models::VipItems;
using Game::Scripts::Models::VipPackData;
using Qelvane::Models::QelPlayerData;

// The icon name ends up in the sprite, so a test can tell from a picture which item it came from.
template <class T>
std::shared_ptr<T> Item(int id, const char* icon) {
  auto item = std::make_shared<T>();
  item->Id = id;
  item->Icon = engine::ui::Sprite{icon, {64.0f, 64.0f}};
  return item;
}

// Keeps the order of the list, which matters because the first item stands in when an id is not
// found.
std::shared_ptr<CustomizationItemCollection> Collection(std::vector<std::shared_ptr<const CustomizationItemData>> items) {
  auto collection = std::make_shared<CustomizationItemCollection>();
  collection->Items = std::move(items);
  return collection;
}

/// A pack of hat, jersey and ball of the same id.
std::shared_ptr<VipPackData> Pack(std::string packId, int items) {
  auto pack = std::make_shared<VipPackData>();
  pack->PackId = std::move(packId);
  // The items parameter is the shared id, not a count: Pack("zintar_eq_us", 2) holds hat 2, jersey
  // 2 and ball 2, so one number tells in the owned lists which pack was granted.
  pack->Customizations = {Item<HatItemData>(items, "hat"), Item<UniformItemData>(items, "jersey"),
                          Item<BallItemData>(items, "ball")};
  return pack;
}

// Copies the list, so a snapshot taken before a grant does not change with it.
std::vector<int> Ids(const Qelvane::Plugins::Utility::ObservableList<int>& list) {
  return {list.Items().begin(), list.Items().end()};
}

/// What the player owns, as the tests compare it.
struct Owned {
  float coins;
  std::vector<std::string> packs;
  std::vector<int> hats, uniforms, balls;
  // Compares order and duplicates too, so {1, 1} differs from {1}. Coins are compared exactly,
  // which works because the amounts are whole numbers that a float holds without rounding.
  bool operator==(const Owned&) const = default;
};

// GoogleTest finds this function through the argument's namespace and uses it in failure messages.
// The equipment offer's result prints as "100000 coins, packs zintar_eq_jp; 1; 1; 1".
void PrintTo(const Owned& owned, std::ostream* out) {
  *out << owned.coins << " coins, packs";
  for (const auto& pack : owned.packs) *out << " " << pack;
  for (const auto* list : {&owned.hats, &owned.uniforms, &owned.balls}) {
    *out << ";";
    for (int id : *list) *out << " " << id;
  }
}

/// A player brought up offline with the customization controller and a shop whose catalogue holds a Japanese pack
/// (items 1), a US pack (items 2) and the rest-of-the-world pack (items 3); the hub's start-up initialises the shop.
class PremiumShopControllerTest : public ::testing::Test {
 protected:
  // A null settings text leaves the key unset, so the built-in coin products apply; region decides
  // which pack the equipment offer holds. Both values have to be in the store before
  // run.BringUp().
  void BringUp(const char* settings = nullptr, const char* region = "JP") {
    if (settings != nullptr) run.store->SetString("settings", settings);
    run.store->SetString("PlayerRegion", region);
    customization = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
    // The collections know hats 1 and 2 but only jersey 1 and ball 1, while the packs grant ids up
    // to 3: a granted id is added to the owned list even when no collection holds it.
    customization->HatCollection = Collection({Item<HatItemData>(1, "hat 1"), Item<HatItemData>(2, "hat 2")});
    customization->UniformCollection = Collection({Item<UniformItemData>(1, "jersey 1")});
    customization->BallCollection = Collection({Item<BallItemData>(1, "ball 1")});
    customization->FieldCollection = Collection({Item<GameFieldItemData>(7, "field 7")});
    shop = engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
    auto catalogue = std::make_shared<VipItems>();
    catalogue->RegionalDictionary = {{"JP", Pack("zintar_eq_jp", 1)}, {"US", Pack("zintar_eq_us", 2)}};
    catalogue->RestOfTheWorld = Pack("zintar_eq_row", 3);
    shop->VipItemCatalogues[PremiumShopController::kVipItemGroupKey] = catalogue;
    // Keyed either by currency type or by product id. Only zintar_coinpack2 has a picture of its
    // own here, so the other coin products come without one.
    shop->CurrencySprites = {{"Coin", {"Coin", {}}}, {"zintar_coinpack2", {"Pile", {}}}};
    packsBought = PremiumShopController::PackBought().Subscribe(
        [this](const VipPackData& pack) { bought.push_back(pack.PackId); });
    run.BringUp();
    // The shop initialises over some frames after the hub starts, so time has to pass before
    // IsInitialized can hold.
    run.sim.StepSeconds(0.5);
    ASSERT_TRUE(PremiumShopController::IsInitialized);
    // The starting items, so that the lists show only what the shop grants.
    PlayerData::UnlockedHats().Clear();
    PlayerData::UnlockedUniforms().Clear();
    PlayerData::UnlockedBalls().Clear();
  }

  // The values follow the member order of Owned: coins, packs, hats, jerseys, balls. Fields are
  // not part of the snapshot, so tests that grant one compare that list themselves.
  static Owned Holdings() {
    const auto& packs = PlayerData::UnlockedPacks().Items();
    return {PlayerData::CurrencyAmount(), {packs.begin(), packs.end()}, Ids(PlayerData::UnlockedHats()),
            Ids(PlayerData::UnlockedUniforms()), Ids(PlayerData::UnlockedBalls())};
  }

  // Declared before the run, so it is already recording when the start-up logs.
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  CustomizationController* customization = nullptr;
  PremiumShopController* shop = nullptr;
  std::vector<std::string> bought;
  // Declared after bought and therefore destroyed before it, so the vector that the callback fills
  // outlives the subscription.
  engine::Subscription packsBought;
};

TEST_F(PremiumShopControllerTest, EveryProductGrantsWhatItHoldsAndMakesThePlayerAdFree) {
  struct Case {
    const char* product;
    float coins;
    std::vector<std::string> packs;
    std::vector<int> items;  // the hat, jersey and ball ids added
    std::vector<std::string> bought;
  };
  // The equipment offer joins 100000 coins with the pack of the player's region, JP by BringUp's
  // default, whereas zintar_eq_us and zintar_eq_row are taken by their own id whatever the region.
  const std::vector<Case> cases{
      {"zintar_coinpack1", 25000, {}, {}, {}},
      {"zintar_coinpack2", 100000, {}, {}, {}},
      {"zintar_coinpack3", 500000, {}, {}, {}},
      {"zintar_coinpack4", 2500000, {}, {}, {}},
      {"zintar_eq_us", 0, {"zintar_eq_us"}, {2}, {"zintar_eq_us"}},
      {"zintar_eq_row", 0, {"zintar_eq_row"}, {3}, {"zintar_eq_row"}},
      {"zintar_equipmentoffer1", 100000, {"zintar_eq_jp"}, {1}, {"zintar_eq_jp"}},
      {"zintar_removeads", 0, {}, {}, {}},
      {"zintar_coinpack9", 0, {}, {}, {}},
  };
  BringUp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // Each product starts from a player who owns nothing and sees ads.
    PlayerData::SetCurrencyAmount(0.0f);
    PlayerData::UnlockedPacks().Clear();
    PlayerData::UnlockedHats().Clear();
    PlayerData::UnlockedUniforms().Clear();
    PlayerData::UnlockedBalls().Clear();
    // Both marks are put to the opposite of what is expected afterwards, so each case shows that
    // its own product changed them.
    QelPlayerData::SetIsAdsActive(true);
    PlayerData::SetPurchasedContent(false);
    bought.clear();

    shop->TakeProduct(c.product);
    // The item list stands for hats, jerseys and balls alike, since a pack uses one id for all
    // three: {2} expects hat 2, jersey 2 and ball 2.
    EXPECT_EQ(Holdings(), (Owned{c.coins, c.packs, c.items, c.items, c.items}));
    EXPECT_EQ(bought, c.bought);
    EXPECT_FALSE(QelPlayerData::IsAdsActive());
    EXPECT_TRUE(PlayerData::PurchasedContent());
  }
  // zintar_removeads and zintar_coinpack9 leave the player in the same state, so the warning is
  // what shows that the second id was not recognised.
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "no product has the id \"zintar_coinpack9\""));
}

TEST_F(PremiumShopControllerTest, AGrantAndItsMarksReachTheSaveInOneFlushInTheFrameOfTheGrant) {
  BringUp();
  // Taken after start-up, so that only saves made by the grant count in the difference.
  const int flushes = run.store->FlushCount();
  shop->TakeProduct("zintar_equipmentoffer1");
  // No frame is stepped since TakeProduct, so the flush has to happen inside that call.
  EXPECT_EQ(run.store->FlushCount(), flushes + 1) << "one save for coins, pack, items, equipping and the marks";
  EXPECT_FALSE(run.store->HasPendingChanges());
  EXPECT_EQ(run.store->GetFloat("CurrencyAmount"), 100000.0f);
  EXPECT_TRUE(run.store->GetBool("PurchasedContent"));
  // The default is true, so a missing key would fail the check instead of passing as false.
  EXPECT_FALSE(run.store->GetBool("Ads", true));
  EXPECT_EQ(run.store->GetString("CurrentPack"), "zintar_eq_jp") << "equipped outside a session, in the same save";
}

TEST_F(PremiumShopControllerTest, TheEquipmentOfferIsGrantedOnceAndAnOwnedPackIsNotOffered) {
  BringUp();
  const auto params = shop->GetParams();
  ASSERT_TRUE(params->EquipmentPack.has_value());
  EXPECT_EQ(params->EquipmentPack->id, "zintar_equipmentoffer1");
  EXPECT_FLOAT_EQ(params->EquipmentPack->price, 2.99f);
  ASSERT_NE(params->EquipmentPack->GetProduct("Coin"), nullptr);
  EXPECT_EQ(params->EquipmentPack->GetProduct("Coin")->Metadata.amount, 100000);
  EXPECT_EQ(params->EquipmentPack->GetProduct("Coin")->ProductSprite, (engine::ui::Sprite{"Coin", {}}));
  EXPECT_EQ(params->EquipmentPack->GetProduct("Hat")->ProductSprite, (engine::ui::Sprite{"hat", {64.0f, 64.0f}}));

  shop->TakeProduct("zintar_equipmentoffer1");
  const Owned once = Holdings();
  // The pack is owned by now, so the whole offer is refused, coins included: the amount stays at
  // 100000 and does not reach 200000.
  shop->TakeProduct("zintar_equipmentoffer1");
  EXPECT_EQ(Holdings(), once) << "the owned pack's offer grants nothing again";
  EXPECT_EQ(bought, std::vector<std::string>{"zintar_eq_jp"});
  EXPECT_FALSE(shop->GetParams()->EquipmentPack.has_value()) << "an owned pack is not offered";

  // BringUp does not clear the fields, so the list may hold starting ones; the checks compare with
  // this snapshot and then look at the last entry alone.
  const std::vector<int> fields = Ids(PlayerData::UnlockedFields());
  // The second value is the kind. Without one, id 7 has no list to go to; the same line with
  // "Field" appends it.
  PremiumShopController::GiveProduct({"7", std::nullopt, 1});
  EXPECT_EQ(Ids(PlayerData::UnlockedFields()), fields) << "a line of a kind the shop cannot grant";
  PremiumShopController::GiveProduct({"7", "Field", 1});
  EXPECT_EQ(Ids(PlayerData::UnlockedFields()).back(), 7);
  // Taking an owned pack directly still appends its items again, as the owned lists allow duplicates.
  shop->TakeProduct("zintar_eq_jp");
  // One entry comes from the first offer and one from the direct take; the refused second offer
  // added none.
  EXPECT_EQ(Ids(PlayerData::UnlockedHats()), (std::vector<int>{1, 1}));
  EXPECT_EQ(PlayerData::CurrencyAmount(), 100000.0f) << "a pack taken on its own adds no coins";
}

// GetParams settles which pack the offer stands for, and taking the offer grants that pack without
// looking the region up again. With a fresh lookup the player would have got hat 2 from the US
// pack instead of hat 1.
TEST_F(PremiumShopControllerTest, TheOfferGrantsThePackItShowedEvenWhenTheRegionChangedSince) {
  BringUp();
  const auto params = shop->GetParams();
  ASSERT_EQ(params->OfferedPack->PackId, "zintar_eq_jp");
  PlayerData::SetPlayerRegion("US");  // the handshake's country arrives while the shop is open
  shop->TakeProduct("zintar_equipmentoffer1");
  EXPECT_EQ(bought, std::vector<std::string>{"zintar_eq_jp"});
  EXPECT_EQ(Ids(PlayerData::UnlockedHats()), std::vector<int>{1});
  EXPECT_EQ(shop->GetParams()->OfferedPack->PackId, "zintar_eq_us") << "the next opening offers the new region's";
}

TEST_F(PremiumShopControllerTest, PacksTakenDuringASessionAreEquippedInOrderWhenItEnds) {
  BringUp();
  engine::tween::TweenManager tweens{run.sim.engine};
  // Panels are needed here because the end of a session shows through the return to MainMenuPanel,
  // which is when the waiting packs are equipped.
  nav_test::Screens screens = nav_test::BuildScreens({.panels = {"MainMenuPanel", "InGamePanel"}});
  run.sim.StepFrames(2);
  // The half second lets a queued change finish before the next step of the test relies on it.
  auto open = [&](const char* panel) {
    using Qelvane::Plugins::QelNavigation::Models::NavigationType;
    using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;
    screens.panels->ChangePanel(panel, NavigationType::Queue, PanelTransitionType::None);
    run.sim.StepSeconds(0.5);
  };
  open("MainMenuPanel");
  run.Hub().StartSession();
  open("InGamePanel");
  // Read rather than assumed, so the check holds whatever pack the player starts with.
  const std::string before = PlayerData::CurrentPack();
  shop->TakeProduct("zintar_eq_row");
  shop->TakeProduct("zintar_eq_us");
  EXPECT_EQ(PlayerData::UnlockedPacks().Items(), (std::vector<std::string>{"zintar_eq_row", "zintar_eq_us"}))
      << "owned at once";
  EXPECT_EQ(PlayerData::CurrentPack(), before) << "not equipped during the match";
  EXPECT_EQ(run.store->GetString("CurrentPack"), before);

  open("MainMenuPanel");
  // The packs are used in the order they were taken, first row with ball 3 and then us with ball
  // 2; the reverse order would leave ball 3 equipped.
  EXPECT_EQ(PlayerData::CurrentPack(), "zintar_eq_us") << "the later pack is equipped last";
  EXPECT_EQ(PlayerData::CurrentBall(), 2);
  EXPECT_EQ(run.store->GetString("CurrentPack"), "zintar_eq_us") << "and saved";
  // A second session in which nothing is taken must leave the equipped pack as it was.
  open("InGamePanel");
  run.Hub().StartSession();
  open("MainMenuPanel");
  EXPECT_EQ(PlayerData::CurrentPack(), "zintar_eq_us") << "each queued use runs once";
}

// A coin product's id and type come from its place in the list: the first entry calls itself "x"
// and "Hat" but still becomes zintar_coinpack1 of type Coin.
TEST_F(PremiumShopControllerTest, CoinProductsFollowTheListOrderWhateverTheSettingCallsThem) {
  // The setting's value is JSON text inside a JSON string, so its quotes are escaped once; the raw
  // literals pass those backslashes on unchanged.
  BringUp(R"({"premiumProducts":"{\"Products\":[{\"price\":1.5,\"amount\":10,\"id\":\"x\",\"type\":\"Hat\"},)"
          R"({\"price\":3,\"amount\":40000},{\"price\":9,\"amount\":90000}]}"})");
  const std::vector<PremiumProduct> products = shop->GetCoinProducts();
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0].Metadata.id, "zintar_coinpack1");
  EXPECT_EQ(products[0].Metadata.type, "Coin");
  // The second entry becomes zintar_coinpack2 and so finds the picture stored under that id; the
  // first has none and does not fall back to the Coin picture.
  EXPECT_EQ(products[1].ProductSprite, (engine::ui::Sprite{"Pile", {}}));
  EXPECT_EQ(products[0].ProductSprite, std::nullopt);
  shop->TakeProduct("zintar_coinpack1");
  EXPECT_EQ(Holdings(), (Owned{10.0f, {}, {}, {}, {}})) << "a coin product grants coins whatever its text's type";
  // The setting lists three products, so this id matches none; the built-in fourth does not fill
  // the gap once the setting has been read.
  shop->TakeProduct("zintar_coinpack4");
  EXPECT_EQ(PlayerData::CurrencyAmount(), 10.0f) << "there is no fourth product";
  EXPECT_TRUE(PlayerData::PurchasedContent());
}

TEST_F(PremiumShopControllerTest, ASettingThatDoesNotReadFallsBackToTheBuiltInProducts) {
  // Only the inner text breaks off, in the middle of a product. The outer JSON is complete, so the
  // settings themselves read and just this one value fails.
  BringUp(R"({"premiumProducts":"{\"Products\":[{\"price\":"})");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "\"premiumProducts\" cannot be read"));
  ASSERT_EQ(shop->GetCoinProducts().size(), 4u);
  EXPECT_EQ(shop->GetCoinProducts()[3].Metadata.amount, 2500000);
}

TEST_F(PremiumShopControllerTest, TheNextCoinProductIsTheFirstLargeEnoughElseTheLargest) {
  BringUp();
  // An exact match counts as enough, as 25000 shows. 30000 skips the first product and lands on
  // 100000, 500001 is one more than the third holds, and 9000000 exceeds even 2500000, so the
  // largest is returned.
  const std::vector<std::pair<int, const char*>> cases{
      {0, "zintar_coinpack1"}, {25000, "zintar_coinpack1"}, {30000, "zintar_coinpack2"},
      {500001, "zintar_coinpack4"}, {9000000, "zintar_coinpack4"}};
  for (const auto& [coins, id] : cases) {
    const std::optional<PremiumProduct> next = shop->GetNextCoinProductForCoinAmount(coins);
    ASSERT_TRUE(next.has_value()) << coins;
    EXPECT_EQ(next->Metadata.id, id) << coins;
  }
}

TEST_F(PremiumShopControllerTest, WithoutCoinProductsThereIsNoNextOne) {
  // An empty list reads without error, so it means no coin products and does not bring back the
  // built-in four.
  BringUp(R"({"premiumProducts":"{\"Products\":[]}"})");
  EXPECT_EQ(shop->GetNextCoinProductForCoinAmount(100), std::nullopt);
}

// Hat and Field pictures are looked up by the id's number in the customization collections, while
// Coin needs no id. A kind without a picture, such as Pack, gives nothing and logs an error.
TEST_F(PremiumShopControllerTest, ProductPicturesComeFromTheItemsAndTheCoinPicture) {
  BringUp();
  EXPECT_EQ(shop->GetProductSprite("Hat", "2"), (engine::ui::Sprite{"hat 2", {64.0f, 64.0f}}));
  EXPECT_EQ(shop->GetProductSprite("Field", "7"), (engine::ui::Sprite{"field 7", {64.0f, 64.0f}}));
  EXPECT_EQ(shop->GetProductSprite("Hat", "two"), (engine::ui::Sprite{"hat 1", {64.0f, 64.0f}}))
      << "an id that does not read is 0, which no hat has: the first stands in";
  EXPECT_EQ(shop->GetProductSprite("Coin", ""), (engine::ui::Sprite{"Coin", {}}));
  EXPECT_EQ(shop->GetProductSprite("Pack", "1"), std::nullopt);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "Product Type Error!"));
}

TEST_F(PremiumShopControllerTest, WrappingAnOwnedPackGivesNoOffer) {
  BringUp();
  // The shop's catalogue map keeps this pack alive, so the reference stays valid after the
  // statement.
  const VipPackData& row = *PremiumShopController::VipItemGroup()->RestOfTheWorld;
  // Marked as owned in the player data without any purchase, so the refusal below can only come
  // from UnlockedPacks.
  PlayerData::UnlockedPacks().Add("zintar_eq_row");
  EXPECT_EQ(PremiumShopController::ValidateAndWrapAsOffer(shop->GetEquipmentProductPack(row), "offer"),
            std::nullopt);
  // The US pack is not owned, so the same wrapping succeeds, although the player's region is JP,
  // and the offer carries the id passed in.
  const auto offer = PremiumShopController::ValidateAndWrapAsOffer(
      shop->GetEquipmentProductPack(*PremiumShopController::VipItemGroup()->GetRegionalItem("US")), "offer");
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->id, "offer");
}

/// A shop without a catalogue, as a scene whose pack file did not read has.
TEST(PremiumShopControllerWithoutPacksTest, TheShopStartsWithoutOfferAndTakesCoinProducts) {
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  auto* shop = engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
  run.BringUp();
  run.sim.StepSeconds(0.5);
  // A missing catalogue is logged but does not stop the start-up, as the coin products do not
  // depend on it.
  EXPECT_TRUE(PremiumShopController::IsInitialized);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "there is no VIP pack catalogue"));
  const auto params = shop->GetParams();
  EXPECT_FALSE(params->EquipmentPack.has_value());
  EXPECT_EQ(params->CoinProducts.size(), 4u);
  // The offer's id is still recognised without a pack, so the error is about the missing pack and
  // not about an unknown product.
  shop->TakeProduct("zintar_equipmentoffer1");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "the equipment offer has no pack to grant"));
  EXPECT_TRUE(PlayerData::UnlockedPacks().Items().empty());
  shop->TakeProduct("zintar_coinpack2");
  // The amount is exactly that of zintar_coinpack2, so the failed offer did not hand out its own
  // 100000 coins either.
  EXPECT_EQ(PlayerData::CurrencyAmount(), 100000.0f);
}

}  // namespace
