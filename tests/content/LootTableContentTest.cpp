/*
 * Checks the loot table read from content against the catalogue its items come from. The first
 * test walks the table the library loaded, by level and then by tier; the second loads the same
 * kind of table with an empty catalogue to see what remains. Both rely on coins being the one kind
 * of loot that needs no catalogue item.
 */
#include "content/LootTableContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/CatalogueContent.h"
#include "content/ContentLibrary.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/LootData.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Models::CustomizationTypes;
using Game::Scripts::Models::LootableCoin;
using Game::Zintar::Content::ContentLibrary;

class LootTableContentTest : public ::testing::Test {
 protected:
  // Declared before the library, so errors logged while the library is first loaded are recorded
  // too.
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  const ContentLibrary& library = ContentLibrary::Instance();
};

TEST_F(LootTableContentTest, EveryLevelDrawsFromARangeWhoseTiersHoldLootOfTheirOwnTier) {
  const auto& table = library.LootTable();
  ASSERT_NE(table, nullptr);
  // Neighbouring levels such as 5 and 6 or 20 and 21 must both find a range, and the last value
  // shows that very high levels do not run out of ranges.
  for (int level : {1, 2, 5, 6, 20, 21, 500, 1000000}) {
    const auto tiers = table->GetTiers(level);
    ASSERT_FALSE(tiers.empty()) << "level " << level;
    EXPECT_FLOAT_EQ(tiers.back().Probablity, 1.0f) << "level " << level;
    // at() throws for a tier that the dictionary lacks, so a range naming an unknown tier fails
    // here as well.
    for (const auto& entry : tiers) EXPECT_FALSE(table->_lootablesDictionary.at(entry.Tier).Lootables.empty());
  }
  std::set<CustomizationTypes> kinds;
  bool coins = false;
  for (const auto& [tier, entry] : table->_lootablesDictionary) {
    for (const auto& lootable : entry.Lootables) {
      EXPECT_EQ(lootable->Tier(), tier) << lootable->LootMessage();
      // Coins have no customization item, so they are noted and skipped before the item is looked
      // at.
      if (dynamic_cast<const LootableCoin*>(lootable.get()) != nullptr) {
        coins = true;
        continue;
      }
      ASSERT_NE(lootable->CustomizationItem(), nullptr);
      EXPECT_FALSE(lootable->CustomizationItem()->IsPremiumItem) << "VIP pieces come only with their pack";
      kinds.insert(lootable->CustomizationItem()->ItemType);
    }
  }
  EXPECT_TRUE(coins);
  // Comparing whole sets works both ways: each of the four kinds must be obtainable, and no other
  // kind may appear.
  EXPECT_EQ(kinds, (std::set{CustomizationTypes::Hat, CustomizationTypes::Jersey, CustomizationTypes::Ball,
                             CustomizationTypes::Stadium}));
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "lootable"));
}

TEST_F(LootTableContentTest, AnItemTheCatalogueLacksIsLoggedAndLeftOutAndTheCoinsStay) {
  Game::Zintar::Content::Catalogue empty;
  // Each kind gets a collection without items, so that every lookup in it comes back empty-handed.
  for (auto* kind : {&empty.Hats, &empty.Uniforms, &empty.Balls})
    *kind = std::make_shared<Game::Scripts::Controllers::CustomizationItemCollection>();
  const auto table = Game::Zintar::Content::LoadLootData("catalogue/LootTable.json", empty);
  ASSERT_NE(table, nullptr);
  for (const auto& [tier, entry] : table->_lootablesDictionary)
    for (const auto& lootable : entry.Lootables)
      EXPECT_NE(dynamic_cast<const LootableCoin*>(lootable.get()), nullptr) << "tier " << tier;
  EXPECT_FALSE(table->GetViableLootableFromTier(2).empty()) << "the walk still finds coins";
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "which the catalogue lacks; it is left out"));
}

}  // namespace
