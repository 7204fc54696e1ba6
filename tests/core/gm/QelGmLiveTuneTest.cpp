/*
 * Checks how the live tuner settles on a quality level from measured frame rates, a level sent by
 * the backend or one saved earlier, and how it reports the result. The fixture completes a
 * handshake without a network, builds a tuner and steps a simulated engine with fixed frame
 * durations, so a chosen frame rate stands for a fast or slow device. Applied levels and completed
 * tunings are collected through the tuner's events and compared as lists. The report tests at the
 * end add a loopback backend and follow the result over HTTP.
 */
#include "core/gm/QelGmLiveTune.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gm/QelGm.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FrameRate.h"
#include "engine/render/Screen.h"
#include "framework/log/QelLog.h"
#include "framework/utility/DeviceUtility.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmLiveTune;
using Source = QelGmLiveTune::LiveTuneSource;
using Ints = std::vector<int>;
using Strings = std::vector<std::string>;
using Fields = std::vector<std::pair<std::string, std::string>>;
using testing_support::LoopbackBackend;

// Frame durations that are exact in binary, so every sample reads the same frame rate.
constexpr double k64Fps = 1.0 / 64;
constexpr double k56Fps = 9.0 / 512;  // 56.89
constexpr double k51Fps = 5.0 / 256;  // 51.2
constexpr double k42Fps = 3.0 / 128;  // 42.67
constexpr double k36Fps = 7.0 / 256;  // 36.57
constexpr double k32Fps = 1.0 / 32;
constexpr double k25Fps = 5.0 / 128;  // 25.6
constexpr double k21Fps = 3.0 / 64;   // 21.33
constexpr double k16Fps = 1.0 / 16;

// No default case, so compilers that check switches over enums can point out a source added later.
// The last return covers a value outside the enum.
const char* SourceName(Source source) {
  switch (source) {
    case Source::None: return "None";
    case Source::Remote: return "Remote";
    case Source::Runtime: return "Runtime";
  }
  return "?";
}

class QelGmLiveTuneTest : public ::testing::Test {
 protected:
  QelGmLiveTuneTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    Online(true);
  }
  // The debug switch and the installed device are process-wide, not members, so they are reset by
  // hand for the next test.
  ~QelGmLiveTuneTest() override {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false;
    engine::Device::Uninstall();
  }

  // Installs a whole new set of device services, so tests can call it again in the middle to
  // change the connection.
  void Online(bool online) {
    engine::DeviceServices services;
    services.reachability = std::make_unique<engine::FixedReachability>(
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable);
    engine::Device::Install(std::move(services));
  }

  // A successful handshake reply; replyLevel is the raw JSON of its "qualitySetting", when it has one.
  static void Handshake(std::optional<std::string> replyLevel = std::nullopt, bool liveTuneEnabled = true) {
    // Builds JSON inside JSON: with level "6" the text becomes
    // {"playerId":5,"gameSettings":"{\"liveTuneEnabled\":true}","qualitySetting":"6"}. Because the
    // level is pasted in raw, the caller decides whether it is a string, an integer or a malformed
    // value.
    std::string json = R"({"playerId":5,"gameSettings":"{\"liveTuneEnabled\":)";
    json += liveTuneEnabled ? "true" : "false";
    json += R"(}")";
    if (replyLevel) {
      json += R"(,"qualitySetting":)";
      json += *replyLevel;
    }
    json += "}";
    // Goes straight to the completion step, so the text needs no ServerReturnCode.
    QelGm::CompleteHandshake(engine::json::Parse(json).value->AsObject());
  }

  void MakeTuner() {
    // The tokens belong to the old tuner's events and are dropped before the assignment below
    // destroys that tuner. Subscribing after construction misses nothing, because a level is
    // applied one physics step after the reply at the earliest.
    completedToken.reset();
    appliedToken.reset();
    tuner = std::make_unique<QelGmLiveTune>();
    appliedToken.emplace(tuner->QualitySettingsApplied().Subscribe([this](int level) { applied.push_back(level); }));
    completedToken.emplace(tuner->TuningCompleted().Subscribe([this](int level, int fps, Source source) {
      completed.push_back(std::to_string(level) + " at " + std::to_string(fps) + " fps, " + SourceName(source));
    }));
  }

  // The start of tuning: the one-physics-step wait and, without a start level, the two-second quick tune.
  void Begin(double frameSeconds) { sim.StepSeconds(4.5, frameSeconds); }

  // One match: the five-second snapshot taken at its start, judged at its end.
  void Match(double frameSeconds) {
    // Eight seconds leave three to spare after the five-second snapshot, so it is complete when
    // ApplyResult judges it.
    tuner->TakeSnapshot(5);
    sim.StepSeconds(8.0, frameSeconds);
    tuner->ApplyResult();
  }

  std::optional<int> Saved() const { return engine::PlayerPrefs::Store().TryGetInt("qualitySetting"); }

  Ints applied;
  Strings completed;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs{sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
  // Declared ahead of its tokens and after the engine and the preferences, so on destruction the
  // tokens go first, then the tuner, then what it runs on.
  std::unique_ptr<QelGmLiveTune> tuner;
  std::optional<engine::Subscription> appliedToken;
  std::optional<engine::Subscription> completedToken;
};

TEST_F(QelGmLiveTuneTest, CalculateQualitySettingScalesTheFrameRateToTheLevelsRoundingHalvesToEven) {
  struct Case {
    float fps;
    int target;
    int level;
  };
  // The fractions noted beside the cases fit 1 + 9 * fps / target: 30 at 60 gives 5.5, and 18 at
  // 30 gives 6.4. Results outside 1 to 10 are clamped.
  const std::vector<Case> cases = {
      {30, 60, 6},   // 5.5 goes to the even 6
      {15, 60, 3},   // 3.25
      {25, 60, 5},   // 4.75
      {10, 60, 2},   // 2.5 goes to the even 2
      {7, 18, 4},    // 4.5 goes to the even 4
      {18, 30, 6},   // 6.4
      {0, 60, 1},    // clamped up
      {200, 60, 10}, // clamped down
  };
  for (const Case& c : cases)
    EXPECT_EQ(QelGmLiveTune::CalculateQualitySetting(c.fps, c.target), c.level) << c.fps << " fps at " << c.target;
}

// Level 10 is the starting point, so it counts as the level before the backend's 6 or the quick
// tune's 5. Completed tunings name the frame rate cut to a whole number, so 56.89 appears as 56.
TEST_F(QelGmLiveTuneTest, ApplyResultMovesTheLevelOrMakesItFinalByHowTheLastSnapshotCompares) {
  struct Case {
    const char* name;
    std::optional<std::string> replyLevel;  // none: the quick tune measures the start
    double startFrame;
    std::vector<double> matches;
    Ints applied;
    Strings completed;
    std::optional<int> saved;
    int targetFps;
  };
  // In the much-worse case the tuner came from 10 to 6, and the fall from 64 to 42.67 fps sends it
  // to (10 + 6) / 2 = 8. A fall from 51.2 to 42.67 counts as a little worse and returns it to 10
  // for good. The last case goes on from 8: 36.57 is a little worse than 42.67, which points back
  // to 6. That level was tried already, so the best measured one is made final, 6 at 64 fps.
  const std::vector<Case> cases = {
      {"fast device: no quick tune, the first match reaches the target", std::nullopt, k51Fps, {k64Fps}, {},
       {"10 at 64 fps, Runtime"}, 10, 60},
      {"slow device: the quick tune's level, then a worse match drops the target and goes one lower", std::nullopt,
       k25Fps, {k16Fps}, {5, 4}, {}, std::nullopt, 30},
      {"backend level: the first match is not judged, the second reaches the target", "\"6\"", k64Fps,
       {k42Fps, k56Fps}, {6}, {"6 at 56 fps, Remote"}, 6, 60},
      {"nothing changed between two matches: stay", "\"6\"", k64Fps, {k42Fps, k42Fps}, {6}, {"6 at 42 fps, Remote"},
       6, 60},
      {"much worse: halfway between the last two levels", "\"6\"", k64Fps, {k64Fps, k42Fps}, {6, 8}, {},
       std::nullopt, 60},
      {"a little worse: back to the level before, final", "\"6\"", k64Fps, {k51Fps, k42Fps}, {6, 10},
       {"10 at 42 fps, Runtime"}, 10, 60},
      {"far better at target: one higher is a level tried, so the best measured one is final", std::nullopt, k25Fps,
       {k21Fps, k32Fps}, {5, 4, 4}, {"4 at 32 fps, Runtime"}, 4, 30},
      {"a little worse back to a level tried: the best one is final, once", "\"6\"", k64Fps,
       {k64Fps, k42Fps, k36Fps}, {6, 8, 6}, {"6 at 64 fps, Remote"}, 6, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    applied.clear();
    completed.clear();
    // A final level is saved, and a saved level ends tuning at once, so without this the first
    // case would decide all the later ones.
    engine::PlayerPrefs::Store().DeleteKey("qualitySetting");
    Handshake(c.replyLevel);
    MakeTuner();
    Begin(c.startFrame);
    for (double frame : c.matches) Match(frame);
    // The list keeps repeats: {5, 4, 4} means level 4 was applied again when it became final.
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(Saved(), c.saved);
    EXPECT_EQ(tuner->TargetFps(), c.targetFps);
    EXPECT_EQ(tuner->IsTuningCompleted(), !c.completed.empty());
  }
}

TEST_F(QelGmLiveTuneTest, ASavedLevelIsAppliedOnePhysicsStepAfterTheReplyAndNothingIsMeasured) {
  engine::PlayerPrefs::Store().SetInt("qualitySetting", 7);
  MakeTuner();
  EXPECT_FALSE(tuner->IsLiveTuneEnabled()) << "off until a handshake allows it";
  sim.StepSeconds(1.0);
  EXPECT_TRUE(applied.empty()) << "tuning waits for the handshake";
  Handshake("\"3\"");
  EXPECT_TRUE(applied.empty());
  // Two frames are enough for the physics step that separates the reply from the applied level.
  sim.StepFrames(2);
  EXPECT_EQ(applied, Ints{7}) << "the save wins over the backend's level";
  EXPECT_TRUE(tuner->IsTuningCompleted());
  EXPECT_EQ(engine::FrameRate::Target(), 60);
  EXPECT_FALSE(engine::FrameRate::VSync());
  // A slow match after completion must change nothing; its snapshot is refused with the warning
  // checked below.
  Match(k16Fps);
  sim.StepSeconds(5.0);
  EXPECT_EQ(applied, Ints{7});
  EXPECT_TRUE(completed.empty()) << "a saved level is neither reported nor announced";
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "Tuning is already completed"));
}

TEST_F(QelGmLiveTuneTest, TheTunerRecordsTheScreenSizeWhenTuningBegins) {
  engine::Screen::SetResolution(720, 1280);
  MakeTuner();
  // Zero means tuning has not begun. The size is taken during the handshake call itself, before a
  // frame is stepped, so the later change of resolution does not reach it.
  EXPECT_EQ(tuner->InitialWidth(), 0);
  Handshake();
  engine::Screen::SetResolution(360, 640);
  EXPECT_EQ(tuner->InitialWidth(), 720);
  EXPECT_EQ(tuner->InitialHeight(), 1280);
}

TEST_F(QelGmLiveTuneTest, AMissingMalformedOrOfflineBackendLevelFallsBackToTheQuickTune) {
  struct Case {
    const char* name;
    std::optional<std::string> replyLevel;
    bool online;
    const char* logged;
    LogType level;
  };
  // The level may arrive as text or as a plain integer, but not as a fraction or a word. Offline,
  // even a valid level is passed over, and no message is checked for that case.
  const std::vector<Case> cases = {
      {"missing", std::nullopt, true, "Server did NOT return any QualitySetting", LogType::Warning},
      {"not an integer", "\"six\"", true, "Server returned MALFORMED QualitySetting", LogType::Error},
      {"a fraction", "6.5", true, "Server returned MALFORMED QualitySetting", LogType::Error},
      {"offline", "\"6\"", false, nullptr, LogType::Info},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    applied.clear();
    recorder.Clear();
    Online(c.online);
    Handshake(c.replyLevel);
    MakeTuner();
    Begin(k25Fps);
    // At 25.6 fps against the target of 60 the level is 1 + 9 * 25.6 / 60 = 4.84, rounded to 5.
    // None of these cases reaches a final level, so no save carries over to the next.
    EXPECT_EQ(applied, Ints{5}) << "the quick tune's level for 25.6 fps";
    if (c.logged != nullptr) {
      EXPECT_TRUE(recorder.Contains(c.level, c.logged));
    }
  }
  Online(true);
  applied.clear();
  Handshake("7");
  MakeTuner();
  Begin(k25Fps);
  EXPECT_EQ(applied, Ints{7}) << "a plain JSON integer is read as well";
}

TEST_F(QelGmLiveTuneTest, TheFirstMatchAfterABackendLevelIsSkippedWithAMessage) {
  Handshake("\"6\"");
  MakeTuner();
  Begin(k64Fps);
  // The rate is low enough that judging this match would drop the target to 30, as it does for the
  // slow device in the table above.
  Match(k16Fps);
  EXPECT_TRUE(recorder.Contains(LogType::Warning,
                                "Config applied but previous snapshot is NOT available. Wait for next capture."));
  EXPECT_EQ(applied, Ints{6});
  EXPECT_EQ(tuner->TargetFps(), 60) << "the skipped match does not judge the device";
  // The skipped match still used up its snapshot, so a second call finds none.
  tuner->ApplyResult();
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "No Snapshot to Apply"));
}

TEST_F(QelGmLiveTuneTest, ASnapshotWaitingToBeJudgedRefusesTheNextOne) {
  Handshake("\"6\"");
  MakeTuner();
  Begin(k64Fps);
  tuner->TakeSnapshot(5);
  // The snapshot finishes here and is left unjudged on purpose; ApplyResult has to come between
  // two snapshots.
  sim.StepSeconds(8.0, k64Fps);
  tuner->TakeSnapshot(5);
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "There is unapplied results. Snapshot will NOT be taken"));
}

TEST_F(QelGmLiveTuneTest, TuningSwitchedOffOnTheDeviceOrByTheBackendNeverAppliesOrSavesALevel) {
  struct Case {
    const char* name;
    std::optional<int> localSwitch;
    bool backendSwitch;
  };
  // The device switch and the backend must both allow tuning. A stored 2 turns it off just as 0
  // does, while no stored value leaves the decision to the backend.
  const std::vector<Case> cases = {
      {"device switch 0", 0, true},
      {"device switch 2", 2, true},
      {"backend switch off", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    applied.clear();
    engine::PlayerPrefs::Store().DeleteKey("LiveTuneEnabled");
    if (c.localSwitch) engine::PlayerPrefs::Store().SetInt("LiveTuneEnabled", *c.localSwitch);
    Handshake("\"6\"", c.backendSwitch);
    MakeTuner();
    Begin(k16Fps);
    Match(k16Fps);
    Match(k64Fps);
    EXPECT_FALSE(tuner->IsLiveTuneEnabled());
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(Saved().has_value());
    // The screen size is recorded when tuning begins, so a width of zero shows that it did not
    // begin at all.
    EXPECT_EQ(tuner->InitialWidth(), 0);
  }
}

TEST_F(QelGmLiveTuneTest, AFinalLevelIsSavedForTheNextLaunchWhichAppliesItAtOnce) {
  Handshake();
  MakeTuner();
  Begin(k51Fps);
  Match(k64Fps);
  EXPECT_TRUE(applied.empty()) << "level 10 was never left";
  EXPECT_EQ(Saved(), 10);
  // The engine's frame rate target becomes the measured 64 here, above the 60 that the tuner aimed
  // for.
  EXPECT_EQ(engine::FrameRate::Target(), 64) << "the final level runs at the rate it measured";
  // A new tuner over the same preferences plays the next launch. It applies level 10 although the
  // first one never had to, since it finds the level in the save.
  MakeTuner();
  sim.StepFrames(2);
  EXPECT_EQ(applied, Ints{10});
  EXPECT_TRUE(tuner->IsTuningCompleted());
}

class QelGmLiveTuneReportTest : public QelGmLiveTuneTest {
 protected:
  // Backend level 6; the third match goes a little worse and back to level 6, whose first match measured best.
  void TuneToTheEnd() {
    Handshake("\"6\"");
    MakeTuner();
    Begin(k64Fps);
    Match(k64Fps);
    Match(k42Fps);
    Match(k36Fps);
  }

  bool WaitForLog(LogType type, const std::string& text) {
    // The answer comes from a real loopback server, so the engine is stepped until the message
    // appears, for ten seconds at most.
    return sim.StepUntil([&] { return recorder.Contains(type, text); }, std::chrono::seconds(10));
  }

  LoopbackBackend backend;
  engine::HttpClient client{sim.engine, {.baseUrl = backend.BaseUrl()}};
};

TEST_F(QelGmLiveTuneReportTest, TheFinalLevelIsReportedOnceWithItsFramesRates) {
  TuneToTheEnd();
  ASSERT_EQ(completed, Strings{"6 at 64 fps, Remote"});
  ASSERT_TRUE(WaitForLog(LogType::Info, "Performance report is sent!"));
  sim.StepSeconds(2.0);
  // A direct second call with the same values must be ignored, and the two seconds after it give a
  // stray request time to arrive before they are counted.
  tuner->ReportPerformance(6, 64, 64);
  sim.StepSeconds(2.0);
  const std::vector<testing_support::ReceivedRequest> reports = backend.RequestsTo(LoopbackBackend::kPerformancePath);
  ASSERT_EQ(reports.size(), 1u) << "going back to a level tried makes it final once, and a report goes out once";
  EXPECT_EQ(reports[0].method, "POST");
  namespace Device = Qelvane::Plugins::Utility::DeviceUtility;
  EXPECT_EQ(reports[0].fields, (Fields{{"playerId", "5"},
                                       {"gameId", "28"},
                                       {"deviceModel", Device::GetDeviceModel()},
                                       {"deviceOs", Device::GetDeviceOs()},
                                       {"qualitySetting", "6"},
                                       {"initialFps", "64"},
                                       {"finalFps", "64"}}));
}

TEST_F(QelGmLiveTuneReportTest, ARejectedReportIsLoggedNotRetriedAndTheLevelStaysSaved) {
  backend.FailWithStatus(LoopbackBackend::kPerformancePath, 503);
  TuneToTheEnd();
  ASSERT_TRUE(WaitForLog(LogType::Error, "Performance report REJECTED! responseCode: 503 errorCode: {"));
  // Waits long enough for a repeat on the handshake's ten-second rhythm to show up; a rejected
  // report is given up.
  sim.StepSeconds(15.0);
  EXPECT_EQ(backend.RequestsTo(LoopbackBackend::kPerformancePath).size(), 1u);
  EXPECT_EQ(Saved(), 6);
}

TEST_F(QelGmLiveTuneReportTest, AReportAnsweredWithAServerErrorIsNotTakenAsSent) {
  // The request itself succeeds and the refusal is in the body, so the return code has to be
  // checked as well as the status.
  backend.SetServerReturnCode(LoopbackBackend::kPerformancePath, 3);
  TuneToTheEnd();
  ASSERT_TRUE(WaitForLog(LogType::Error, "Server Error! ServerReturnCode: 3"));
  EXPECT_FALSE(recorder.Contains(LogType::Info, "Performance report is sent!"));
}

}  // namespace
