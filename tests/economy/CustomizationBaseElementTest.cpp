/*
 * Exercises the customization tile's base class through a subclass that only records which
 * containers it is told to show. Clicks and purchases are announced through events shared by the
 * whole class, with the tile as argument. Equipping does more: it changes the worn item in
 * PlayerData, marks the tile unlocked, switches the containers and then shows up as one event. The
 * fixture brings player data up before it creates the tile, and subscribes to all four events.
 */
#include "economy/CustomizationBaseElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Models::CustomizationTypes;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::RequirementType;
using Game::Scripts::Views::Elements::CustomizationBaseElement;

/// A tile that notes which containers it was told to show ("+name") or hide ("-name").
class TraceTile final : public CustomizationBaseElement {
 public:
  std::vector<std::string> shown;
  void ToggleSelectedContainer(bool open) override { Note("selected", open); }
  void ToggleEquippedIconObject(bool open) override { Note("equipped", open); }
  void ToggleEquipContainer(bool open) override { Note("equip", open); }
  void ToggleLockContainer(bool open) override { Note("lock", open); }
  void ToggleBuyContainer(bool open) override { Note("buy", open); }

 private:
  // Calls are kept in order, so a test can compare the full sequence and catch a missing, extra or
  // swapped toggle.
  void Note(const char* name, bool open) {
    std::string entry = open ? "+" : "-";
    entry += name;
    shown.push_back(entry);
  }
};

class CustomizationBaseElementTest : public ::testing::Test {
 protected:
  CustomizationBaseElementTest() {
    run.BringUp();
    tile = engine::GameObject::Create("Tile")->AddComponent<TraceTile>();
    // The events are static and carry their sender, so a handler hears every tile and must compare
    // the pointer to know its own.
    tokens.push_back(CustomizationBaseElement::Clicked().Subscribe([this](auto* t) { Heard("Clicked", t); }));
    tokens.push_back(CustomizationBaseElement::Equipped().Subscribe([this](auto* t) { Heard("Equipped", t); }));
    tokens.push_back(CustomizationBaseElement::Bought().Subscribe([this](auto* t) { Heard("Bought", t); }));
    tokens.push_back(CustomizationBaseElement::CanontBuy().Subscribe([this](auto* t) { Heard("CanontBuy", t); }));
  }
  // A wrong sender changes the recorded text, so the plain names expected by the tests also prove
  // that the right tile was passed.
  void Heard(const char* event, CustomizationBaseElement* from) {
    heard.push_back(std::string(event) + (from == tile ? "" : " from another tile"));
  }

  std::vector<std::string> heard;
  testing_support::PlayerDataRun run;
  TraceTile* tile = nullptr;
  // Declared last and so destroyed first, while the list and the tile pointer used by the handlers
  // still exist.
  std::vector<engine::Subscription> tokens;
};

TEST_F(CustomizationBaseElementTest, EachActionIsAnnouncedWithItsTile) {
  tile->OnClicked();
  tile->OnBuyClicked();
  tile->CannotBuyItem();
  EXPECT_EQ(heard, (std::vector<std::string>{"Clicked", "Bought", "CanontBuy"}));
}

TEST_F(CustomizationBaseElementTest, EquippingWearsTheItemOfItsKindOwnsItAndShowsItEquipped) {
  // The ids worn after the equip. The rows build on each other: 41 stays on as the hat while the
  // jersey and the ball change.
  struct Case {
    CustomizationTypes type;
    int hat, uniform, ball;
  };
  // Read before the loop, since the first rows expect the jersey and ball to be still the ones
  // worn at the start.
  const int uniform = PlayerData::CurrentUniform(), ball = PlayerData::CurrentBall();
  for (const Case& c :
       {Case{CustomizationTypes::Hat, 41, uniform, ball}, Case{CustomizationTypes::Jersey, 41, 42, ball},
        Case{CustomizationTypes::Ball, 41, 42, 43}, Case{CustomizationTypes::Stadium, 41, 42, 43}}) {
    heard.clear();
    tile->shown.clear();
    // Locked again for each row, so that the later check proves this equip unlocked the tile.
    tile->Unlocked = false;
    tile->CustomizationType = c.type;
    // Gives each kind its own id: 41 for the hat, 42 for the jersey and 43 for the ball. The
    // stadium's id must appear in none of the three slots.
    tile->Id = 40 + static_cast<int>(c.type) + 1;
    tile->OnEquipClicked();
    EXPECT_EQ((std::vector<int>{PlayerData::CurrentHat(), PlayerData::CurrentUniform(), PlayerData::CurrentBall()}),
              (std::vector<int>{c.hat, c.uniform, c.ball}))
        << static_cast<int>(c.type);
    EXPECT_TRUE(tile->Unlocked);
    EXPECT_EQ(tile->shown, (std::vector<std::string>{"+selected", "+equipped", "-equip", "-lock", "-buy"}));
    EXPECT_EQ(heard, std::vector<std::string>{"Equipped"});
  }
}

TEST_F(CustomizationBaseElementTest, OnlyALevelRequirementIsMetByTheLevel) {
  tile->Level = 5;
  tile->RequirementType = RequirementType::Level;
  EXPECT_FALSE(tile->LevelRequirementsMet(4));
  // The required level itself is enough: with Level 5, 4 fails and 5 passes.
  EXPECT_TRUE(tile->LevelRequirementsMet(5));
  tile->RequirementType = RequirementType::Coin;
  // The tile still has Level 5, but with a coin requirement even level 50 does not count.
  EXPECT_FALSE(tile->LevelRequirementsMet(50));
}

}  // namespace
