/*
 * Puts the shared popup through a series of requests and checks that each one starts clean:
 * buttons, close button, title and icon follow the current request and are restored afterwards.
 * Show registers a request and runs frames until the popup is active, Click calls the button's
 * pointer handlers directly, and Closed lets the closing animation finish before it answers. The
 * button actions write their captions to a shared list, which the tests use to see which action
 * ran. One view serves all the requests of a test, so state left over from one would show up in
 * the next.
 */
#include "ui/popups/GeneralInformationPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/models/navparams/GeneralInformationPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SystemScreensScene.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/CustomizableButtonElement.h"

namespace {

using Game::Scripts::Models::CustomizableButtonParams;
using Game::Scripts::Models::NavParams::GeneralInformationPopupParams;
using Game::Scripts::Views::GeneralInformationPopup;
using Game::Scripts::Views::Elements::CustomizableButtonElement;
using Qelvane::Plugins::QelNavigation::Nav;

// The first colour is half transparent on purpose, to show that the popup draws its buttons
// opaque.
constexpr engine::Color kColors[] = {{1.0f, 0.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
const char* const kCaptions[] = {"Yes", "Later", "No thanks"};

class GeneralInformationPopupTest : public ::testing::Test {
 protected:
  /// count buttons; button i records its caption and, when closes is set, closes the popup.
  std::vector<CustomizableButtonParams> Buttons(size_t count, bool closes = true) {
    std::vector<CustomizableButtonParams> buttons;
    for (size_t i = 0; i < count; ++i) {
      // The index wraps, so a request for four buttons can be built from three captions, the
      // fourth being "Yes" again.
      const std::string caption = kCaptions[i % 3];
      // The caption and the flag are captured by value because the action runs long after this
      // loop has ended.
      buttons.emplace_back(caption, kColors[i % 3], [this, caption, closes] {
        clicks.push_back(caption);
        if (closes) Nav::Popup()->Close(GeneralInformationPopupParams::kContentType);
      });
    }
    return buttons;
  }
  /// Queues the request and runs frames until the popup has opened.
  void Show(std::shared_ptr<GeneralInformationPopupParams> params) {
    scene.popups->Register(std::move(params));
    // Stops after 64 frames at the latest, so a popup that does not open fails the assertion
    // instead of hanging the test.
    for (int frame = 0; frame < 64 && scene.popups->ActivePopupView() != popup; ++frame) scene.Step();
    ASSERT_EQ(scene.popups->ActivePopupView(), popup);
    scene.StepSeconds(0.5);
  }
  CustomizableButtonElement& Element(size_t index) const { return *popup->Buttons.at(index).Get(); }
  std::vector<bool> ShownButtons() const {
    std::vector<bool> shown;
    // Reads each element's own active flag, which can be true while the popup around it is hidden.
    for (size_t i = 0; i < popup->Buttons.size(); ++i) shown.push_back(Element(i).GetGameObject().ActiveSelf());
    return shown;
  }
  void Click(size_t index) {
    auto* button = Element(index).ButtonElement();
    engine::ui::PointerEventData pointer;
    // Skips the event system, so a press reaches the element even when it is hidden or the popup
    // is closed. The check for leftover actions depends on this.
    button->OnPointerDown(pointer);
    button->OnPointerUp(pointer);
  }
  bool Closed() {
    // Steps half a second on every call, so asking also moves the scene forward.
    scene.StepSeconds(0.5);
    return !testing_support::Shown(&popup->GetGameObject()) && scene.popups->ActivePopupView() == nullptr;
  }

  std::vector<std::string> clicks;
  testing_support::LogRecorder recorder;
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
  GeneralInformationPopup* popup = scene.View<GeneralInformationPopup>("GeneralInfoPopup");
};

TEST_F(GeneralInformationPopupTest, ShowsExactlyTheRequestedButtonsAndUnbindsThemOnClose) {
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Buttons.size(), 3u);
  // Goes from zero to three on the same view, so a button hidden for a smaller request has to come
  // back for a larger one.
  for (size_t count = 0; count <= 3; ++count) {
    SCOPED_TRACE(testing::Message() << count << " buttons");
    clicks.clear();
    Show(std::make_shared<GeneralInformationPopupParams>("Notifications", std::nullopt, true, Buttons(count)));
    std::vector<bool> expected(3, false);
    for (size_t i = 0; i < count; ++i) {
      expected[i] = true;
      EXPECT_EQ(Element(i).Text(), kCaptions[i]);
      const engine::Color color = kColors[i];
      // Only the colour channels are taken over. The first button asks for an alpha of 0.5 and
      // still has to show 1.
      EXPECT_EQ(Element(i).Color(), (engine::Color{color.r, color.g, color.b, 1.0f}));
    }
    EXPECT_EQ(ShownButtons(), expected);

    // A request without buttons has no action to run, so only the close button can end it.
    if (count == 0) {
      scene.popups->CloseButtonClicked();
    } else {
      // Presses the last requested button: with two buttons that is index 1, "Later".
      Click(count - 1);
      EXPECT_EQ(clicks, std::vector<std::string>{kCaptions[count - 1]});
    }
    EXPECT_TRUE(Closed());
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, true, true})) << "every element shown again";
    // Emptied first, so that anything recorded by the following presses can come only from an
    // action still bound after closing.
    clicks.clear();
    for (size_t i = 0; i < 3; ++i) Click(i);
    EXPECT_TRUE(clicks.empty()) << "the closed popup's actions are gone";
  }
}

TEST_F(GeneralInformationPopupTest, FourButtonsAreRefusedAndNothingOpens) {
  ASSERT_NE(popup, nullptr);
  // Building the params and registering them both happen inside the check, so it accepts the
  // exception from either step.
  EXPECT_THROW(scene.popups->Register(std::make_shared<GeneralInformationPopupParams>("Title", std::nullopt, true,
                                                                                       Buttons(4))),
               std::out_of_range);
  scene.StepSeconds(0.5);
  EXPECT_EQ(scene.popups->ActivePopupView(), nullptr);
  // The refused request must not stay in the queue either, where it could open later.
  EXPECT_TRUE(scene.popups->IsQueueStackEmpty());
}

TEST_F(GeneralInformationPopupTest, ANotClosableRequestEndsOnlyThroughAButtonAction) {
  ASSERT_NE(popup, nullptr);
  Show(std::make_shared<GeneralInformationPopupParams>("Stay a while", std::nullopt, false, Buttons(1)));
  // Kept for the second request below, which has to show the same object again.
  engine::GameObject* close = popup->GetGameObject().FindChild("Window")->FindChild("CloseButton");
  EXPECT_FALSE(testing_support::Shown(close));
  EXPECT_FALSE(popup->CloseButton);
  // Tries both ways out that do not go through a button action, then waits long enough for a
  // closing to become visible.
  scene.popups->CloseButtonClicked();
  Nav::HandleEscapeButton();
  scene.StepSeconds(0.5);
  EXPECT_EQ(scene.popups->ActivePopupView(), popup) << "neither the close button nor the back key closes it";
  // The action closes the popup through Nav, which works although the request is not closable by
  // the player.
  Click(0);
  EXPECT_TRUE(Closed());

  Show(std::make_shared<GeneralInformationPopupParams>("Closable again", std::nullopt, true, Buttons(1)));
  EXPECT_TRUE(testing_support::Shown(close)) << "the next closable request gets its close button back";
  scene.popups->CloseButtonClicked();
  EXPECT_TRUE(Closed());
}

TEST_F(GeneralInformationPopupTest, AnEmptyTitleAndAMissingIconAreHiddenUntilTheNextRequest) {
  ASSERT_NE(popup, nullptr);
  // These buttons only record their caption, so pressing one leaves the popup open.
  Show(std::make_shared<GeneralInformationPopupParams>("", std::nullopt, true, Buttons(2, false)));
  EXPECT_FALSE(testing_support::Shown(&popup->Title.Get()->GetGameObject()));
  EXPECT_FALSE(testing_support::Shown(&popup->Icon.Get()->GetGameObject()));
  scene.popups->CloseButtonClicked();
  ASSERT_TRUE(Closed());
  // The title object is switched back on during closing, even though the popup itself is hidden by
  // now, so the next request starts from the normal layout.
  EXPECT_TRUE(testing_support::Shown(&popup->Title.Get()->GetGameObject()));

  // The second request has both a title and an icon, so both must appear although the first one
  // hid them.
  Show(std::make_shared<GeneralInformationPopupParams>("Turn on notifications?",
                                                        engine::ui::Sprite{"Bell", {128.0f, 128.0f}}, true,
                                                        Buttons(2, false)));
  EXPECT_EQ(popup->Title.Get()->GetText(), "Turn on notifications?");
  EXPECT_TRUE(testing_support::Shown(&popup->Title.Get()->GetGameObject()));
  ASSERT_TRUE(testing_support::Shown(&popup->Icon.Get()->GetGameObject()));
  EXPECT_EQ(popup->Icon.Get()->GetSprite()->name, "Bell");
  Click(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Later"});
  EXPECT_EQ(scene.popups->ActivePopupView(), popup) << "an action that does not close leaves it open";
}

}  // namespace
