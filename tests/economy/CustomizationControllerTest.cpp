/*
 * Checks how a CustomizationController hands out catalogue items: by id, by random draw, by tier
 * price and by kind. The fixture gives a new controller a hat and a ball catalogue and leaves the
 * jersey one unset, so the tests also see what a missing catalogue yields. Random draws depend on
 * the static flag PremiumShopController::IsInitialized, which one test raises halfway to let
 * premium balls in. The look-up by kind differs from the others in that it stays empty until
 * Initialize has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/config/GameConfig.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::UniformItemData;

template <class T>
std::shared_ptr<const T> Item(int id, bool premium = false) {
  auto item = std::make_shared<T>();
  item->Id = id;
  item->IsPremiumItem = premium;
  item->Name = "item " + std::to_string(id);
  return item;
}

class CustomizationControllerTest : public ::testing::Test {
 protected:
  // Hat 2 appears twice, at positions 1 and 2, to expose which duplicate a look-up returns. Balls
  // 1 and 3 are premium, so an ordinary draw has just 0 and 2 to choose from.
  CustomizationControllerTest() {
    controller = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
    auto hats = std::make_shared<CustomizationItemCollection>();
    hats->Category = "Hats";
    hats->Items = {Item<HatItemData>(1), Item<HatItemData>(2), Item<HatItemData>(2), Item<HatItemData>(3)};
    controller->HatCollection = hats;
    auto balls = std::make_shared<CustomizationItemCollection>();
    balls->Category = "Balls";
    balls->Items = {Item<BallItemData>(0), Item<BallItemData>(1, true), Item<BallItemData>(2),
                    Item<BallItemData>(3, true)};
    controller->BallCollection = balls;
  }

  /// The ids drawn by many random ball draws.
  std::set<int> DrawnBallIds(std::function<bool(const BallItemData&)> predicate = {}) const {
    std::set<int> ids;
    // If four balls are equally likely, 200 draws miss a given one with a chance of 0.75 to the
    // power 200, about 1 in 10^25, so comparing whole sets is stable. A null draw adds no id.
    for (int i = 0; i < 200; ++i)
      if (auto ball = controller->GetRandomCustomizationItem<BallItemData>(predicate)) ids.insert(ball->Id);
    return ids;
  }

  // Declared ahead of the simulated engine, so it is constructed before it and destroyed after it.
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  CustomizationController* controller = nullptr;
};

TEST_F(CustomizationControllerTest, AnIdLookUpTakesTheFirstMatchAndFallsBackToTheFirstItem) {
  const auto& hats = controller->HatCollection->Items;
  EXPECT_EQ(controller->GetCustomizationItem<HatItemData>(2), hats[1]) << "duplicate ids resolve to the earlier item";
  EXPECT_EQ(controller->GetCustomizationItem<HatItemData>(3), hats[3]);
  EXPECT_EQ(controller->GetCustomizationItem<HatItemData>(42), hats[0]) << "an id of no hat gives the first hat";
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "has the id 42; its first item stands in"));
  EXPECT_EQ(controller->GetCustomizationItem<UniformItemData>(0), nullptr) << "no jersey catalogue";
  EXPECT_EQ(controller->GetCollection<UniformItemData>(), nullptr);
  // The collection comes back as a plain pointer to the very catalogue the controller holds, not
  // to a copy.
  EXPECT_EQ(controller->GetCollection<HatItemData>(), controller->HatCollection.get());
}

TEST_F(CustomizationControllerTest, RandomBallsArePremiumOnlyOnceThePremiumShopIsUp) {
  EXPECT_EQ(DrawnBallIds(), (std::set<int>{0, 2}));
  // The flag counts at the time of the draw: the same controller offers two balls before this line
  // and four after it.
  PremiumShopController::IsInitialized = true;
  EXPECT_EQ(DrawnBallIds(), (std::set<int>{0, 1, 2, 3}));
  EXPECT_NE(controller->GetRandomCustomizationItem(), nullptr) << "the ball draw without a test";
}

TEST_F(CustomizationControllerTest, APredicateNarrowsTheDrawAndOneThatRefusesEverythingGivesNone) {
  // Two filters combine here: the premium rule leaves 0 and 2, then the predicate strikes 0.
  EXPECT_EQ(DrawnBallIds([](const BallItemData& ball) { return ball.Id != 0; }), (std::set<int>{2}));
  EXPECT_EQ(controller->GetRandomCustomizationItem<BallItemData>([](const BallItemData&) { return false; }), nullptr);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "no item of the Balls catalogue passes"));
  EXPECT_EQ(controller->GetRandomCustomizationItem<UniformItemData>(), nullptr) << "no jersey catalogue";
}

}  // namespace

namespace {

// Tier5 and Tier7 share the price 75000, which shows the upper clamp: a tier past the end of the
// list takes the last entry. Tier0 shows the lower one.
TEST_F(CustomizationControllerTest, TierPricesAreClampedToTheListFromTheSecondEntryOn) {
  using Game::Scripts::Models::ItemTier;
  EXPECT_EQ(controller->GetItemTierPrice(ItemTier::Tier0), 1000) << "the first entry is never a price";
  EXPECT_EQ(controller->GetItemTierPrice(ItemTier::Tier2), 3000);
  EXPECT_EQ(controller->GetItemTierPrice(ItemTier::Tier5), 75000);
  EXPECT_EQ(controller->GetItemTierPrice(ItemTier::Tier7), 75000);
}

}  // namespace

namespace {

TEST_F(CustomizationControllerTest, TheKindMapIsFilledAtStartUpAndPackHasNoCatalogue) {
  using Game::Scripts::Models::CustomizationTypes;
  EXPECT_TRUE(controller->ItemsOfType(CustomizationTypes::Hat).empty()) << "nothing by kind before start-up";
  // As the hub does: the lootbox switch is fixed for the run first (on here, with no save to unlock into).
  Game::Scripts::Models::GameConfig::Instance().CacheLootboxEnabledState();
  // Assigning the catalogues in the fixture was not enough; this call is what sorts them by kind.
  controller->Initialize();
  EXPECT_EQ(controller->ItemsOfType(CustomizationTypes::Hat), controller->HatCollection->Items);
  EXPECT_EQ(controller->ItemsOfType(CustomizationTypes::Ball), controller->BallCollection->Items);
  EXPECT_TRUE(controller->ItemsOfType(CustomizationTypes::Jersey).empty()) << "no jersey catalogue";
  EXPECT_TRUE(controller->ItemsOfType(CustomizationTypes::Pack).empty());
}

}  // namespace
