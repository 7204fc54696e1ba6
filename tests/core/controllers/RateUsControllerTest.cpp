/*
 * Follows the rating prompt from the controller's Initialize, which configures the shared
 * RateDialog with conditions and localized texts, to Show, which displays it if a connection
 * exists. The fixture installs a controllable reachability service and brings the player data up
 * before each case. Cases that need real texts write a small term file and create a Localization
 * before Initialize, since the texts are resolved during that call. Further cases cover missing
 * terms and the defaults of the remotely tunable values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/controllers/RateUsController.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/sdk/RateDialog.h"
#include "flow/GameController.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogType;
using engine::NetworkReachability;
using Qelvane::Controllers::RateUsController;

// The recorder and the run are constructed before the constructor body starts, so the recorder
// already exists when BringUp is called.
class RateUsControllerTest : public ::testing::Test {
 protected:
  RateUsControllerTest() {
    auto fixed = std::make_unique<engine::FixedReachability>();
    // The raw pointer must be taken before the move, which leaves the unique_ptr null. It does not
    // own the service; it lets a case change the connection after the device has taken it over.
    reachability = fixed.get();
    engine::DeviceServices services;
    services.reachability = std::move(fixed);
    engine::Device::Install(std::move(services));
    run.BringUp();
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::FixedReachability* reachability = nullptr;
};

TEST_F(RateUsControllerTest, InitialiseNamesTheAppAndSetsTheDialogUpToShowWheneverOnline) {
  testing_support::TempFolder terms;
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before Localization reads the folder.
  std::ofstream(terms.Path() / "en.json") << R"({"language": "English", "code": "en", "terms": {
      "RateUs/NativeTitle": "Enjoying {[AppName]}?", "RateUs/NativeDescription": "Tell us in the store.",
      "RateUs/RateButton": "Rate now", "RateUs/NotInterested": "Not now"}})";
  // Initialize is not handed this object, so it has to exist beforehand and stay alive while the
  // texts are looked up.
  engine::Localization localization(terms.Path());
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  RateUsController::Instance().Initialize();
  EXPECT_TRUE(recorder.Contains(LogType::Info, "[RateUsController] : Initialize"));
  EXPECT_EQ(run.Hub().GlobalTextParameters()->GetParameterValue("AppName"), "zintar");

  const engine::RateDialog& dialog = engine::RateDialog::Instance();
  ASSERT_TRUE(dialog.IsInitialized());
  EXPECT_FALSE(dialog.DebugMode());
  EXPECT_EQ(dialog.StoreUrl(), "") << "no store page on the desktop";
  const engine::RateDialogConditions& conditions = dialog.Conditions();
  // With zero sessions, zero events and zero delays nothing postpones the dialog; the internet
  // connection is the one condition left.
  EXPECT_EQ(conditions.minSessionCount, 0);
  EXPECT_EQ(conditions.minCustomEventCount, 0);
  EXPECT_EQ(conditions.delayAfterInstallSeconds, 0.0);
  EXPECT_EQ(conditions.delayAfterLaunchSeconds, 0.0);
  EXPECT_EQ(conditions.postponeCooldownSeconds, 0.0);
  EXPECT_TRUE(conditions.requireInternetConnection);
  // The term contains {[AppName]}, which is replaced by the parameter value checked above.
  EXPECT_EQ(dialog.Texts().title, "Enjoying zintar?") << "the product name through the AppName parameter";
  EXPECT_EQ(dialog.Texts().message, "Tell us in the store.");
  EXPECT_EQ(dialog.Texts().rateButton, "Rate now");
  EXPECT_EQ(dialog.Texts().postponeButton, "Not now");
  EXPECT_EQ(dialog.Texts().rejectButton, "") << "no reject button";
  EXPECT_TRUE(dialog.Settings().useIosNativeReviewPrompt);
}

TEST_F(RateUsControllerTest, InARightToLeftLanguageTheDialogGetsItsTextsInDrawingOrder) {
  testing_support::TempFolder terms;
  // The raw string needs the "json" delimiter because the rate button's text ends in a parenthesis
  // followed by a quote, which would close a plain raw string early.
  std::ofstream(terms.Path() / "he.json") << R"json({"language": "Hebrew", "code": "he", "rightToLeft": true,
      "terms": {"RateUs/NativeTitle": "נהנים {[AppName]}?", "RateUs/NativeDescription": "דרגו",
      "RateUs/RateButton": "(דרגו)", "RateUs/NotInterested": "לא"}})json";
  engine::Localization localization(terms.Path(), "he");
  RateUsController::Instance().Initialize();
  const engine::RateDialogTexts& texts = engine::RateDialog::Instance().Texts();
  // The order of the whole line is reversed, so the question mark comes first and the Hebrew
  // letters run backwards, but the Latin run "zintar" keeps its own order.
  EXPECT_EQ(texts.title, "?zintar םינהנ") << "the app's name still reads left to right";
  EXPECT_EQ(texts.message, "וגרד");
  // Reversal alone would give ")" first and "(" last. Each bracket is also swapped for its
  // partner, so that the pair still encloses the word.
  EXPECT_EQ(texts.rateButton, "(וגרד)") << "brackets mirrored";
  EXPECT_EQ(texts.postponeButton, "אל");
}

TEST_F(RateUsControllerTest, WithoutTheirTermsTheTextsShowTheTermNames) {
  // No Localization is created in this case, so each lookup falls back to the term's own name
  // instead of an empty text.
  RateUsController::Instance().Initialize();
  EXPECT_EQ(engine::RateDialog::Instance().Texts().title, "RateUs/NativeTitle");
  EXPECT_EQ(engine::RateDialog::Instance().Texts().postponeButton, "RateUs/NotInterested");
}

TEST_F(RateUsControllerTest, ShowShowsTheDialogOnlyWhileAConnectionExists) {
  RateUsController::Instance().Initialize();
  // The fixture leaves the reachability at its initial state, which counts as offline, so this
  // call is dropped with a log line.
  RateUsController::Instance().Show();
  EXPECT_EQ(engine::RateDialog::Instance().ShownCount(), 0);
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Rate dialog not shown: it needs an internet connection."));
  reachability->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  RateUsController::Instance().Show();
  // The count is 1, not 2: the earlier offline call was not queued for later.
  EXPECT_EQ(engine::RateDialog::Instance().ShownCount(), 1);
}

TEST_F(RateUsControllerTest, TheRemoteSettingsStartAtTheirBuiltInValues) {
  RateUsController& controller = RateUsController::Instance();
  // The comparison is exact, without tolerance, so the default must be the very float 0.1f.
  EXPECT_EQ(controller.RateUsProbability.Get(), 0.1f);
  EXPECT_EQ(controller.RateUsProbability.RemoteKey(), "rateUsProbability");
  EXPECT_EQ(controller.RateUsRewardSubscriptionDuration.Get(), 3);
  EXPECT_EQ(controller.RateUsRewardSubscriptionDuration.RemoteKey(), "rateUsRewardSubscriptionDuration");
  EXPECT_EQ(controller.RateUsTotalPlayCount.Get(), 5);
  EXPECT_EQ(controller.RateUsTotalPlayCount.RemoteKey(), "rateUsTotalPlayCount");
}

}  // namespace
