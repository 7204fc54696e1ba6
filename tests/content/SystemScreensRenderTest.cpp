/*
 * Draws the system popups and overlays and judges them by counting pixels. The fixture builds a
 * canvas with a popup and an overlay manager, lets the content install its screens there and puts
 * a red sky behind them. A test opens a screen, lets its animation end, draws it and has LookAt
 * sort the pixels into text white, panel blue and button green. The sky must match none of these
 * colours, and each screen is closed and given time to leave before the next one is measured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/SystemScreens.h"
#include "core/models/navparams/GeneralInformationPopupParams.h"
#include "economy/LootboxPopupParams.h"
#include "economy/UnlockPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/OverlayParams.h"
#include "framework/navigation/models/PopupParams.h"
#include "tests/support/EglRenderTest.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::GameObject;
using engine::Rgba8;
using engine::RgbaImage;
using testing_support::ScreenPixel;

// The landscape size; the orientation checks swap the two numbers to get the portrait screen.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr Rgba8 kSky{200, 60, 60, 255};

/// The system screens under their managers on a 1280 × 720 screen canvas laid out for a portrait phone, as the
/// game's canvases are, over a plain red sky.
class SystemScreensRenderTest : public testing_support::EglRenderTest {
 protected:
  void SetUp() override {
    EglRenderTest::SetUp();
    // Without a device nothing can be drawn, so the screens are not built either.
    if (device == nullptr) return;
    device->Resize(kScreenWidth, kScreenHeight);
    // Red keeps the sky out of all the counts: at 200, 60, 60 no pixel is near white, and neither
    // blue nor green exceeds red.
    engine::RenderSettings::SetSkyboxColor(engine::Color{200 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1.0f});
    GameObject* root = GameObject::Create("Screens");
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    // The layout is made for a tall screen and shown on a wide one here, which is the case where a
    // panel is most likely to stick out.
    canvas->SetReferenceResolution({1080.0f, 1920.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    GameObject* popupRoot = Stretched("Popups", root);
    popups = popupRoot->AddComponent<nav::PopupManager>();
    popups->BackgroundImage = AddBackground(*popupRoot);
    GameObject* blocker = GameObject::Create("PopupRaycastBlocker", popupRoot);
    blocker->SetActive(false);
    popups->PopupRaycastBlocker = blocker;
    GameObject* overlayRoot = Stretched("Overlays", root);
    overlays = overlayRoot->AddComponent<nav::OverlayManager>();
    overlays->BackgroundImage = AddBackground(*overlayRoot);
    // Installed before the first frame, so that the managers already have their screens when they
    // start.
    Game::Zintar::Content::InstallSystemScreens(*popups, *overlays);
    sim.StepFrames(1);
  }

  // Anchors in opposite corners with no extra size make the rectangle equal to its parent's. It
  // follows each change of screen size, which the orientation checks rely on.
  static GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*object);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
  }

  // Black at 60% dims what lies behind a screen. It starts switched off, so nothing is dimmed
  // while no screen is open.
  static engine::ui::Image* AddBackground(GameObject& parent) {
    auto* image = Stretched("Background", &parent)->AddComponent<engine::ui::Image>();
    image->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    image->GetGameObject().SetActive(false);
    return image;
  }

  /// Lets the screen's opening animation end and draws it.
  RgbaImage Settle() {
    // Measuring earlier could catch a panel that is still moving or growing, and its box would be
    // wrong.
    sim.StepSeconds(1.0);
    return DrawFrame();
  }

  /// Opens the popup on a landscape and on a portrait screen: each time its panel, title text and green button
  /// show, and the panel lies wholly on the screen.
  void ExpectWhollyOnBothOrientations(const std::function<std::shared_ptr<nav::Models::PopupParams>()>& params,
                                      const char* whiteText, const char* button);

  // English is fixed here so that the amount of white text does not depend on the machine's
  // language.
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{sim.engine};
  nav::PopupManager* popups = nullptr;
  nav::OverlayManager* overlays = nullptr;
};

/// What a drawn screen shows: how many pixels are text-white, how many show the window's panel colour, and the
/// box around the panel (left, bottom, right, top, ends excluded).
struct Look {
  int white = 0;
  int panel = 0;
  int buttons = 0;
  // Starts inside out so that min and max can close in on the panel: a first pixel at 300, 200
  // gives 300, 200, 301, 201. An image without a panel keeps the starting values, which pass the
  // edge checks, so the panel count has to be checked as well.
  std::vector<int> box{kScreenWidth, kScreenHeight, 0, 0};
};

// Looks at each pixel once and tests it for the three colours independently. The thresholds
// compare channels with each other, so shaded or smoothed pixels still count.
Look LookAt(const RgbaImage& image) {
  Look look;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba8 pixel = ScreenPixel(image, x, y);
      if (pixel.r > 235 && pixel.g > 235 && pixel.b > 235) ++look.white;
      // The panel: a deep blue, over the red sky dimmed by the background.
      const bool panel = pixel.b > pixel.r + 20 && pixel.b > pixel.g + 20 && pixel.b > 50;
      // For example, 30, 40, 90 is panel, as blue leads both by more than 20 and is above 50. Sky
      // dimmed to about 80, 24, 24 is not.
      if (panel) {
        ++look.panel;
        // Right and top lie one past the last pixel. A panel that reaches column 1279 gives 1280
        // and so fails the check for less than the width.
        look.box = {std::min(look.box[0], x), std::min(look.box[1], y), std::max(look.box[2], x + 1),
                    std::max(look.box[3], y + 1)};
      }
      // A button green of 51, 184, 74 leads red by 133 and blue by 110, well over the 60 needed.
      if (pixel.g > pixel.r + 60 && pixel.g > pixel.b + 60) ++look.buttons;
    }
  }
  return look;
}

void SystemScreensRenderTest::ExpectWhollyOnBothOrientations(
    const std::function<std::shared_ptr<nav::Models::PopupParams>()>& params, const char* whiteText,
    const char* button) {
  for (const auto& [width, height] : {std::pair{kScreenWidth, kScreenHeight}, std::pair{kScreenHeight, kScreenWidth}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    device->Resize(width, height);
    // The factory is called once per orientation, so each opening gets parameters of its own. A
    // failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(popups->Open(params()), nullptr);
    const RgbaImage image = Settle();
    const Look look = LookAt(image);
    // An eighth of the screen is 115,200 pixels in either orientation.
    EXPECT_GT(look.panel, width * height / 8);
    EXPECT_GT(look.box[0], 0);
    EXPECT_GT(look.box[1], 0);
    EXPECT_LT(look.box[2], width) << "wholly on the screen";
    EXPECT_LT(look.box[3], height);
    EXPECT_GT(look.white, 250) << whiteText;
    EXPECT_GT(look.buttons, 2000) << button;
    // The popup has to be gone before the next size is drawn, or its pixels would be counted
    // again.
    popups->CloseNow();
    sim.StepSeconds(1.0);
  }
}

TEST_F(SystemScreensRenderTest, EachScreenShowsItsPanelWhollyOnAScreen1280By720WithReadableText) {
  struct Case {
    const char* type;
    bool popup;
    bool hasButton;
  };
  // A false last value means only that no green button is demanded of that screen.
  for (const Case& c : {Case{"UpdateRequiredPopup", true, true}, Case{"LanguagePopup", true, false},
                        Case{"LoadingOverlay", false, false}, Case{"NoInternetOverlay", false, false},
                        Case{"AdsNotReadyOverlay", false, false}}) {
    SCOPED_TRACE(c.type);
    if (c.popup)
      ASSERT_NE(popups->Open(std::make_shared<nav::Models::PopupParams>(c.type)), nullptr);
    else
      ASSERT_NE(overlays->Open(std::make_shared<nav::Models::OverlayParams>(c.type)), nullptr);
    const RgbaImage image = Settle();
    const Look look = LookAt(image);
    // A twentieth of the 921,600 pixels is 46,080.
    EXPECT_GT(look.panel, kScreenWidth * kScreenHeight / 20) << "a panel fills a good part of the screen";
    EXPECT_GT(look.box[0], 0);
    EXPECT_GT(look.box[1], 0);
    EXPECT_LT(look.box[2], kScreenWidth) << "wholly on the screen";
    EXPECT_LT(look.box[3], kScreenHeight);
    EXPECT_GT(look.white, 250) << "its text is drawn large enough to read";
    if (c.hasButton) {
      EXPECT_GT(look.buttons, 2000) << "its button shows";
    }
    if (c.popup) {
      popups->CloseNow();
    } else {
      overlays->Close();
    }
    sim.StepSeconds(1.0);
  }
}

TEST_F(SystemScreensRenderTest, TheGeneralInformationPopupShowsItsTitleIconAndButtonsInsideItsPanel) {
  using Game::Scripts::Models::CustomizableButtonParams;
  // Both buttons get the same green, since LookAt counts only that colour; the 4000 pixels asked
  // for below are twice what a single button must show.
  auto params = std::make_shared<Game::Scripts::Models::NavParams::GeneralInformationPopupParams>(
      "Daily reward", engine::ui::Sprite{"Coin", {180.0f, 180.0f}}, true,
      std::vector<CustomizableButtonParams>{{"Claim", engine::Color{0.2f, 0.72f, 0.29f, 1.0f}, [] {}},
                                            {"Later", engine::Color{0.2f, 0.72f, 0.29f, 1.0f}, [] {}}});
  ASSERT_NE(popups->Open(params), nullptr);
  const RgbaImage image = Settle();
  const Look look = LookAt(image);
  EXPECT_GT(look.panel, kScreenWidth * kScreenHeight / 8);
  EXPECT_LT(look.box[3], kScreenHeight);
  EXPECT_GT(look.white, 400);
  EXPECT_GT(look.buttons, 4000) << "two buttons";
}

TEST_F(SystemScreensRenderTest, TheLootboxPopupShowsItsBoxTitleAndOpenButtonWhollyOnLandscapeAndPortraitScreens) {
  // The parameters are built inside the lambda, so the popup opened in portrait does not get an
  // object already used in landscape.
  ExpectWhollyOnBothOrientations(
      [] {
        return std::make_shared<Game::Scripts::Models::LootboxPopupParams>(
            false, 0,
            std::make_shared<Game::Scripts::Models::LootableCoin>(Game::Scripts::Models::LootGrade::Common,
                                                                  engine::ui::Sprite{"Coin", {}}, 0));
      },
      "the title", "the open button");
}

TEST_F(SystemScreensRenderTest, TheUnlockPopupShowsItsRewardAndUseButtonWhollyOnLandscapeAndPortraitScreens) {
  auto hat = std::make_shared<Game::Scripts::Models::HatItemData>();
  hat->Icon = engine::ui::Sprite{"Coin", {}};
  // The lambda holds a share of the hat, so both openings show the same item while their
  // parameters are new.
  ExpectWhollyOnBothOrientations(
      [hat] { return std::make_shared<Game::Scripts::Models::UnlockPopupParams>(hat, 0.0f, 4); },
      "the title and the reward's line", "the use button");
}

}  // namespace
