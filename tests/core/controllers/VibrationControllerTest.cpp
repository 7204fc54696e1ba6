/*
 * Checks which vibration requests reach the device and what they log. The fixture installs a
 * counting vibrator, and each parameter set gives the player's setting, the requested intensity,
 * the expected number of vibrations and the exact warning lines. A request passes through the
 * setting first and the intensity second, so a count of zero can come from either, and the log
 * tells them apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/controllers/VibrationController.h"
#include "core/models/PlayerData.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Game::Scripts::Models::PlayerData;
using Intensity = Qelvane::Controllers::VibrationController::Intensity;
using Qelvane::Controllers::VibrationController;

// The device takes ownership of the vibrator, so the count is kept outside it, in the fixture,
// through a reference. That integer must outlive every Vibrate call.
class CountingVibrator final : public engine::Vibrator {
 public:
  explicit CountingVibrator(int& count) : count_(count) {}
  void Vibrate() override { ++count_; }

 private:
  int& count_;
};

struct VibrationCase {
  bool setting;
  Intensity intensity;
  int vibrations;
  // The complete list in order, not a selection: an extra or missing warning fails the case.
  std::vector<std::string> lines;
};

class VibrationControllerTest : public ::testing::TestWithParam<VibrationCase> {
 protected:
  VibrationControllerTest() {
    engine::DeviceServices services;
    services.reachability = std::make_unique<engine::FixedReachability>();
    services.vibrator = std::make_unique<CountingVibrator>(vibrations);
    engine::Device::Install(std::move(services));
    run.BringUp();
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  }

  int vibrations = 0;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
};

TEST_P(VibrationControllerTest, OnlyDefaultVibratesAndOnlyWhileTheSettingIsOn) {
  const VibrationCase& c = GetParam();
  PlayerData::SetVibration(c.setting);
  // Drops whatever bring-up and the change of setting logged, because the full list of warnings is
  // compared below.
  recorder.Clear();
  VibrationController::Vibrate(c.intensity);
  EXPECT_EQ(vibrations, c.vibrations);
  EXPECT_EQ(recorder.Messages(LogType::Warning), c.lines);
}

const std::string kStart = "[DEBUG] [VibrationController] : Vibrated Start. Intensity: ";

// With the setting on, each intensity logs the start line, but Default alone vibrates and adds a
// second line. With it off, not even the start line appears.
INSTANTIATE_TEST_SUITE_P(
    Intensities, VibrationControllerTest,
    ::testing::Values(VibrationCase{true,
                                    Intensity::Default,
                                    1,
                                    {kStart + "Default",
                                     "[DEBUG] [VibrationController] : Vibrated Default. Intensity: Default"}},
                      VibrationCase{true, Intensity::Soft, 0, {kStart + "Soft"}},
                      VibrationCase{true, Intensity::Normal, 0, {kStart + "Normal"}},
                      VibrationCase{true, Intensity::Hard, 0, {kStart + "Hard"}},
                      VibrationCase{false, Intensity::Default, 0, {}}, VibrationCase{false, Intensity::Hard, 0, {}}));

}  // namespace
