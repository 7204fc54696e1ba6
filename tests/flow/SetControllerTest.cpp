/*
 * Checks when the worn or tried-on jersey, hat and ball form a set of one pack, and which bonuses
 * that set brings. The set controller follows the customization values in PlayerData, looks the
 * items up in the catalogues and raises an event when the set's name changes. Its sets depend on
 * the premium shop being initialized before SetController::Initialize is called. Player sets are
 * judged with the ball, bot sets without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "core/models/TeamData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/PremiumShopController.h"
#include "economy/VipItems.h"
#include "engine/core/GameObject.h"
#include "flow/SetController.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Controllers::SetController;
using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::TeamData;
using Game::Scripts::Models::UniformItemData;

// Makes a catalogue item of the given kind that carries only an id and the pack it belongs to.
template <class T>
std::shared_ptr<T> Piece(int id, std::string pack) {
  auto item = std::make_shared<T>();
  item->Id = id;
  item->SetPieceOf = std::move(pack);
  return item;
}

/// Catalogues where item 0 of each kind belongs to no pack, item 1 to pack "Samurai" and item 2 to pack "Viking";
/// hat 3 has a blank pack id.
class SetControllerTest : public ::testing::Test {
 protected:
  SetControllerTest() {
    run.BringUp();
    auto* controller = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
    auto uniforms = std::make_shared<CustomizationItemCollection>();
    uniforms->Items = {Piece<UniformItemData>(0, ""), Piece<UniformItemData>(1, "Samurai"),
                       Piece<UniformItemData>(2, "Viking")};
    auto hats = std::make_shared<CustomizationItemCollection>();
    hats->Items = {Piece<HatItemData>(0, ""), Piece<HatItemData>(1, "Samurai"), Piece<HatItemData>(2, "Viking"),
                   Piece<HatItemData>(3, "  ")};
    auto balls = std::make_shared<CustomizationItemCollection>();
    balls->Items = {Piece<BallItemData>(0, ""), Piece<BallItemData>(1, "Samurai"), Piece<BallItemData>(2, "Viking")};
    controller->UniformCollection = uniforms;
    controller->HatCollection = hats;
    controller->BallCollection = balls;
    catalogues = controller;
  }

  // The three values are set one after another, so once the controller is following them it also
  // sees the mixed outfits in between.
  void Wear(int uniform, int hat, int ball) {
    PlayerData::SetCurrentUniform(uniform);
    PlayerData::SetCurrentHat(hat);
    PlayerData::SetCurrentBall(ball);
  }

  void StartWithTheShop() {
    // The flag has to be set before Initialize; without the shop the controller stays inactive and
    // reports empty sets.
    PremiumShopController::IsInitialized = true;
    SetController::Initialize();
    // The subscription is kept in a member, so it lasts for the whole test. It is declared after
    // the vector it writes to and is therefore released first.
    token = SetController::PlayerSetChanged().Subscribe([this](bool worn) { raised.push_back(worn); });
  }

  std::vector<bool> raised;
  testing_support::PlayerDataRun run;
  CustomizationController* catalogues = nullptr;
  engine::Subscription token;
};

TEST_F(SetControllerTest, WithoutThePremiumShopThereAreNoSetsAndNoEvents) {
  Wear(1, 1, 1);
  SetController::Initialize();
  auto token = SetController::PlayerSetChanged().Subscribe([this](bool worn) { raised.push_back(worn); });
  // With the shop present, these two changes would break the Samurai set and complete it again,
  // raising two events.
  PlayerData::SetCurrentUniform(2);
  PlayerData::SetCurrentUniform(1);
  EXPECT_FALSE(SetController::Active());
  EXPECT_EQ(SetController::GetPlayerSet(), Game::Scripts::Models::CustomizationsSet());
  TeamData bot;
  bot.UniformData = catalogues->GetCustomizationItem<UniformItemData>(1);
  bot.HatData = catalogues->GetCustomizationItem<HatItemData>(1);
  EXPECT_EQ(SetController::GetTeamSet(bot), Game::Scripts::Models::CustomizationsSet());
  EXPECT_TRUE(raised.empty());
}

TEST_F(SetControllerTest, ABallOfAnotherPackBreaksThePlayersSetButNotABotsWithTheSameJerseyAndHat) {
  // Jersey and hat are Samurai and the ball is Viking. The player's set has no name because all
  // three pieces must agree, while the bot below is given the same ball and still counts as
  // Samurai.
  Wear(1, 1, 2);
  StartWithTheShop();
  EXPECT_EQ(SetController::GetPlayerSet().SetName, "");
  EXPECT_EQ(SetController::GetPlayerSet().Uniform, catalogues->GetCustomizationItem<UniformItemData>(1))
      << "the items are part of the result either way";
  TeamData bot;
  bot.UniformData = catalogues->GetCustomizationItem<UniformItemData>(1);
  bot.HatData = catalogues->GetCustomizationItem<HatItemData>(1);
  bot.BallData = catalogues->GetCustomizationItem<BallItemData>(2);
  const auto botSet = SetController::GetTeamSet(bot);
  EXPECT_EQ(botSet.SetName, "Samurai");
  EXPECT_EQ(botSet.Ball, nullptr) << "a bot's set holds no ball";
  // No shop catalogue exists in this test, so even a recognised set has the default bonuses.
  EXPECT_EQ(botSet.SetBonuses, Game::Scripts::Models::SetBonuses());
}

TEST_F(SetControllerTest, TryingPiecesOnRaisesTheEventOnlyWhenTheSetNameChanges) {
  // Only the hat belongs to Samurai at the start. A tried-on id takes the place of the worn one
  // until it is set back to InvalidCustomizationId.
  Wear(0, 1, 0);
  StartWithTheShop();
  PlayerData::SetTryUniformId(1);                               // still no ball of the pack
  PlayerData::SetTryBallId(1);                                  // Samurai is complete
  PlayerData::SetTryHatId(2);                                   // broken
  PlayerData::SetTryHatId(1);                                   // complete again
  PlayerData::SetTryUniformId(2);                               // broken
  PlayerData::SetTryBallId(2);                                  // still broken: the hat is Samurai
  PlayerData::SetTryHatId(2);                                   // Viking is complete
  PlayerData::SetTryHatId(PlayerData::InvalidCustomizationId);  // back to the worn Samurai hat
  // Eight changes give six events. The first change and the sixth leave the name empty as it was,
  // so they raise nothing; the others alternate between a completed set and a broken one.
  EXPECT_EQ(raised, (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(SetController::GetPlayerSet().Hat, catalogues->GetCustomizationItem<HatItemData>(1));

  SetController::Dispose();
  // Jersey and ball are still the tried-on Viking ones, so this hat would complete the set and
  // raise a seventh event if the controller were still listening.
  PlayerData::SetTryHatId(2);
  EXPECT_EQ(raised.size(), 6u) << "disposed: the stats are no longer followed";
}

TEST_F(SetControllerTest, PackIdsMatchExactlyAndABlankOneNeverMatches) {
  struct Case {
    std::string uniform, hat;
    const char* ball;  // null: no ball given
    bool equipped;
  };
  // A missing ball is left out of the comparison, but a ball that is given must match. Letter case
  // counts, and equal ids that are empty or only spaces do not make a set.
  const std::vector<Case> cases = {
      {"Samurai", "Samurai", nullptr, true},
      {"Samurai", "Samurai", "Samurai", true},
      {"Samurai", "Samurai", "Viking", false},
      {"Samurai", "samurai", nullptr, false},
      {"", "", "", false},
      {" ", " ", " ", false},
      {"Samurai", "Viking", "Samurai", false},
  };
  for (const Case& c : cases) {
    auto uniform = Piece<UniformItemData>(0, c.uniform);
    auto hat = Piece<HatItemData>(0, c.hat);
    // A null pointer stands for "no ball", which differs from a ball with an empty pack id.
    auto ball = c.ball != nullptr ? Piece<BallItemData>(0, c.ball) : nullptr;
    EXPECT_EQ(SetController::HasSetEquipped(uniform.get(), hat.get(), ball.get()), c.equipped)
        << "'" << c.uniform << "' '" << c.hat << "' " << (c.ball != nullptr ? c.ball : "(no ball)");
  }
  // Without a jersey there is nothing to match the hat against, so the answer is false.
  EXPECT_FALSE(SetController::HasSetEquipped(nullptr, Piece<HatItemData>(0, "Samurai").get(), nullptr));
}

}  // namespace

namespace {

TEST_F(SetControllerTest, AFullSetTakesTheBonusesOfThePackOfferedInTheRegionAndAnUnofferedPackGivesNone) {
  auto pack = [](std::string id, float income) {
    auto data = std::make_shared<Game::Scripts::Models::VipPackData>();
    data->PackId = std::move(id);
    data->SetBonuses.IncomeBonus = income;
    return data;
  };
  auto catalogue = std::make_shared<Game::Scripts::Models::VipItems>();
  // The two packs have different incomes, so the expected 0.1 shows that the JP entry was used and
  // not the one for the rest of the world.
  catalogue->RegionalDictionary = {{"JP", pack("Samurai", 0.1f)}};
  catalogue->RestOfTheWorld = pack("Other", 0.3f);
  auto* shop = engine::GameObject::Create("PremiumShop")->AddComponent<PremiumShopController>();
  // The catalogue has to be in place under this key before the set is evaluated, since the bonuses
  // are found through it.
  shop->VipItemCatalogues[PremiumShopController::kVipItemGroupKey] = catalogue;
  Wear(1, 1, 1);
  StartWithTheShop();
  EXPECT_EQ(SetController::GetPlayerSet().SetBonuses.IncomeBonus, 0.1f);
  // The set is complete and keeps its name, but the offered pack has the id Samurai, so no bonuses
  // are found for it.
  Wear(2, 2, 2);
  EXPECT_EQ(SetController::GetPlayerSet().SetName, "Viking");
  EXPECT_EQ(SetController::GetPlayerSet().SetBonuses, Game::Scripts::Models::SetBonuses()) << "no Viking pack";
  Wear(1, 1, 2);
  EXPECT_EQ(SetController::GetPlayerSet().SetBonuses, Game::Scripts::Models::SetBonuses()) << "no full set";
  // The catalogue goes first and the outfit is completed again afterwards. The name comes from the
  // items alone and survives; the bonuses need the catalogue and fall back to their defaults.
  shop->VipItemCatalogues.clear();
  Wear(1, 1, 1);
  EXPECT_EQ(SetController::GetPlayerSet().SetBonuses, Game::Scripts::Models::SetBonuses()) << "no catalogue";
  EXPECT_EQ(SetController::GetPlayerSet().SetName, "Samurai");
}

}  // namespace
