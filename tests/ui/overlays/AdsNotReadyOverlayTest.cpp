/*
 * Opens the overlay through the scene's overlay manager, steps time past the scale-in and presses
 * its OK button with pointer calls made straight on the button element. The button container has
 * to stay hidden until the animation ends, and the close callback collects each reported result
 * for the final comparison.
 */
#include "ui/overlays/AdsNotReadyOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/ui/PointerEventData.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/models/OverlayParams.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SystemScreensScene.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Views::AdsNotReadyOverlay;
using Qelvane::Plugins::QelNavigation::Models::OverlayParams;

TEST(AdsNotReadyOverlayTest, ShowsItsButtonsOnceOpenAndItsOkClosesItWithoutSuccess) {
  std::vector<bool> outcomes;
  testing_support::LogRecorder recorder;
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
  auto* overlay = scene.View<AdsNotReadyOverlay>("AdsNotReadyOverlay");
  ASSERT_NE(overlay, nullptr);
  engine::GameObject* buttons = overlay->ButtonContainer.Get();
  ASSERT_NE(buttons, nullptr);

  auto params = std::make_shared<OverlayParams>("AdsNotReadyOverlay");
  params->CloseCallback = [&](bool success) { outcomes.push_back(success); };
  // Set to true beforehand so that the false expected at the end has to come from the overlay's
  // own open and close path.
  overlay->IsSuccess = true;
  scene.overlays->Open(params);
  EXPECT_FALSE(testing_support::Shown(buttons)) << "hidden while it scales in";
  scene.StepSeconds(0.5);
  EXPECT_TRUE(testing_support::Shown(buttons));

  auto* ok = buttons->FindChild("OkButton")->GetComponent<Game::Scripts::Views::Elements::ButtonElement>();
  engine::ui::PointerEventData pointer;
  ok->OnPointerDown(pointer);
  ok->OnPointerUp(pointer);
  // No time has been stepped since the release, so the press itself hides the buttons, ahead of
  // the closing animation.
  EXPECT_FALSE(testing_support::Shown(buttons));
  scene.StepSeconds(0.5);
  EXPECT_FALSE(testing_support::Shown(&overlay->GetGameObject()));
  // Comparing the whole list also proves that the callback ran exactly once.
  EXPECT_EQ(outcomes, std::vector<bool>{false});
}

}  // namespace
