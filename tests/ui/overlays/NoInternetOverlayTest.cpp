/*
 * Drives the no-internet overlay with a reachability service whose value the tests set by hand. A
 * new value reaches the overlay through the connection controller's poll, so the tests step time
 * after each change instead of expecting an immediate reaction. They cover closing on
 * reconnection, ignoring reconnection once closed, and listening again on later openings. The
 * manager's closed event records the type names in order, which shows which overlay went away and
 * how often.
 */
#include "ui/overlays/NoInternetOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/InternetConnectionController.h"
#include "core/models/navparams/LoadingOverlayParams.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "framework/navigation/OverlayManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SystemScreensScene.h"

namespace {

using engine::NetworkReachability;
using Game::Scripts::Views::NoInternetOverlay;
using Qelvane::Controllers::InternetConnectionController;

class NoInternetOverlayTest : public ::testing::Test {
 protected:
  NoInternetOverlayTest() {
    // Device takes over ownership of the fake through the services, so the fixture keeps a plain
    // pointer to change the value later. That pointer may be used only while the installed
    // services live.
    auto fake = std::make_unique<engine::FixedReachability>(NetworkReachability::NotReachable);
    reachability = fake.get();
    engine::DeviceServices services;
    services.reachability = std::move(fake);
    engine::Device::Install(std::move(services));
    // Runs after the fake is installed, so the controller starts from the offline value.
    InternetConnectionController::Initialize();
    closedToken = scene.overlays->Closed().Subscribe([this](const std::string& type) { closed.push_back(type); });
  }

  // The connection is polled once a second of real time; a little more is sure to include a poll, and the
  // overlay's scale-out (0.2 s) ends within the added 0.3 s.
  void Switch(NetworkReachability value) {
    reachability->Set(value);
    scene.StepSeconds(1.05);
    scene.StepSeconds(0.3);
  }
  bool Shown() const { return testing_support::Shown(&overlay->GetGameObject()); }

  std::vector<std::string> closed;
  testing_support::LogRecorder recorder;
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
  engine::FixedReachability* reachability = nullptr;
  NoInternetOverlay* overlay = scene.View<NoInternetOverlay>("NoInternetOverlay");
  // Declared last and so destroyed first, while the scene it subscribes to and the list its
  // callback fills still exist.
  engine::Subscription closedToken;
};

TEST_F(NoInternetOverlayTest, ClosesItselfWhenTheConnectionReturns) {
  ASSERT_NE(overlay, nullptr);
  ASSERT_EQ(scene.overlays->Open("NoInternetOverlay"), overlay);
  // The value does not change here; the call just lets a poll pass, to show that polling alone
  // does not close the overlay.
  Switch(NetworkReachability::NotReachable);
  EXPECT_TRUE(Shown()) << "still offline";
  Switch(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(scene.overlays->ActiveOverlayView(), nullptr);
  EXPECT_EQ(closed, std::vector<std::string>{"NoInternetOverlay"});
}

TEST_F(NoInternetOverlayTest, ConnectivityAfterItClosedLeavesTheNextOverlayAlone) {
  ASSERT_NE(overlay, nullptr);
  int reports = 0;
  // Counts closings reported by this view itself, whereas closed lists the closings of every
  // overlay the manager handles.
  auto reported = overlay->Closed().Subscribe([&](bool) { ++reports; });
  scene.overlays->Open("NoInternetOverlay");
  scene.StepSeconds(0.5);
  scene.overlays->CloseButtonClicked();
  scene.StepSeconds(0.5);
  ASSERT_FALSE(Shown());
  // Puts another overlay in the active place before the connection returns. A listener left over
  // from the first opening could then close the wrong overlay or report a second closing.
  auto* loading = scene.overlays->Open(std::make_shared<Game::Scripts::Models::NavParams::LoadingOverlayParams>(false));
  ASSERT_NE(loading, nullptr);
  Switch(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(scene.overlays->ActiveOverlayView(), loading) << "the closed overlay no longer listens";
  EXPECT_EQ(reports, 1);

  // The active place is freed and the connection dropped again before reopening, so that the next
  // switch is once more a change from offline to online.
  scene.overlays->Close();
  Switch(NetworkReachability::NotReachable);
  scene.overlays->Open("NoInternetOverlay");
  Switch(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(Shown()) << "opened again, it closes again";
  EXPECT_EQ(reports, 2);
  // The three entries are the close by button, the loading overlay closed by the test, and the
  // close caused by the reconnection.
  EXPECT_EQ(closed, (std::vector<std::string>{"NoInternetOverlay", "LoadingOverlay", "NoInternetOverlay"}));
}

TEST_F(NoInternetOverlayTest, ListensAgainEachTimeItOpens) {
  ASSERT_NE(overlay, nullptr);
  // The second round fails if the overlay subscribes only on its first opening.
  for (int round = 0; round < 2; ++round) {
    scene.overlays->Open("NoInternetOverlay");
    Switch(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_FALSE(Shown()) << "round " << round;
    // Goes back offline after the check, so the next round opens without a connection.
    Switch(NetworkReachability::NotReachable);
  }
  EXPECT_EQ(closed, (std::vector<std::string>{"NoInternetOverlay", "NoInternetOverlay"}));
}

}  // namespace
