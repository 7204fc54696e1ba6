/*
 * Builds a small scene with a leagues controller holding a flag table, spawns the team card and
 * fills it from a hand-made team record. The texts, sprites and colours on the card's parts are
 * then compared with the record. The flag table has to be in place before the card is initialized,
 * because the expected flag sprites come from it.
 */
#include "gameplay/display/TeamInfoContainerElement.h"

#include <memory>

#include "economy/CustomizationItemData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "leagues/CountryFlagsContainer.h"
#include "leagues/LeaderboardController.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Views::Elements::TeamInfoContainerElement;

class TeamInfoContainerElementTest : public DisplayTest {};

TEST_F(TeamInfoContainerElementTest, TheCardShowsTheNameAsWrittenTheJerseyAndTheFlagAndLeavesLevelAndRank) {
  auto flags = std::make_shared<Game::Scripts::Models::CountryFlagsContainer>();
  flags->DefaultFlag = {"FlagDefault", {58.0f, 40.0f}};
  flags->Flags = {{"TR", {"FlagTR", {58.0f, 40.0f}}}};
  GameObject::Create("Leagues")->AddComponent<Game::Scripts::Controllers::LeaderboardController>()->CountryFlags =
      flags;
  TeamInfoContainerElement* card = &Spawn<TeamInfoContainerElement>(*pieces.TeamCard);
  // A marker that disagrees with the record's level of 12, so finding "Lv 7" afterwards proves
  // that Initialize never wrote the level text.
  card->LevelText->SetText("Lv 7");

  auto jersey = std::make_shared<Game::Scripts::Models::UniformItemData>();
  jersey->Icon = engine::ui::Sprite{"JerseyStripes", {128.0f, 128.0f}};
  jersey->MainColor = {0.2f, 0.4f, 0.9f, 1.0f};
  Game::Scripts::Models::TeamData record;
  record.Name = "<size=90>Deniz</size>";
  record.Nationality = "TR";
  record.Level = 12;
  record.UniformData = jersey;
  card->Initialize(record, true);
  EXPECT_EQ(card->TeamNameText->GetText(), "<size=90>Deniz</size>");
  EXPECT_EQ(card->TeamImage->GetSprite(), jersey->Icon);
  EXPECT_EQ(card->BackgroundImage->GetColor(), jersey->MainColor);
  EXPECT_EQ(card->FlagImage->GetSprite()->name, "FlagTR");
  EXPECT_EQ(card->LevelText->GetText(), "Lv 7");
  EXPECT_EQ(card->RankText->GetText(), "");

  // The table has an entry for "TR" alone, so this code finds none and the default flag appears.
  // The second call also shows that a card can be filled again.
  record.Nationality = "NaN";
  card->Initialize(record, false);
  EXPECT_EQ(card->FlagImage->GetSprite()->name, "FlagDefault");
}

}  // namespace
}  // namespace display_test
