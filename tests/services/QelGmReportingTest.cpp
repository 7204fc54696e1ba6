#include "services/QelGmReporting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/gm/QelGm.h"
#include "engine/net/HttpClient.h"
#include "framework/log/QelLog.h"
#include "services/QelAd.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdNetworkResult;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmReporting;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr double kFrame = 1.0 / 64.0;  // frames that add up to whole and half seconds exactly

class QelGmReportingTest : public ::testing::Test {
 protected:
  QelGmReportingTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    backend.AddPath(QelGmReporting::kUpdateSessionPath, {});
    run.BringUp();
    QelGm::CreateModules();
  }

  void Handshake() {
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
  }

  // Plays for the given seconds between a resume and a pause.
  void Play(double seconds) {
    run.sim.engine.DispatchPause(false);
    run.sim.StepSeconds(seconds, kFrame);
    run.sim.engine.DispatchPause(true);
  }

  // Waits for the n-th session report and returns its fields.
  Fields Report(size_t n) {
    const char* path = QelGmReporting::kUpdateSessionPath;
    EXPECT_TRUE(run.sim.StepUntil([&] { return backend.RequestsTo(path).size() >= n; }, std::chrono::seconds(5)));
    auto requests = backend.RequestsTo(path);
    return requests.size() >= n ? requests[n - 1].fields : Fields{};
  }

  static Fields Expected(int duration, int rewarded, int interstitial, int banner) {
    return {{"playerId", "9007199254740993"},
            {"duration", std::to_string(duration)},
            {"rewardedWatched", std::to_string(rewarded)},
            {"interstitialWatched", std::to_string(interstitial)},
            {"bannerWatched", std::to_string(banner)}};
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
};

TEST_F(QelGmReportingTest, EachStretchBetweenPausesIsReportedWithItsAdsAndRoundedHalfToEven) {
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "Default");
  Play(2.0);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "QelGm is NOT Initialized yet!"));
  Handshake();

  run.sim.engine.DispatchPause(false);
  run.sim.StepSeconds(3.4, kFrame);
  QelAd::RaiseAdStarted(AdFormat::RewardedVideo, "Default");
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "Default");
  QelAd::RaiseAdStarted(AdFormat::Banner, "Default");
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::Fill);
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::NoFill);
  QelAd::RaiseAdRequestResult(AdFormat::Banner, "Default", AdNetworkResult::Fail);
  QelAd::RaiseAdRequestResult(AdFormat::Interstitial, "Default", AdNetworkResult::Fill);
  run.sim.engine.DispatchPause(true);
  EXPECT_EQ(Report(1), Expected(3, 1, 1, 1)) << "ads before the handshake are not counted";

  Play(2.5);
  EXPECT_EQ(Report(2), Expected(2, 0, 0, 0));
  Play(3.5);
  EXPECT_EQ(Report(3), Expected(4, 0, 0, 0));
}

TEST_F(QelGmReportingTest, AStretchTooShortIsRefusedAndItsAdsGoIntoTheNextReport) {
  Handshake();
  run.sim.engine.DispatchPause(false);
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "Default");
  run.sim.StepSeconds(0.4, kFrame);
  run.sim.engine.DispatchPause(true);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Duration can NOT be lower than 1!"));
  Play(1.0);
  EXPECT_EQ(Report(1), Expected(1, 0, 1, 0));
  EXPECT_EQ(backend.RequestsTo(QelGmReporting::kUpdateSessionPath).size(), 1u);
}

}  // namespace
