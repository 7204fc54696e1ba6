#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CustomizationItemData.h"
#include "economy/Extensions.h"
#include "economy/VipItems.h"

namespace {

using Game::Scripts::Models::Extensions;
using Game::Scripts::Models::SetBonuses;
using Game::Scripts::Models::VipItems;
using Game::Scripts::Models::VipPackData;

std::shared_ptr<const VipPackData> Pack(std::string id) {
  auto pack = std::make_shared<VipPackData>();
  pack->PackId = std::move(id);
  return pack;
}

/// Packs A and B offered everywhere (under the keys "a" and "b"), regional packs of "BR", "US" and "JP" in that
/// order, and the rest-of-the-world pack W.
class VipItemsTest : public ::testing::Test {
 protected:
  VipItemsTest() {
    catalogue.NoneRegionalDictionary = {{"a", Pack("A")}, {"b", Pack("B")}};
    catalogue.RegionalDictionary = {{"BR", Pack("zintar_eq_br")}, {"US", Pack("zintar_eq_us")},
                                    {"JP", Pack("zintar_eq_jp")}};
    catalogue.RestOfTheWorld = Pack("W");
  }

  std::vector<std::string> Ids(const std::string& region) const {
    std::vector<std::string> ids;
    for (const auto& pack : catalogue.GetVipItems(region)) ids.push_back(pack->PackId);
    return ids;
  }

  VipItems catalogue;
};

TEST_F(VipItemsTest, EveryPackIsOfferedWithThePlayersRegionFirstAmongTheRegionalOnes) {
  const std::vector<std::string> keyOrder = {"A", "B", "zintar_eq_br", "zintar_eq_us", "zintar_eq_jp", "W"};
  const struct {
    const char* region;
    std::vector<std::string> ids;
  } cases[] = {{"US", {"A", "B", "zintar_eq_us", "zintar_eq_br", "zintar_eq_jp", "W"}},
               {"", keyOrder},
               {"  ", keyOrder},
               {"NaN", keyOrder}};
  for (const auto& c : cases) EXPECT_EQ(Ids(c.region), c.ids) << "region '" << c.region << "'";
}

TEST_F(VipItemsTest, ARegionWithoutAPackGetsTheRestOfTheWorldPack) {
  EXPECT_EQ(catalogue.GetRegionalItem("JP")->PackId, "zintar_eq_jp");
  for (const char* region : {"", " ", "NaN", "jp"})
    EXPECT_EQ(catalogue.GetRegionalItem(region), catalogue.RestOfTheWorld) << "region '" << region << "'";
}

TEST_F(VipItemsTest, APackIsFoundByIdRegionallyByKeyAmongThePacksOfferedEverywhereAndLastTheRestOfTheWorld) {
  EXPECT_EQ(catalogue.GetVipItemById("zintar_eq_us")->PackId, "zintar_eq_us");
  EXPECT_EQ(catalogue.GetVipItemById("a")->PackId, "A") << "packs offered everywhere are found by their key";
  EXPECT_EQ(catalogue.GetVipItemById("A"), nullptr) << "and not by their id";
  EXPECT_EQ(catalogue.GetVipItemById("W"), catalogue.RestOfTheWorld);
  EXPECT_EQ(catalogue.GetVipItemById("US"), nullptr) << "regional packs are found by id, not by region";
}

TEST(ExtensionsTest, TheHeadlineBonusIsTheFirstAboveZero) {
  const struct {
    SetBonuses bonuses;
    std::string name;
    float value;
  } cases[] = {{{0.0f, 0.0f, 0.1f, 0.2f, 0.0f}, "ShootBonus", 0.1f},
               {{0.05f, 0.3f, 0.0f, 0.0f, 0.0f}, "AgilityBonus", 0.05f},
               {{0.0f, 0.0f, 0.0f, 0.0f, 0.15f}, "IncomeBonus", 0.15f},
               {{-0.1f, 0.0f, 0.0f, 0.2f, 0.0f}, "SpeedBonus", 0.2f},
               {{}, "Error", 0.0f}};
  for (const auto& c : cases) EXPECT_EQ(Extensions::GetBonus(c.bonuses), std::pair(c.name, c.value)) << c.name;
}

TEST(ExtensionsTest, KindsAndLanguagesHaveTheirShopNames) {
  Game::Scripts::Models::HatItemData hat;
  Game::Scripts::Models::UniformItemData jersey;
  Game::Scripts::Models::BallItemData ball;
  Game::Scripts::Models::GameFieldItemData stadium;
  EXPECT_EQ(Extensions::GetCustomizationType(hat), "Hat");
  EXPECT_EQ(Extensions::GetCustomizationType(jersey), "Uniform");
  EXPECT_EQ(Extensions::GetCustomizationType(ball), "Ball");
  EXPECT_EQ(Extensions::GetCustomizationType(stadium), std::nullopt);
  for (const char* code : {"ar", "he"}) EXPECT_TRUE(Extensions::IsRTLLanguage(code)) << code;
  for (const char* code : {"en", "AR", "ara", ""}) EXPECT_FALSE(Extensions::IsRTLLanguage(code)) << code;
}

}  // namespace
