/*
 * Checks when the shared rate dialog shows itself, through its shown count and the log. Both tests
 * use the same instance, so its set-up and count carry over from one to the next within a process.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/sdk/RateDialog.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using engine::RateDialog;

// Holds only while nothing in the process has initialized the dialog, so this test has to run
// before the one below.
TEST(RateDialogTest, AskedBeforeItIsSetUpTheDialogShowsNothingAndSaysSo) {
  testing_support::LogRecorder recorder;
  RateDialog::Instance().Show();
  EXPECT_EQ(RateDialog::Instance().ShownCount(), 0);
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "before it was set up"));
}

TEST(RateDialogTest, DebugModeShowsTheDialogOfflineAndALaterSetUpReplacesEverything) {
  testing_support::LogRecorder recorder;
  engine::DeviceServices services;
  services.reachability = std::make_unique<engine::FixedReachability>();
  engine::Device::Install(std::move(services));
  RateDialog& dialog = RateDialog::Instance();
  engine::RateDialogConditions online;
  online.requireInternetConnection = true;
  dialog.Initialize("https://store.example/app", online, {"Rate us", "", "Rate", "Later", ""}, {});
  // Debug mode overrides the connection requirement, which would otherwise hold the dialog back
  // here.
  dialog.SetDebugMode(true);
  dialog.Show();
  EXPECT_EQ(dialog.ShownCount(), 1);
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Rate dialog shown: \"Rate us\" (Rate / Later)."));

  // Turned off so that the second showing can be explained only by the replaced conditions.
  // Initialize keeps the count, hence 2.
  dialog.SetDebugMode(false);
  dialog.Initialize("", {}, {"Again", "", "Yes", "No", ""}, {});
  dialog.Show();
  EXPECT_EQ(dialog.ShownCount(), 2) << "without the connection requirement it shows offline";
  EXPECT_EQ(dialog.StoreUrl(), "");
  EXPECT_EQ(dialog.Texts().title, "Again");
}

}  // namespace
