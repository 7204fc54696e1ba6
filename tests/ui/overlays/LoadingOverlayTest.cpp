/*
 * Runs the loading overlay in its two modes, chosen by the flag passed to its params: false opens
 * and closes it within the call, true scales it in first. The fixture supplies the shipped texts
 * and a scene, while the last test builds its own language folder to control the message. Time
 * moves only when a test steps the scene, so a check placed right after Open sees the state before
 * any frame has run.
 */
#include "ui/overlays/LoadingOverlay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/models/navparams/LoadingOverlayParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "framework/navigation/OverlayManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SystemScreensScene.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Scripts::Models::NavParams::LoadingOverlayParams;
using Game::Scripts::Views::LoadingOverlay;

// Looks the dots up by object name under the window and gives null when a level is not found, so a
// test can assert on the result before using it.
engine::ui::Text* DotsOf(const LoadingOverlay& overlay) {
  engine::GameObject* window = overlay.GetGameObject().FindChild("Window");
  engine::GameObject* dots = window != nullptr ? window->FindChild("Dots") : nullptr;
  return dots != nullptr ? dots->GetComponent<engine::ui::Text>() : nullptr;
}

class LoadingOverlayTest : public ::testing::Test {
 protected:
  testing_support::LogRecorder recorder;
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
  // Initialised from scene, so it has to stay declared after it.
  LoadingOverlay* overlay = scene.View<LoadingOverlay>("LoadingOverlay");
};

TEST_F(LoadingOverlayTest, WithoutAnimationItOpensAtOnceAndAsksThePlayerToWaitWithGrowingDots) {
  ASSERT_NE(overlay, nullptr);
  bool opened = false;
  // Subscribed before Open, because without animation the event fires inside that call and a later
  // subscriber would not see it.
  auto subscription = overlay->Opened().Subscribe([&] { opened = true; });
  ASSERT_EQ(scene.overlays->Open(std::make_shared<LoadingOverlayParams>(false)), overlay);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(testing_support::Shown(&overlay->GetGameObject()));
  EXPECT_EQ(overlay->GetTransform().LocalScale(), engine::Vector3(1.0f)) << "no scale-in";
  EXPECT_EQ(overlay->PleaseWaitText.Get()->GetText(), "Please wait");

  engine::ui::Text* dots = DotsOf(*overlay);
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->GetText(), "");
  scene.Step();
  // The expected texts fit one dot per half second: one after about 0.5 s, three after about 1.5
  // s.
  scene.StepSeconds(0.5);
  EXPECT_EQ(dots->GetText(), ".");
  scene.StepSeconds(1.0);
  EXPECT_EQ(dots->GetText(), "...");

  scene.overlays->Close();
  EXPECT_FALSE(testing_support::Shown(&overlay->GetGameObject())) << "without animation it closes at once";
  EXPECT_EQ(scene.overlays->ActiveOverlayView(), nullptr);
}

TEST_F(LoadingOverlayTest, AnimatedItScalesInBeforeItReportsOpened) {
  ASSERT_NE(overlay, nullptr);
  bool opened = false;
  auto subscription = overlay->Opened().Subscribe([&] { opened = true; });
  scene.overlays->Open(std::make_shared<LoadingOverlayParams>(true));
  EXPECT_FALSE(opened);
  // Only the start of the scale-in is pinned, as below full size; the exact end value is checked
  // after half a second.
  EXPECT_LT(overlay->GetTransform().LocalScale().x, 1.0f);
  scene.StepSeconds(0.5);
  EXPECT_TRUE(opened);
  EXPECT_FLOAT_EQ(overlay->GetTransform().LocalScale().x, 1.0f);
}

TEST(LoadingOverlayTextTest, ShowsTheMessageOnOneLine) {
  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  // The JSON escapes become real control characters when parsed. Each of them turns into one
  // space, so the tab gives one, the carriage return and line feed give the two after the comma,
  // and the last line feed gives the trailing one.
  std::ofstream(folder.Path() / "en.json")
      << R"({"language":"English","code":"en","terms":{"Overlays/PleaseWait":"Please\twait,\r\nloading\n"}})";
  // The temporary folder holds just the one language file, so the message comes from the term
  // written above.
  engine::Localization localization{folder.Path()};
  testing_support::SystemScreensScene scene;
  auto* overlay = scene.View<LoadingOverlay>("LoadingOverlay");
  ASSERT_NE(overlay, nullptr);
  scene.overlays->Open(std::make_shared<LoadingOverlayParams>(false));
  EXPECT_EQ(overlay->PleaseWaitText.Get()->GetText(), "Please wait,  loading ");
}

}  // namespace
