/*
 * Checks the card that opens when another player's row in the league table is tapped. TapRow fills
 * the table, clicks the second row and waits, after which the tests read the active overlay.
 * Whether the upgrades are switched on decides which of two card types opens. While the card is
 * open the display character wears the tapped player's hat and jersey, and closing it has to
 * restore the player's own outfit, so the tests compare what the character wears before and after.
 */
#include "leagues/PlayerInfoOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/LeaderboardTemplates.h"
#include "content/ScreenManagers.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeItemElement.h"
#include "economy/UpgradeItemListElement.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/SceneController.h"
#include "engine/core/Template.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "leagues/LeaderboardCellView.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeagueEntryData.h"
#include "leagues/UpgradesPlayerInfoOverlay.h"
#include "tests/support/ContentScene.h"

namespace {

using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::LeagueEntryData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::UniformItemData;
using Game::Scripts::Views::PlayerInfoOverlay;
using Game::Scripts::Views::UpgradesPlayerInfoOverlay;
using Game::Scripts::Views::Elements::LeaderboardCellView;

/// The scene's content with its display character and the screens, and a league table whose second row is another
/// player's: rank 7, level 12, 1234 points, hat 2 and jersey 1, upgrade levels 1 to 5.
class PlayerInfoOverlayTest : public ::testing::Test {
 protected:
  // The screen managers come first because the table is placed under the panel manager's object.
  // Two frames then run before a test uses either.
  PlayerInfoOverlayTest() {
    managers = Game::Zintar::Content::InstallScreenManagers();
    engine::GameObject& screens = managers.Panels->GetGameObject();
    table = &Game::Zintar::Content::PlaceLeaderboardTable(screens, {0.0f, 0.0f}, {900.0f, 600.0f});
    content.run.sim.StepFrames(2);
  }

  /// Taps the other player's row and lets the card open.
  void TapRow(int hatId = 2) {
    // The player's own row goes to index 0 and the rival's to index 1.
    auto own = std::make_shared<LeagueEntryData>();
    own->PlayerName = "You";
    own->PlayerRank = 6;
    auto other = std::make_shared<LeagueEntryData>();
    other->PlayerId = 77;
    other->PlayerName = "Rival";
    other->PlayerRank = 7;
    other->PlayerScore = 1234.0f;
    other->PlayerLevel = 12;
    other->HatId = hatId;
    other->UniformId = 1;
    other->CountryFlag = engine::ui::Sprite{"FlagDE", {60.0f, 40.0f}};
    // The five levels all differ, so a card that mixes up two upgrades shows it.
    other->SpeedLevel = 1;
    other->ShootingLevel = 2;
    other->AgilityLevel = 3;
    other->StrengthLevel = 4;
    other->IncomeLevel = 5;
    Game::Scripts::Views::Elements::LeagueRows rows{own, other};
    // The table is not set up as a league, so no separator rows are inserted and index 1 is still
    // the rival's row when it is clicked.
    table->Initialize(rows, 0, false, -1, -1, false, false);
    table->GetCellAtIndex(1)->OnClick();
    // Half a second of simulated time lets the card finish opening; the tests wait just as long
    // after closing it.
    content.run.sim.StepSeconds(0.5);
  }

  Game::Scripts::Behaviours::Players::PlayerBodyBehaviour& Model() { return *content.scene->PlayerModel.Get(); }
  // Hats are compared by object name, with an empty name when the character wears none.
  std::string HatWorn() { return Model().HatTransform() != nullptr ? Model().HatTransform()->Name() : ""; }
  std::string HatOf(int id) { return content.customization->GetCustomizationItem<HatItemData>(id)->HatPrefab()->Name(); }
  // Jerseys are compared by material pointer, so the character has to share the catalogue item's
  // material and not hold a copy of it.
  const engine::Material* UniformWorn() { return Model().UniformRenderers.front()->SharedMaterial().get(); }
  const engine::Material* UniformOf(int id) {
    return content.customization->GetCustomizationItem<UniformItemData>(id)->UniformMaterial.get();
  }

  // Declared first, so the scene is built before the other members and outlives them.
  testing_support::ContentScene content;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  Game::Zintar::Content::ScreenManagers managers;
  Game::Scripts::Views::Elements::LeaderboardScrollerElement* table = nullptr;
};

TEST_F(PlayerInfoOverlayTest, WithUpgradesOffARowOpensThePlainCardAndClosingItPutsThePlayersOutfitBack) {
  // The plain card is the one expected while the upgrade controller has not been initialized.
  ASSERT_FALSE(UpgradeController::Initialized());
  // The rival's hat and jersey must differ from the player's own, or the outfit checks below would
  // pass without any change of clothes.
  ASSERT_NE(HatOf(2), HatOf(PlayerData::CurrentHat()));
  ASSERT_NE(UniformOf(1), UniformOf(PlayerData::CurrentUniform()));
  TapRow();
  // The cast gives null for an overlay of another type, so it also checks which card has opened.
  auto* card = dynamic_cast<PlayerInfoOverlay*>(managers.Overlays->ActiveOverlayView());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->ContentType, "PlayerInfoOverlay");
  EXPECT_EQ(card->NameText->GetText(), "Rival");
  EXPECT_EQ(card->LevelText->GetText(), "LVL 12");
  EXPECT_EQ(card->RankText->GetText(), "7.");
  EXPECT_EQ(card->RankText->FontSize(), 25);
  // The card writes the score without a thousands separator.
  EXPECT_EQ(card->ScoreText->GetText(), "1234");
  EXPECT_EQ(card->CountryFlag->GetSprite()->name, "FlagDE");
  EXPECT_EQ(HatWorn(), HatOf(2)) << "the display character wears the row's hat";
  EXPECT_EQ(UniformWorn(), UniformOf(1)) << "and its jersey";

  managers.Overlays->Close();
  content.run.sim.StepSeconds(0.5);
  EXPECT_EQ(managers.Overlays->ActiveOverlayView(), nullptr);
  EXPECT_EQ(HatWorn(), HatOf(PlayerData::CurrentHat())) << "the player's own hat is back";
  EXPECT_EQ(UniformWorn(), UniformOf(PlayerData::CurrentUniform())) << "and the player's own jersey";
}

TEST_F(PlayerInfoOverlayTest, AHatIdWithoutAnItemDressesTheCharacterInTheCataloguesFirstHat) {
  // No item has the id 9999, so the first entry of the hat collection is expected in its place.
  TapRow(9999);
  EXPECT_EQ(HatWorn(), HatOf(content.customization->HatCollection->Items.front()->Id));
}

TEST_F(PlayerInfoOverlayTest, WithUpgradesOnARowOpensTheCardWithFourUpgradeRowsThatGoWhenItCloses) {
  // The flag is set before the controller is initialized, and both happen before the tap that
  // picks the card.
  GameConfig::Instance().UpgradesEnabled = true;
  UpgradeController::Initialize();
  ASSERT_TRUE(UpgradeController::Initialized());
  TapRow();
  auto* card = dynamic_cast<UpgradesPlayerInfoOverlay*>(managers.Overlays->ActiveOverlayView());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->ContentType, "PlayerInfoUpgradesOverlay");
  EXPECT_EQ(card->RankText->GetText(), "7.");
  EXPECT_EQ(card->RankText->FontSize(), card->RankAndScoreFontSize) << "the authored size on this card";
  // Holds what one upgrade row shows; the defaulted comparison lets the whole list be checked in a
  // single EXPECT.
  struct Row {
    std::string title, level, picture;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  // Row gives null past the last row, which ends the loop, so a missing or surplus row shows up in
  // the comparison below.
  for (int index = 0; card->UpgradeList->Row(index) != nullptr; ++index) {
    const Game::Scripts::Views::Elements::UpgradeItemElement& row = *card->UpgradeList->Row(index);
    rows.push_back({row.Title->GetText(), row.UpgradeLevelText->GetText(), row.Icon->GetSprite()->name});
  }
  // TapRow gave levels 1 to 4 to speed, shooting, agility and strength, in the order of the rows.
  // Income, at level 5, gets no row.
  EXPECT_EQ(rows, (std::vector<Row>{{"Speed", "1", "UI/Upgrades/SpeedCard"},
                                    {"Shooting power", "2", "UI/Upgrades/ShootingPowerCard"},
                                    {"Agility", "3", "UI/Upgrades/AgilityCard"},
                                    {"Strength", "4", "UI/Upgrades/StrengthCard"}}))
      << "the paid offers of the player's levels, without income";

  managers.Overlays->Close();
  content.run.sim.StepSeconds(0.5);
  // The card is still read after it has closed, so closing must clear its rows but keep the card
  // object itself.
  EXPECT_EQ(card->UpgradeList->Row(0), nullptr) << "the rows go once the card has closed";
  EXPECT_EQ(HatWorn(), HatOf(PlayerData::CurrentHat()));
  // GameConfig is one shared instance, so the flag is switched off again for the tests that expect
  // the plain card.
  GameConfig::Instance().UpgradesEnabled = false;
}

}  // namespace
