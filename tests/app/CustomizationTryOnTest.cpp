/*
 * Drives the customization screen inside a running headless game and checks that a hat only tried
 * on is gone after the home button, while an equipped one stays. SetUp brings the game to the main
 * menu with a second hat owned; the test then goes from menu button to tile, optional equip and
 * home, running frames after each change of panel. What the player wears is checked twice, in the
 * player data and on the menu's shooter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationBaseElement.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/CustomizationPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "framework/utility/ObservableList.h"
#include "flow/MainMenuPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "flow/SceneController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "tests/support/TempFolder.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::SceneController;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::CustomizationBaseElement;
using Game::Scripts::Views::Panels::CustomizationPanel;
using Game::Scripts::Views::Panels::MainMenuPanel;

/// A new player's game offline on its main menu, whose shooter wears the equipped cap; the player owns the beanie
/// too.
class CustomizationTryOnTest : public ::testing::Test {
 protected:
  // The same id serves the owned list, the tile and the item lookup. It must not be the hat worn
  // at the start, or trying it on would change nothing.
  static constexpr int kBeanie = 2;

  void SetUp() override {
    app::AppOptions options;
    options.dataDir = folder.Path() / "save";
    options.seed = 11;
    options.reachability = app::Reachability::Offline;
    game = std::make_unique<app::HeadlessGame>(options);
    Run(0.5);
    PlayerData::UnlockedHats().Add(kBeanie);
    // The panel is changed only when the start led somewhere else; the frames after it let the
    // change take effect.
    if (!Panels().CompareActiveContentType("MainMenuPanel"))
      Panels().ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(1, 0));
    Run(0.5);
  }

  void Run(double seconds) {
    for (long frame = app::HeadlessGame::FramesFor(seconds); frame > 0; --frame) game->Frame();
  }
  // Dereferenced without a check, so it may be called only once the game is up.
  static nav::PanelManager& Panels() { return *nav::Nav::Panel(); }

  /// Opens the screen from the menu's button, on the hat tab.
  CustomizationPanel* OpenFromMenu() {
    // The cast gives null when another panel is active, and the caller's assertion then reports
    // it.
    auto* menu = dynamic_cast<MainMenuPanel*>(Panels().ActivePanelView());
    if (menu == nullptr) return nullptr;
    menu->OnCustomizationButtonClicked();
    Run(0.5);
    return dynamic_cast<CustomizationPanel*>(Panels().ActivePanelView());
  }
  static CustomizationBaseElement* Tile(const CustomizationPanel& panel, int id) {
    for (CustomizationBaseElement* tile : panel.CustomizationElements)
      if (tile->Id == id) return tile;
    return nullptr;
  }
  // The worn hat is known by its object's name, to be compared with the prefab's name from
  // HatName. Both answer "none" when there is no object, so a bare head matches an item without a
  // prefab.
  static std::string WornHat() {
    const engine::GameObject* hat = SceneController::Instance()->Player()->Body()->HatTransform();
    return hat != nullptr ? hat->Name() : "none";
  }
  static std::string HatName(int id) {
    auto hat = CustomizationController::Instance()->GetCustomizationItem<HatItemData>(id);
    return hat != nullptr && hat->HatPrefab() != nullptr ? hat->HatPrefab()->Name() : "none";
  }

  // Declared before the game so that it is destroyed after it: the save folder outlasts the game
  // that uses it.
  testing_support::TempFolder folder;
  std::unique_ptr<app::HeadlessGame> game;
};

TEST_F(CustomizationTryOnTest, AHatTriedOnIsTakenOffWhenHomeClosesTheScreenUnlessItWasEquipped) {
  // The order matters, since both passes share one game. The first leaves the equipped hat as it
  // was; equipping first would make the next pass start with the beanie on and fail its first
  // assertion.
  for (const bool equip : {false, true}) {
    SCOPED_TRACE(equip ? "equipped before closing" : "only tried on");
    const int equipped = PlayerData::CurrentHat();
    ASSERT_NE(equipped, kBeanie);
    CustomizationPanel* panel = OpenFromMenu();
    ASSERT_NE(panel, nullptr) << "the menu's button opened the screen";
    CustomizationBaseElement* tile = Tile(*panel, kBeanie);
    ASSERT_NE(tile, nullptr);
    const int tried = kBeanie;
    // If both hats had the same name, the checks of the worn hat could not tell them apart.
    ASSERT_NE(HatName(tried), HatName(equipped));
    // No frame runs before the checks, so the click itself must dress the shooter and record the
    // try-on.
    tile->OnClicked();
    EXPECT_EQ(WornHat(), HatName(tried)) << "the menu's shooter wears the tried hat";
    EXPECT_EQ(PlayerData::TryHatId(), tried);
    if (equip) tile->OnEquipClicked();

    panel->OnHomeButtonClicked();
    Run(0.5);
    ASSERT_TRUE(Panels().CompareActiveContentType("MainMenuPanel"));

    EXPECT_EQ(PlayerData::TryHatId(), PlayerData::InvalidCustomizationId) << "no try-on outlives the screen";
    const int expected = equip ? tried : equipped;
    EXPECT_EQ(PlayerData::CurrentHat(), expected);
    EXPECT_EQ(WornHat(), HatName(expected));
  }
}

}  // namespace
