/*
 * Checks the image that blocks input until something expected happens. BlockScreen takes a set of
 * flags and enables the image; a matching popup, panel, overlay or ad event disables it again, and
 * RemoveScreenBlock does so by hand. Real screen managers and raised ad events supply those
 * endings, and the image's enabled state tells whether the screen is blocked. A separate button
 * component announces block types through a static event, which is tested on its own.
 */
#include "ui/blocker/ScreenBlockController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "services/QelAd.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "ui/blocker/ScreenBlockerBehaviour.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::ScreenBlockController;
using Game::Scripts::Views::Elements::ScreenBlockerBehaviour;
using Game::Scripts::Views::Elements::ScreenBlockType;
using nav_test::NavigationType;
using nav_test::PanelTransitionType;
namespace ads = Qelvane::Plugins::QelAd;

/// Stands in for the SDK's callbacks.
struct AdSdk {
  static void Started() { ads::QelAd::RaiseAdStarted(ads::AdFormat::RewardedVideo, "Default"); }
  static void Loaded(ads::AdNetworkResult result) {
    ads::QelAd::RaiseAdRequestResult(ads::AdFormat::Interstitial, "Default", result);
  }
};

/// The screen managers and, on a canvas over them, the blocker image (disabled) with its controller.
class ScreenBlockControllerTest : public nav_test::NavigationTest {
 protected:
  void SetUp() override {
    Build({.panels = {"MainMenuPanel"}, .popups = {"InfoPopup"}, .overlays = {"LoadingOverlay"}});
    canvas = ui_test::MakeCanvas("blockers", 100);
    blocker = ui_test::MakeImage("blocker", canvas, 0, 0, 1080, 1920)->GetComponent<engine::ui::Image>();
    // Off from the start, so an enabled image can only come from a block.
    blocker->SetEnabled(false);
    controller = canvas->AddComponent<ScreenBlockController>();
    controller->ScreenBlocker = blocker;
  }

  void OpenPopup() {
    screens.popups->Open("InfoPopup");
    // Gives the opening time to finish, since the checks that follow a helper expect its event to
    // have been raised.
    StepSeconds(0.5);
  }
  void OpenPanel() {
    screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::None);
    StepSeconds(0.5);
  }
  void OpenOverlay() {
    screens.overlays->Open("LoadingOverlay");
    StepSeconds(0.5);
  }

  engine::GameObject* canvas = nullptr;
  engine::ui::Image* blocker = nullptr;
  ScreenBlockController* controller = nullptr;
};

TEST_F(ScreenBlockControllerTest, AClickAnnouncesItsBlockAndTheGameDoesNotBlock) {
  engine::GameObject* object = ui_test::MakeImage("play", canvas, 0, 0, 100, 100);
  // Inactive until Button and BlockType are set, so the announcer wakes with both in place.
  object->SetActive(false);
  auto* button = object->AddComponent<ButtonElement>();
  auto* announcer = object->AddComponent<ScreenBlockerBehaviour>();
  announcer->Button = button;
  announcer->BlockType = ScreenBlockType::UntilPopupOpen | ScreenBlockType::UntilAdStart;
  object->SetActive(true);
  std::vector<ScreenBlockType> announced;
  engine::Subscription token = ScreenBlockerBehaviour::BlockScreen().Subscribe(
      [&announced](ScreenBlockType type) { announced.push_back(type); });
  const engine::ui::PointerEventData pointer;
  button->OnPointerDown(pointer);
  button->OnPointerUp(pointer);
  // The flags are 2 for a popup and 8 for an ad start, together 10. Press and release give one
  // announcement between them.
  EXPECT_EQ(announced, std::vector<ScreenBlockType>{static_cast<ScreenBlockType>(10)});
  // The controller is on the same canvas and still does not react: the announcement alone blocks
  // nothing.
  EXPECT_FALSE(blocker->Enabled());
}

TEST_F(ScreenBlockControllerTest, ABlockOfSeveralFlagsEndsAtTheFirstOfItsEventsAndDropsTheOthers) {
  // Either event may end this block. The popup comes first, and its lift clears both flags, not
  // just its own.
  controller->BlockScreen(ScreenBlockType::UntilPopupOpen | ScreenBlockType::UntilPanelOpen);
  EXPECT_TRUE(blocker->Enabled());
  OpenPopup();
  EXPECT_FALSE(blocker->Enabled());
  EXPECT_EQ(controller->CurrentBlockType(), 0);

  // A block with no flags has no event to end it, so if the panel now lifted it, a subscription
  // from the earlier block would still be alive.
  controller->BlockScreen(ScreenBlockType::None);
  OpenPanel();
  EXPECT_TRUE(blocker->Enabled()) << "the panel subscription went with the lift";
}

TEST_F(ScreenBlockControllerTest, EachFlagIsLiftedByItsOwnEvent) {
  controller->BlockScreen(ScreenBlockType::UntilPanelOpen);
  OpenPopup();
  EXPECT_TRUE(blocker->Enabled()) << "a popup does not end a panel block";
  OpenPanel();
  EXPECT_FALSE(blocker->Enabled());

  controller->BlockScreen(ScreenBlockType::UntilOverlayOpen);
  OpenOverlay();
  EXPECT_FALSE(blocker->Enabled());

  controller->BlockScreen(ScreenBlockType::UntilAdStart);
  AdSdk::Started();
  EXPECT_FALSE(blocker->Enabled());
  // A load result ends the block whatever it is, so a failed or empty request does not leave the
  // screen blocked. The results are for an interstitial and the start above for a rewarded video:
  // the format makes no difference here.
  for (ads::AdNetworkResult result : {ads::AdNetworkResult::Fill, ads::AdNetworkResult::NoFill,
                                      ads::AdNetworkResult::Fail}) {
    controller->BlockScreen(ScreenBlockType::UntilAdStart);
    AdSdk::Loaded(result);
    EXPECT_FALSE(blocker->Enabled()) << static_cast<int>(result);
  }
}

TEST_F(ScreenBlockControllerTest, ABlockWithoutFlagsLastsUntilRemoved) {
  // Neither 0 nor 1 contains an event flag, so popup and ad events pass without effect.
  for (int type : {0, 1}) {
    controller->BlockScreen(static_cast<ScreenBlockType>(type));
    OpenPopup();
    // Closed again so that the next round can open the same popup.
    screens.popups->CloseNow();
    AdSdk::Started();
    EXPECT_TRUE(blocker->Enabled()) << type;
    controller->RemoveScreenBlock();
    EXPECT_FALSE(blocker->Enabled()) << type;
    // Removing a block by hand leaves the non-flag value 1 in place.
    EXPECT_EQ(controller->CurrentBlockType(), type);
    StepSeconds(0.5);
  }
  // 3 is the popup flag 2 plus the value 1. The popup's lift takes away the 2 and leaves 1.
  controller->BlockScreen(static_cast<ScreenBlockType>(3));
  OpenPopup();
  EXPECT_FALSE(blocker->Enabled());
  EXPECT_EQ(controller->CurrentBlockType(), 1) << "the value 1 is no flag and is left over";
}

}  // namespace
