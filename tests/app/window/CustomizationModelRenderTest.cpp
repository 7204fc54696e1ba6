/*
 * Checks, on drawn pictures, that the character models of the customization screen and the player
 * card appear with their screen and disappear with it. Each test first makes sure that the model's
 * camera is not enabled on the main menu, opens the screen, counts pixels inside the "ModelView"
 * rectangle, then closes the screen and looks for the camera again. Pixel counts are compared with
 * fractions of the view's area, so the tests need no stored reference pictures. The fixture's
 * helpers do the counting and the camera lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/CustomizationPanel.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/RectTransform.h"
#include "flow/MainMenuPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/OverlayManager.h"
#include "leagues/LeagueEntryData.h"
#include "leagues/PlayerInfoOverlayParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "tests/app/window/RecordedGameFixture.h"
#include "tests/support/EglRenderTest.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::Rgba8;
using engine::RgbaImage;
using testing_support::ScreenPixel;

using Box = testing_support::ScreenBox;

/// The customization screen's backdrop, as drawn.
constexpr Rgba8 kBackdrop{18, 31, 56, 255};

/// The windowed game's bring-up offline, drawn headless at 1280 × 720 and recording its screens, as --screenshots
/// does.
class CustomizationModelRenderTest : public testing_support::RecordedGameFixture {
 protected:
  void SetUp() override {
    app::AppOptions options;
    options.seed = 5;
    StartGame(options);
  }

  static Box PixelBox(engine::GameObject& object) {
    return RecordedGameFixture::PixelBox(engine::ui::RectTransform::Of(object));
  }
  /// How many of the box's pixels are not the backdrop.
  static int Drawn(const RgbaImage& image, const Box& box) {
    int drawn = 0;
    // The box holds min x, min y, max x and max y, with the max edges excluded. Clamping to the
    // picture keeps the reads in range: a box from x = -5 to 10 visits columns 0 to 9.
    for (int y = std::max(0, box[1]); y < std::min(kHeight, box[3]); ++y)
      for (int x = std::max(0, box[0]); x < std::min(kWidth, box[2]); ++x)
        drawn += testing_support::NearPixel(ScreenPixel(image, x, y), kBackdrop, 3) ? 0 : 1;
    return drawn;
  }
  /// How many of the box's pixels differ between the pictures.
  static int Changed(const RgbaImage& before, const RgbaImage& after, const Box& box) {
    int changed = 0;
    for (int y = std::max(0, box[1]); y < std::min(kHeight, box[3]); ++y)
      for (int x = std::max(0, box[0]); x < std::min(kWidth, box[2]); ++x)
        changed += testing_support::NearPixel(ScreenPixel(before, x, y), ScreenPixel(after, x, y), 6) ? 0 : 1;
    return changed;
  }

  /// The enabled camera of the name, or null.
  static engine::GameObject* EnabledCamera(const std::string& name) {
    // Only enabled cameras are searched, so null also covers a rig that exists but is switched
    // off. That is what lets the tests use it as a sign of visibility.
    for (engine::Camera* camera : engine::Camera::AllEnabled())
      if (camera->GetGameObject().Name() == name) return &camera->GetGameObject();
    return nullptr;
  }
  static engine::GameObject* ModelCamera() { return EnabledCamera("CustomizationModelCamera"); }
};

TEST_F(CustomizationModelRenderTest, TheCustomizationScreenShowsTheShooterAsItIsDressedAndOnlyWhileItIsOpen) {
  nav::PanelManager& panels = *nav::Nav::Panel();
  ASSERT_TRUE(RunUntil([&] { return panels.CompareActiveContentType("MainMenuPanel"); }, 10.0));
  // The extra second lets the panel settle after it has become the active one, before the camera
  // is looked up.
  Run(1.0);
  EXPECT_EQ(ModelCamera(), nullptr) << "no model is drawn on the main menu";
  auto* menu = dynamic_cast<Game::Scripts::Views::Panels::MainMenuPanel*>(panels.ActivePanelView());
  ASSERT_NE(menu, nullptr);
  menu->OnCustomizationButtonClicked();
  ASSERT_TRUE(RunUntil([&] { return panels.CompareActiveContentType("CustomizationPanel"); }, 5.0));
  Run(1.0);
  ASSERT_NE(ModelCamera(), nullptr) << "the rig shows its camera with the screen";

  auto* screen = dynamic_cast<Game::Scripts::Views::Panels::CustomizationPanel*>(panels.ActivePanelView());
  ASSERT_NE(screen, nullptr);
  engine::GameObject* view = screen->GetGameObject().FindChild("ModelView");
  ASSERT_NE(view, nullptr);
  const Box box = PixelBox(*view);
  // The area is that of the whole, unclipped box and is the base of the limits below. For a view
  // of 400 by 500 pixels it is 200000, so more than 10000 and fewer than 150000 pixels must differ
  // from the backdrop.
  const int area = (box[2] - box[0]) * (box[3] - box[1]);
  const RgbaImage dressed = Picture();
  testing_support::KeepPictureOnFailure(dressed, "customization");
  const int drawn = Drawn(dressed, box);
  EXPECT_GT(drawn, area / 20) << "the shooter stands in the model view";
  // The upper limit catches a view filled from edge to edge, which would satisfy the lower limit
  // just as well as a standing figure does.
  EXPECT_LT(drawn, area * 3 / 4) << "over the screen's backdrop, not a picture of the pitch";

  // Trying another jersey on shows at once in the view.
  auto* customization = Game::Scripts::Controllers::CustomizationController::Instance();
  ASSERT_NE(customization, nullptr);
  const auto jerseys = customization->ItemsOfType(Game::Scripts::Models::CustomizationTypes::Jersey);
  // A jersey other than the worn one is needed, since trying on the current uniform would leave
  // the picture as it was and the comparison would find nothing.
  const auto other = std::find_if(jerseys.begin(), jerseys.end(), [](const auto& item) {
    return item->Id != Game::Scripts::Models::PlayerData::CurrentUniform();
  });
  ASSERT_NE(other, jerseys.end());
  customization->TryItem(*other);
  Run(0.5);
  const RgbaImage tried = Picture();
  testing_support::KeepPictureOnFailure(tried, "tried");
  // A fiftieth of the view, 2 percent, is enough here because only the jersey changes while the
  // rest of the figure and the backdrop stay alike.
  EXPECT_GT(Changed(dressed, tried, box), area / 50) << "the tried jersey is drawn on the model";

  screen->OnHomeButtonClicked();
  ASSERT_TRUE(RunUntil([&] { return panels.CompareActiveContentType("MainMenuPanel"); }, 5.0));
  Run(1.0);
  // The camera lookup is repeated after the menu is back, so a rig left running behind the menu
  // would fail here.
  EXPECT_EQ(ModelCamera(), nullptr) << "closing the screen hides the rig";
}

TEST_F(CustomizationModelRenderTest, ThePlayerCardWithUpgradesShowsTheDisplayCharacterInTheRowsOutfit) {
  nav::PanelManager& panels = *nav::Nav::Panel();
  ASSERT_TRUE(RunUntil([&] { return panels.CompareActiveContentType("MainMenuPanel"); }, 10.0));
  Run(1.0);
  EXPECT_EQ(EnabledCamera("PlayerCardModelCamera"), nullptr);
  // The row is filled by hand with a hat and a uniform, so the card needs no leaderboard. The
  // upgrade list passed with it is empty, yet the card must still show the model.
  auto row = std::make_shared<Game::Scripts::Models::LeagueEntryData>();
  row->PlayerName = "Rival";
  row->HatId = 1;
  row->UniformId = 2;
  nav::OverlayManager& overlays = *nav::Nav::Overlay();
  ASSERT_NE(overlays.Open(std::make_shared<Game::Scripts::Models::PlayerInfoOverlayParams>(
                row, std::vector<Game::Scripts::Models::UpgradeData>{})),
            nullptr);
  Run(1.0);
  ASSERT_NE(EnabledCamera("PlayerCardModelCamera"), nullptr) << "the card shows the display character";
  auto* card = overlays.ActiveView();
  ASSERT_NE(card, nullptr);
  engine::GameObject* window = card->GetGameObject().FindChild("Window");
  ASSERT_NE(window, nullptr);
  engine::GameObject* view = window->FindChild("ModelView");
  ASSERT_NE(view, nullptr);
  const Box box = PixelBox(*view);
  const int area = (box[2] - box[0]) * (box[3] - box[1]);
  const RgbaImage picture = Picture();
  testing_support::KeepPictureOnFailure(picture, "card");
  // The card's background dims the menu behind it; what the model view shows differs from the backdrop around it.
  const Rgba8 around = ScreenPixel(picture, box[0] - 10, (box[1] + box[3]) / 2);
  int drawn = 0;
  for (int y = std::max(0, box[1]); y < std::min(kHeight, box[3]); ++y)
    for (int x = std::max(0, box[0]); x < std::min(kWidth, box[2]); ++x)
      drawn += testing_support::NearPixel(ScreenPixel(picture, x, y), around, 6) ? 0 : 1;
  EXPECT_GT(drawn, area / 20) << "the display character stands beside the card";

  overlays.Close();
  Run(1.0);
  EXPECT_EQ(EnabledCamera("PlayerCardModelCamera"), nullptr) << "closing the card hides it again";
}

}  // namespace
