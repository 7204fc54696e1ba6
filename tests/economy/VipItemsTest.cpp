/*
 * Checks the catalogue of VIP packs and the helpers that turn items and packs into shop data,
 * using plain values with no engine or saved player. The catalogue tests share one small set of
 * packs and look at the order of the offers and at the different ways of finding a pack. The
 * helper tests use tables of inputs and results, and the last one converts a single pack twice,
 * into an offer and into a grant, to show where the two differ.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CustomizationItemData.h"
#include "economy/Extensions.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"

namespace {

using Game::Scripts::Models::Extensions;
using Game::Scripts::Models::SetBonuses;
using Game::Scripts::Models::VipItems;
using Game::Scripts::Models::VipPackData;

// The packs are shared pointers, so comparing two of them later checks for the very same pack and
// not for equal contents.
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
    // Keys and ids differ in case on purpose: "a" can succeed just as a key and "A" just as an id.
    catalogue.NoneRegionalDictionary = {{"a", Pack("A")}, {"b", Pack("B")}};
    // BR, US, JP is not alphabetical, so the expected lists also show that the catalogue keeps the
    // order in which regions were entered.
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
  // For US its pack moves ahead of BR while the others keep their relative order. A blank region
  // or one without a pack leaves the entered order as it is. The packs offered everywhere stay in
  // front and W stays last in every case.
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
  // The lower-case "jp" finds no pack although "JP" does: regions are matched exactly.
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
  // Position decides, not size: 0.1 wins over the later and larger 0.2. A negative bonus is
  // skipped like a zero, so the fourth case gets as far as speed. With nothing above zero the
  // result is the name "Error" with the value 0.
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
  // A stadium is a valid item without a type name, so callers must be ready for an empty result.
  EXPECT_EQ(Extensions::GetCustomizationType(stadium), std::nullopt);
  for (const char* code : {"ar", "he"}) EXPECT_TRUE(Extensions::IsRTLLanguage(code)) << code;
  // The match is exact: neither upper case nor a longer code that begins with "ar" counts.
  for (const char* code : {"en", "AR", "ara", ""}) EXPECT_FALSE(Extensions::IsRTLLanguage(code)) << code;
}

TEST(ExtensionsTest, APackBecomesTheOfferWithItsCoinsAndTheGrantWithoutThem) {
  using Game::Scripts::Models::PremiumProductMetadata;
  // The first argument is passed just for its type, which decides what kind of item is made.
  auto item = [](auto kind, int id, const char* icon) {
    auto made = std::make_shared<decltype(kind)>();
    made->Id = id;
    made->Icon = engine::ui::Sprite{icon, {}};
    return made;
  };
  VipPackData pack;
  pack.PackId = "zintar_eq_br";
  // The stadium sits in the middle to show that an item without a type name is kept, in its place,
  // when the pack is converted.
  pack.Customizations = {item(Game::Scripts::Models::HatItemData{}, 4, "hat"),
                         item(Game::Scripts::Models::GameFieldItemData{}, 9, "stadium"),
                         item(Game::Scripts::Models::BallItemData{}, 5, "ball")};
  std::vector<std::string> asked;
  // Records every request, so the test can tell which products had a picture looked up.
  auto getter = [&asked](const std::string& type, const std::string& id) -> std::optional<engine::ui::Sprite> {
    asked.push_back(type + "/" + id);
    return engine::ui::Sprite{"coin picture", {}};
  };
  // Brings both results to the same text form. An offer's products hold their metadata in a member
  // while a grant's products are the metadata, so the caller says how to reach it. A missing type
  // is written as "none".
  auto lines = [](const auto& products, auto metadataOf) {
    std::vector<std::string> text;
    for (const auto& product : products) {
      const PremiumProductMetadata& line = metadataOf(product);
      text.push_back(line.id + " " + line.type.value_or("none") + " " + std::to_string(line.amount));
    }
    return text;
  };

  // The items come first with an amount of 1 each, and the coins follow as an extra last product.
  // The items bring their own icons, so the getter is asked once, for the coins.
  const auto offer = Extensions::ToProductPack(pack, getter);
  EXPECT_EQ(lines(offer.Products, [](const auto& product) -> const auto& { return product.Metadata; }),
            (std::vector<std::string>{"4 Hat 1", "9 none 1", "5 Ball 1", " Coin 100000"}));
  EXPECT_EQ(offer.Products[1].ProductSprite, (engine::ui::Sprite{"stadium", {}})) << "items keep their icons";
  EXPECT_EQ(offer.Products[3].ProductSprite, (engine::ui::Sprite{"coin picture", {}}));
  EXPECT_EQ(asked, std::vector<std::string>{"Coin/"});
  EXPECT_EQ(offer.id, "zintar_eq_br");
  EXPECT_FLOAT_EQ(offer.price, 2.99f);
  EXPECT_EQ(offer.thumbnailImage, std::nullopt);
  // An empty getter is allowed and leaves the coin product without a picture.
  EXPECT_EQ(Extensions::ToProductPack(pack, {}).Products.back().ProductSprite, std::nullopt) << "no getter";

  // Emptied so that the later check sees just the requests made by the grant.
  asked.clear();
  const auto grant = Extensions::ToProductPackMetadata(pack, getter);
  // The grant keeps the coin line but with an amount of 0, so both results have four products in
  // the same order.
  EXPECT_EQ(lines(grant.products, [](const auto& line) -> const auto& { return line; }),
            (std::vector<std::string>{"4 Hat 1", "9 none 1", "5 Ball 1", " Coin 0"}));
  EXPECT_TRUE(asked.empty()) << "the grant needs no pictures";
  EXPECT_EQ(grant.id, "zintar_eq_br");
}

}  // namespace
