/*
 * Runs the customization controller against the real content scene and checks three things
 * together: the ids in PlayerData, the models on show and the values in the store. Trying an item
 * changes the models and the tried ids only, and closing the customization screen undoes it.
 * Equipping changes the current ids and takes off a worn pack unless the pack itself is being
 * applied. The helpers compare models by the name of their template, so each test can state its
 * expectation as an item id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/CustomizationPackDisplayerElement.h"
#include "economy/VipPackData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "flow/SceneController.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "tests/support/ContentScene.h"

namespace {

using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::CustomizationItemData;
using Game::Scripts::Models::GameFieldItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::UniformItemData;
using Game::Scripts::Models::VipPackData;

// Marks a slot in which nothing is being tried.
constexpr int kNone = PlayerData::InvalidCustomizationId;

/// The content's scene with a match built for the human in jersey 0, hat 1 and ball 0 (what a new player wears),
/// and the customization controller brought up as the hub does.
class CustomizationControllerContentTest : public ::testing::Test {
 protected:
  CustomizationControllerContentTest() {
    // The match is prepared before the controller is initialized, so the player, body and ball
    // that the tests inspect already exist.
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 2, 1),
                                   content.Team("Bot2", 2, 0, 0));
    controller().Initialize();
  }

  Game::Scripts::Controllers::CustomizationController& controller() const { return *content.customization; }
  // The name helpers below dereference the result unchecked, so tests must use ids that the
  // content contains.
  std::shared_ptr<const HatItemData> Hat(int id) const { return controller().GetCustomizationItem<HatItemData>(id); }
  std::shared_ptr<const UniformItemData> Jersey(int id) const {
    return controller().GetCustomizationItem<UniformItemData>(id);
  }
  std::shared_ptr<const BallItemData> Ball(int id) const {
    return controller().GetCustomizationItem<BallItemData>(id);
  }

  /// The names of the templates the menu shooter shows: body, hat and kick-off ball.
  std::string WornHat() const {
    // Returns "none" for a bare head, so a missing hat fails a comparison with a readable message
    // instead of a crash.
    const engine::GameObject* hat = content.scene->Player()->Body()->HatTransform();
    return hat != nullptr ? hat->Name() : "none";
  }
  std::string WornBody() const { return content.scene->Player()->Body()->GetGameObject().Name(); }
  std::string KickOffBall() const {
    const auto* ball = content.scene->GameField()->PreparationStage()->Ball();
    return ball != nullptr ? ball->GetGameObject().Name() : "none";
  }
  std::string HatName(int id) const { return Hat(id)->HatPrefab()->Name(); }
  // The body model belongs to the jersey, so trying a jersey can replace the whole body and the
  // hat has to be put back on it.
  std::string BodyName(int jerseyId) const { return Jersey(jerseyId)->BodyPrefab->Name(); }
  std::string BallName(int id) const { return Ball(id)->BallObject()->Name(); }

  /// The tried hat, jersey and ball.
  std::vector<int> TriedIds() const {
    return {PlayerData::TryHatId(), PlayerData::TryUniformId(), PlayerData::TryBallId()};
  }

  // Contains hat 3, jersey 3 and ball 2. None of them is worn at the start, so every slot visibly
  // changes when the pack is used.
  VipPackData Pack(std::string id) const {
    VipPackData pack;
    pack.PackId = std::move(id);
    pack.Customizations = {Hat(3), Jersey(3), Ball(2)};
    return pack;
  }

  testing_support::ContentScene content;
};

TEST_F(CustomizationControllerContentTest, TryingAnItemShowsItWithoutEquippingAndTheSameTileTwiceTriesOnce) {
  controller().TryItem(Hat(2));
  EXPECT_EQ(WornHat(), HatName(2));
  EXPECT_EQ(PlayerData::TryHatId(), 2);
  EXPECT_EQ(PlayerData::CurrentHat(), 1) << "trying equips nothing";

  // The second argument says that the choice is made on the customization screen, so the equipped
  // hat is shown at once.
  controller().ChangeSelectedItem(*Hat(4), true, false);
  EXPECT_EQ(WornHat(), HatName(4));
  controller().TryItem(Hat(2));
  EXPECT_EQ(WornHat(), HatName(4)) << "the item tried last is not tried again";
  // Equipping hat 4 cleared the tried hat, and the ignored call did not set it again.
  EXPECT_EQ(PlayerData::TryHatId(), kNone);

  controller().OnPanelClosed("ShopPanel");
  controller().TryItem(Hat(2));
  EXPECT_EQ(WornHat(), HatName(4)) << "only the customization screen's closing forgets the try-on";

  controller().OnPanelClosed("CustomizationPanel");
  controller().TryItem(Hat(2));
  EXPECT_EQ(WornHat(), HatName(2)) << "after the screen closed the same item is tried again";
}

TEST_F(CustomizationControllerContentTest, AJerseyTriedOnChangesTheBodyAndKeepsTheTriedHatElseTheEquippedOne) {
  const struct {
    int triedHat;
    int expectedHat;
  } cases[] = {{2, 2}, {kNone, 1}};
  // With hat 2 tried, the new body wears hat 2; with none tried, it wears the equipped hat 1.
  for (const auto& c : cases) {
    // Closing the screen first resets the last tried item. Without it the second round would skip
    // jersey 2 as a repeat and keep the first round's hat.
    controller().OnPanelClosed("CustomizationPanel");
    if (c.triedHat != kNone) controller().TryItem(Hat(c.triedHat));
    controller().TryItem(Jersey(2));
    EXPECT_EQ(WornBody(), BodyName(2)) << "tried hat " << c.triedHat;
    EXPECT_EQ(WornHat(), HatName(c.expectedHat)) << "tried hat " << c.triedHat;
    EXPECT_EQ(PlayerData::TryUniformId(), 2);
    EXPECT_EQ(PlayerData::CurrentUniform(), 0);
  }
}

TEST_F(CustomizationControllerContentTest, ClosingTheCustomizationScreenPutsTheEquippedItemsBack) {
  // If the two templates shared a name, the checks below would pass even when nothing was swapped,
  // so the difference is asserted first.
  ASSERT_NE(BodyName(2), BodyName(0));
  ASSERT_NE(BallName(1), BallName(0));
  controller().TryItem(Ball(1));
  controller().TryItem(Jersey(2));
  controller().TryItem(Hat(2));
  ASSERT_EQ(KickOffBall(), BallName(1));
  // The order is hat, jersey, ball, which gives 2, 2, 1 whatever the order of trying.
  EXPECT_EQ(TriedIds(), (std::vector<int>{2, 2, 1}));

  controller().OnPanelClosed("CustomizationPanel");
  // Ball, body and hat return to the equipped 0, 0 and 1, and the tried slots are emptied so that
  // later code does not see a leftover try-on.
  EXPECT_EQ(KickOffBall(), BallName(0));
  EXPECT_EQ(WornBody(), BodyName(0));
  EXPECT_EQ(WornHat(), HatName(1));
  EXPECT_EQ(TriedIds(), (std::vector<int>{kNone, kNone, kNone}));
}

TEST_F(CustomizationControllerContentTest, APackIsEquippedAndSavedWholeAndASingleItemTakesItOff) {
  // A single item normally clears the current pack, so the pack's name has to survive the
  // equipping of its own three items.
  controller().UsePack(Pack("zintar_eq_jp"));
  EXPECT_EQ(PlayerData::CurrentPack(), "zintar_eq_jp") << "the pack's own items leave it on";
  EXPECT_EQ(PlayerData::CurrentHat(), 3);
  EXPECT_EQ(PlayerData::CurrentUniform(), 3);
  EXPECT_EQ(PlayerData::CurrentBall(), 2);
  EXPECT_EQ(WornHat(), HatName(3));
  EXPECT_EQ(KickOffBall(), BallName(2));
  EXPECT_FALSE(content.run.store->HasPendingChanges()) << "the pack is durable at once";
  // Read from the store, not from PlayerData, to show that the values were really written.
  EXPECT_EQ(content.run.store->GetString("CurrentPack"), "zintar_eq_jp");
  EXPECT_EQ(content.run.store->GetInt("CurrentBall"), 2);

  // False as the second argument means outside the customization screen: the id changes and the
  // pack is cleared, but the model stays.
  controller().ChangeSelectedItem(*Hat(2), false, false);
  EXPECT_EQ(PlayerData::CurrentPack(), "");
  EXPECT_EQ(PlayerData::CurrentHat(), 2);
  EXPECT_EQ(WornHat(), HatName(3)) << "outside the customization screen the hat is not shown";
  EXPECT_EQ(content.run.store->GetString("CurrentPack"), "");
  EXPECT_EQ(content.run.store->GetInt("CurrentHat"), 2);
}

TEST_F(CustomizationControllerContentTest, ABallOrJerseyIsEquippedAndTheJerseyDressesTheBodyWhereverItIsChosen) {
  // Trying ball 1 puts its model on show, which lets the later check tell an unchanged display
  // from a new one.
  controller().TryItem(Ball(1));
  controller().ChangeSelectedItem(*Ball(1), false, false);
  EXPECT_EQ(PlayerData::CurrentBall(), 1);
  // The tried slot is emptied because the ball is now worn for real.
  EXPECT_EQ(PlayerData::TryBallId(), kNone);
  controller().ChangeSelectedItem(*Ball(0), false, false);
  EXPECT_EQ(KickOffBall(), BallName(1)) << "outside the customization screen the ball is not shown";

  controller().ChangeSelectedItem(*Jersey(1), false, false);
  EXPECT_EQ(PlayerData::CurrentUniform(), 1);
  // Unlike hats and balls, a jersey takes effect outside the customization screen, but only as a
  // material on the existing body; the body model of jersey 1 is not loaded.
  EXPECT_EQ(content.scene->Player()->Body()->UniformRenderers.front()->SharedMaterial(), Jersey(1)->UniformMaterial);
  EXPECT_EQ(WornBody(), BodyName(0)) << "equipping keeps the body";
}

TEST_F(CustomizationControllerContentTest, UnlockingAddsAHatJerseyOrBallOnceWithItsEventAndIgnoresOtherKinds) {
  std::vector<std::string> events;
  // The token must stay alive through the loop, as the handler writes to the list that each row
  // checks.
  engine::Subscription hook =
      controller().ItemUnlocked().Subscribe([&](const CustomizationItemData& item) { events.push_back(item.Name); });
  GameFieldItemData stadium;
  stadium.Id = 7;
  // Hat 2 comes twice, so only its first row raises the event. Hat 0 is owned from the start, and
  // the stadium is of a kind that has no list here.
  const struct {
    const CustomizationItemData* item;
    bool raises;
  } cases[] = {{Hat(2).get(), true}, {Hat(2).get(), false}, {Hat(0).get(), false},
               {Jersey(4).get(), true}, {Ball(3).get(), true}, {&stadium, false}};
  for (const auto& c : cases) {
    // Cleared for each row, so a repeated unlock is compared with an empty list and not with
    // earlier events.
    events.clear();
    controller().UnlockItem(*c.item);
    EXPECT_EQ(events, c.raises ? std::vector<std::string>{c.item->Name} : std::vector<std::string>{}) << c.item->Name;
    // This holds for the stadium too, although unlocking it raised no event and stored nothing in
    // the lists below.
    EXPECT_TRUE(controller().IsUnlocked(*c.item)) << c.item->Name;
  }
  // Each list holds the starting item 0 and the new id once, so the repeated unlock of hat 2 left
  // no duplicate.
  EXPECT_EQ(PlayerData::UnlockedHats().Items(), (std::vector<int>{0, 2}));
  EXPECT_EQ(PlayerData::UnlockedUniforms().Items(), (std::vector<int>{0, 4}));
  EXPECT_EQ(PlayerData::UnlockedBalls().Items(), (std::vector<int>{0, 3}));
  EXPECT_FALSE(content.run.store->HasPendingChanges()) << "an unlock is durable at once";
}

TEST_F(CustomizationControllerContentTest, APopupsUseEquipsItsItemAndACoinLootChangesNothing) {
  // A worn pack is set first, so the test can tell a call that does nothing from one that equips
  // an item and clears the pack.
  PlayerData::SetCurrentPack("zintar_eq_us");
  // Null stands for a loot without an item, and both the pack and the hat must stay as they were.
  controller().OnUseCustomization(nullptr);
  EXPECT_EQ(PlayerData::CurrentPack(), "zintar_eq_us");
  EXPECT_EQ(PlayerData::CurrentHat(), 1);
  controller().OnUseCustomization(Hat(2).get());
  EXPECT_EQ(PlayerData::CurrentHat(), 2);
  EXPECT_EQ(PlayerData::CurrentPack(), "");
}

TEST_F(CustomizationControllerContentTest, APacksPreviewButtonTriesEveryItemOfThePackOn) {
  auto* card = engine::GameObject::Create("PackCard")
                   ->AddComponent<Game::Scripts::Views::Elements::CustomizationPackDisplayerElement>();
  card->Initialize(Pack("zintar_eq_jp"));
  // The test calls only the card, so the try-ons below prove that the button's request reaches the
  // controller.
  card->OnPreviewButtonClicked();
  EXPECT_EQ(TriedIds(), (std::vector<int>{3, 3, 2}));
  EXPECT_EQ(WornHat(), HatName(3));
  // The pack's body and hat are both on show, so changing the body for jersey 3 did not lose the
  // pack's hat.
  EXPECT_EQ(WornBody(), BodyName(3));
  EXPECT_EQ(KickOffBall(), BallName(2));
  EXPECT_EQ(PlayerData::CurrentPack(), "") << "a preview equips nothing";
}

}  // namespace
