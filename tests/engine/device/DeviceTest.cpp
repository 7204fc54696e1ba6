/*
 * Checks the static Device access point: its defaults when nothing is installed, the replacement
 * of services through Install, and the desktop services. The installed services are process-wide
 * state that outlives a test. The first test therefore needs to run before any Install call, which
 * the default definition order gives. LogRecorder captures what the fallback services report,
 * since most of their effect is a log line.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/FixedReachability.h"
#include "engine/device/LoggingStorePageOpener.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Device;
using engine::LogType;
using engine::NetworkReachability;

TEST(DeviceTest, WithNothingInstalledEveryServiceHasASafeDefaultSaidOnce) {
  testing_support::LogRecorder recorder;
  // Asked twice on purpose: the second call must not add another warning.
  EXPECT_EQ(Device::GetReachability().Current(), NetworkReachability::NotReachable);
  EXPECT_EQ(Device::GetReachability().Current(), NetworkReachability::NotReachable);
  bool answered = false;
  Device::GetAdvertisingIdProvider().Request([&](const std::string&, bool, const std::string&) { answered = true; });
  Device::GetVibrator().Vibrate();
  Device::GetStorePageOpener().Open("https://play.example.com/store/apps/details?id=com.example.game");
  EXPECT_FALSE(answered) << "a platform without an advertising id never answers";
  // One warning for each of the four services used above: reachability, advertising id, vibration
  // and store page. The repeated reachability call would make it five if the warning were not
  // limited to once.
  EXPECT_EQ(recorder.Count(LogType::Warning, "was installed on the device"), 4);
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Vibration requested"));
  EXPECT_TRUE(recorder.Contains(
      LogType::Info, "Would open the store page https://play.example.com/store/apps/details?id=com.example.game"));
}

TEST(DeviceTest, TheInstalledServicesAnswerUntilTheyAreUninstalled) {
  engine::DeviceServices services;
  auto reachability = std::make_unique<engine::FixedReachability>(NetworkReachability::ReachableViaCarrierDataNetwork);
  // Ownership moves to Device below, so this raw pointer is the test's only handle for changing
  // the answer. It is not used after the next Install, which supplies other services.
  engine::FixedReachability* fake = reachability.get();
  services.reachability = std::move(reachability);
  Device::Install(std::move(services));
  EXPECT_EQ(Device::GetReachability().Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
  // The change shows at once, so Device has to ask the installed object on each call and not keep
  // an earlier answer.
  fake->Set(NetworkReachability::NotReachable);
  EXPECT_EQ(Device::GetReachability().Current(), NetworkReachability::NotReachable);
  // The forced modes make the result independent of the machine's real network: Online answers as
  // a local area network, Offline as not reachable.
  Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Online));
  EXPECT_EQ(Device::GetReachability().Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Offline));
  EXPECT_EQ(Device::GetReachability().Current(), NetworkReachability::NotReachable);
}

TEST(DeviceTest, TheTemporaryCacheLivesUnderTheDataFolder) {
  testing_support::TempFolder folder;
  Device::Install(engine::DesktopDeviceServices(folder.Path() / "data", engine::ReachabilityMode::Offline));
  std::filesystem::path cache = Device::TemporaryCachePath();
  EXPECT_EQ(cache, folder.Path() / "data" / "cache");
  // The test never creates data or cache itself, so the folder must have been made by the time the
  // path is returned.
  EXPECT_TRUE(std::filesystem::is_directory(cache));
}

TEST(DeviceTest, TheDesktopStorePageOpenerLogsOnlyPlainHttpsAddresses) {
  testing_support::LogRecorder recorder;
  engine::LoggingStorePageOpener opener;
  // Refused in turn: plain http, two other schemes, a line break that would start a forged log
  // line, a space in the host, a missing host and an empty address.
  for (const char* refused : {"http://play.example.com/", "javascript:alert(1)", "file:///etc/passwd",
                              "https://play.example.com/\r\n[Info] forged", "https://a b", "https://", ""}) {
    SCOPED_TRACE(refused);
    // Without this, the error from the previous address would satisfy the check for the current
    // one.
    recorder.Clear();
    opener.Open(refused);
    EXPECT_TRUE(recorder.Contains(LogType::Error, "Refused to open the store page"));
    EXPECT_FALSE(recorder.Contains(LogType::Info, "Would open"));
    // The refusal may mention the address but must not carry its raw line breaks, so one entry
    // stays one line.
    for (const auto& entry : recorder.Entries()) EXPECT_EQ(entry.message.find_first_of("\r\n"), std::string::npos);
  }
}

}  // namespace
