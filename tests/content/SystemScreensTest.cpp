/*
 * Checks how the system screens are registered and whether their texts can be translated, without
 * drawing anything. The scene installs the screens under a popup and an overlay manager, and the
 * tests reach them by content type or by class. Missing translations are found indirectly: the
 * screens are opened one after another while a recorder collects the log, which is searched for
 * localization errors at the end.
 */
#include "content/SystemScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/OverlayParams.h"
#include "framework/navigation/models/PopupParams.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SystemScreensScene.h"
#include "ui/overlays/AdsNotReadyOverlay.h"
#include "ui/overlays/LoadingOverlay.h"
#include "ui/overlays/NoInternetOverlay.h"
#include "ui/popups/ClaimRewardPopup.h"
#include "ui/popups/GeneralInformationPopup.h"
#include "ui/popups/LanguagePopup.h"
#include "ui/popups/UpdateRequiredPopup.h"

namespace {

namespace views = Game::Scripts::Views;
namespace models = Qelvane::Plugins::QelNavigation::Models;

// The order of the members matters: the recorder is listening before the texts are loaded, and the
// texts are there before the scene builds its screens.
class SystemScreensTest : public ::testing::Test {
 protected:
  testing_support::LogRecorder recorder;
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
};

TEST_F(SystemScreensTest, EachScreenIsRegisteredUnderItsContentTypeAndStartsHidden) {
  // Asking for the concrete class checks the type name and the class behind it together.
  EXPECT_NE(scene.View<views::GeneralInformationPopup>("GeneralInfoPopup"), nullptr);
  EXPECT_NE(scene.View<views::LanguagePopup>("LanguagePopup"), nullptr);
  EXPECT_NE(scene.View<views::UpdateRequiredPopup>("UpdateRequiredPopup"), nullptr);
  EXPECT_NE(scene.View<views::ClaimRewardPopup>("QelRewardPopup"), nullptr);
  EXPECT_NE(scene.View<views::LoadingOverlay>("LoadingOverlay"), nullptr);
  EXPECT_NE(scene.View<views::NoInternetOverlay>("NoInternetOverlay"), nullptr);
  EXPECT_NE(scene.View<views::AdsNotReadyOverlay>("AdsNotReadyOverlay"), nullptr);
  for (const char* type : {"GeneralInfoPopup", "LanguagePopup", "UpdateRequiredPopup", "QelRewardPopup",
                           "LoadingOverlay", "NoInternetOverlay", "AdsNotReadyOverlay"}) {
    // The common base class lets one loop cover popups and overlays alike. The null check has to
    // stop the test, because the view is used right after it.
    auto* view = scene.View<models::ContentBase>(type);
    ASSERT_NE(view, nullptr) << type;
    EXPECT_FALSE(testing_support::Shown(&view->GetGameObject())) << type;
  }
  EXPECT_EQ(scene.popups->GetDefinition<views::LanguagePopup>(), scene.View<views::LanguagePopup>("LanguagePopup"))
      << "registered before the managers started, so they know the views by class too";
}

TEST_F(SystemScreensTest, EveryTextTheScreensShowHasAnEnglishTerm) {
  for (const char* type : {"LanguagePopup", "UpdateRequiredPopup"}) {
    // Opening by type name alone is enough for these screens, as they need no data of their own.
    // The time that follows lets them put up their texts.
    ASSERT_NE(scene.popups->Open(std::make_shared<models::PopupParams>(type)), nullptr) << type;
    scene.StepSeconds(0.5);
    scene.popups->CloseNow();
    scene.StepSeconds(0.1);
  }
  for (const char* type : {"LoadingOverlay", "NoInternetOverlay", "AdsNotReadyOverlay"}) {
    ASSERT_NE(scene.overlays->Open(std::make_shared<models::OverlayParams>(type)), nullptr) << type;
    scene.StepSeconds(0.5);
    // Each overlay is closed and given time to leave, so the next one opens with none showing.
    scene.overlays->Close();
    scene.StepSeconds(0.5);
  }
  // A missing term does not fail where it is looked up but leaves an error in the log, so one
  // search covers all the screens opened above. The messages are printed to show which term it
  // was.
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "Localization:"))
      << testing::PrintToString(recorder.Messages(engine::LogType::Error));
}

}  // namespace
