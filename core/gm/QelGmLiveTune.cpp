/*
 * Drives a feedback loop between measured frame rates and a quality level. The handshake callback
 * reaches BeginTuning, which defers LoadConfiguration; that takes the level from the save, then
 * from the reply, and otherwise measures through QuickTune. After that TakeSnapshot and
 * ApplyResult alternate: the first stores an average and sets waitingForApplyResult_, the second
 * consumes it and either tries another level or makes the current one final. previousSamples_
 * remembers the measured levels, so the search ends instead of circling. Deferred callbacks lock a
 * weak copy of alive_ before they touch the tuner.
 */
#include "core/gm/QelGmLiveTune.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/gm/QelGmHelper.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/device/Device.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FrameRate.h"
#include "engine/render/Screen.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/utility/DeviceUtility.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using engine::json::Object;
using engine::json::Value;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

// One key serves two places: the member of the handshake reply and the entry in the player prefs.
// Renaming it for one side breaks the other.
constexpr const char* kQualitySettingKey = "qualitySetting";
constexpr const char* kLiveTuneEnabledKey = "LiveTuneEnabled";
// Under the backend base URL of the current HTTP client, beside the handshake.
constexpr const char* kPerformancePath = "/tracker/performance";
constexpr int kMinQualitySetting = 1;
constexpr int kMaxQualitySetting = 10;

// The backend sends the level as integer text; a plain JSON integer reads the same.
std::optional<int> ReadQualitySetting(const Value& member) {
  int level = 0;
  if (const std::string* text = member.TryGetString()) {
    // Text that does not parse is malformed at once; the numeric branch below is reached only by
    // members that are not strings.
    if (engine::NumberFormat::TryParseInt(*text, level)) return level;
    return std::nullopt;
  }
  std::optional<int64_t> number = member.TryGetInt64();
  // The range is checked before the cast, so a number too large for int counts as malformed
  // instead of being narrowed to some other level.
  if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
    return static_cast<int>(*number);
  return std::nullopt;
}

// Halves go to the even neighbour, as the default rounding mode does.
int RoundHalfToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::string Text(float value) { return engine::NumberFormat::FormatFloat(value); }

}  // namespace

// The callback holds only a weak reference. alive_ is released with the tuner, so a handshake that
// completes later finds the lock empty and does nothing.
QelGmLiveTune::QelGmLiveTune() : alive_(std::make_shared<QelGmLiveTune*>(this)) {
  std::weak_ptr<QelGmLiveTune*> alive = alive_;
  QelGm::DoAfterInitialized([alive](const Object& reply, const QelGmGameSettings& settings) {
    if (auto tuner = alive.lock()) (*tuner)->BeginTuning(reply, settings);
  });
}

QelGmLiveTune::~QelGmLiveTune() = default;

bool QelGmLiveTune::IsLiveTuneEnabled() {
  // -1 means not read yet. The save is asked once and the answer kept, so a later change of the
  // entry has no effect on this tuner.
  if (isLiveTuneEnabled_ == -1) isLiveTuneEnabled_ = engine::PlayerPrefs::Store().GetInt(kLiveTuneEnabledKey, 1);
  return isLiveTuneEnabled_ == 1 && isLiveTuneEnabledFromGameSettings_;
}

void QelGmLiveTune::BeginTuning(const Object& reply, const QelGmGameSettings& settings) {
  isLiveTuneEnabledFromGameSettings_ = settings.LiveTuneEnabled();
  if (!IsLiveTuneEnabled()) {
    Log.Debug("LiveTune is DISABLED");
    return;
  }
  initialWidth_ = engine::Screen::Width();
  initialHeight_ = engine::Screen::Height();
  source_ = LiveTuneSource::None;
  std::optional<Value> qualitySetting;
  // The member is copied into the closure because the reply is only borrowed for this call, while
  // LoadConfiguration runs after it has returned.
  if (const Value* member = reply.Find(kQualitySettingKey)) qualitySetting = *member;
  std::weak_ptr<QelGmLiveTune*> alive = alive_;
  CoroutineController::DoAfterFixedUpdate(
      [alive, qualitySetting = std::move(qualitySetting)] {
        if (auto tuner = alive.lock()) (*tuner)->LoadConfiguration(qualitySetting ? &*qualitySetting : nullptr);
      },
      std::nullopt, true);
}

void QelGmLiveTune::LoadConfiguration(const Value* qualitySetting) {
  std::optional<int32_t> saved = engine::PlayerPrefs::Store().TryGetInt(kQualitySettingKey);
  // A saved level ends tuning before it is applied, so CanBeTuned refuses every later measurement.
  // A negative saved value counts as no save.
  if (saved && *saved >= 0) {
    receivedQualitySetting_ = *saved;
    isTuningCompleted_ = true;
    SetQualitySetting(*saved);
    isConfigApplied_ = true;
    return;
  }
  // Without a network the level in the reply is passed over, even if one was captured, and the
  // device is measured instead.
  if (engine::Device::GetReachability().Current() == engine::NetworkReachability::NotReachable) {
    QuickTune();
    return;
  }
  if (qualitySetting == nullptr) {
    Log.Debug("Server did NOT return any QualitySetting");
    QuickTune();
    return;
  }
  std::optional<int> level = ReadQualitySetting(*qualitySetting);
  if (!level) {
    Log.Error("Server returned MALFORMED QualitySetting");
    QuickTune();
    return;
  }
  source_ = LiveTuneSource::Remote;
  receivedQualitySetting_ = *level;
  SetQualitySetting(*level);
  isConfigApplied_ = true;
}

bool QelGmLiveTune::CanBeTuned() {
  if (!IsLiveTuneEnabled()) {
    Log.Debug("LiveTune is DISABLED");
    return false;
  }
  if (isTuningCompleted_) {
    Log.Debug("Tuning is already completed");
    return false;
  }
  // A second snapshot before ApplyResult would push the unjudged average into
  // fpsOnPreviousSnapshot_ and spoil the comparison between two judgements.
  if (waitingForApplyResult_) {
    Log.Warning("There is unapplied results. Snapshot will NOT be taken");
    return false;
  }
  return true;
}

void QelGmLiveTune::QuickTune() {
  if (!CanBeTuned()) return;
  std::weak_ptr<QelGmLiveTune*> alive = alive_;
  fpsSampler_.TakeSample(30, 15, [alive](float average) {
    if (auto tuner = alive.lock()) (*tuner)->OnQuickTuneSampled(average);
  });
}

void QelGmLiveTune::OnQuickTuneSampled(float average) {
  RecordSample(average);
  // Above three quarters of the target the level stays as it is: 46 of 60 is 0.77 and returns
  // here. 45 of 60 is exactly 0.75 and goes on, giving 45 × 9 / 60 + 1 = 7.75, so level 8.
  if (average / static_cast<float>(targetFps_) > 0.75f) {
    Log.Debug("Average FPS: " + Text(average) + ", No need to QuickTune!");
    return;
  }
  initialFps_ = static_cast<int>(average);
  SetQualitySetting(CalculateQualitySetting(average, targetFps_));
}

void QelGmLiveTune::TakeSnapshot(int duration) {
  if (!CanBeTuned()) return;
  std::weak_ptr<QelGmLiveTune*> alive = alive_;
  fpsSampler_.TakeSample(duration * 10, 10, [alive](float average) {
    if (auto tuner = alive.lock()) (*tuner)->OnSnapshotSampled(average);
  });
}

void QelGmLiveTune::OnSnapshotSampled(float average) {
  RecordSample(average);
  // The last average starts at -1, so this holds while no snapshot has given a positive one. An
  // initial rate already set by QuickTune is kept, since it was measured before any change of
  // level.
  if (fpsOnLastSnapshot_ < std::numeric_limits<float>::denorm_min() && initialFps_ == -1)
    initialFps_ = static_cast<int>(average);
  fpsOnPreviousSnapshot_ = fpsOnLastSnapshot_;
  fpsOnLastSnapshot_ = average;
  waitingForApplyResult_ = true;
}

// A level keeps its first average; later ones at the same level are dropped. SetQualitySetting
// relies on this list both to notice a level tried before and to pick the best one.
void QelGmLiveTune::RecordSample(float average) {
  auto recorded = std::find_if(previousSamples_.begin(), previousSamples_.end(),
                               [this](const auto& sample) { return sample.first == currentQualitySetting_; });
  if (recorded != previousSamples_.end()) {
    Log.Debug("Sample is ALREADY recorded");
    return;
  }
  previousSamples_.emplace_back(currentQualitySetting_, average);
}

void QelGmLiveTune::ApplyResult() {
  if (isTuningCompleted_) {
    Log.Debug("Tuning is already completed");
    return;
  }
  if (!waitingForApplyResult_) {
    Log.Debug("No Snapshot to Apply");
    return;
  }
  // When the level came from the save or the reply, the first snapshot is only a baseline.
  // Clearing the flag lets the next TakeSnapshot through, and its result can then be compared with
  // this one.
  if (isConfigApplied_ && fpsOnPreviousSnapshot_ < 0.0f) {
    Log.Debug("Config applied but previous snapshot is NOT available. Wait for next capture.");
    waitingForApplyResult_ = false;
    return;
  }
  waitingForApplyResult_ = false;
  const float last = fpsOnLastSnapshot_;
  // The target drops before the ratios are formed, so this same snapshot is judged against 30. At
  // level 4 with 35 frames the ratio is 35 / 30 = 1.17, which counts as reached, rather than 35 /
  // 60 = 0.58.
  if (last <= static_cast<float>(minInitialFpsLimit_) || (currentQualitySetting_ <= 5 && last <= 40.0f))
    targetFps_ = 30;
  const float target = static_cast<float>(targetFps_);
  const float ratio = last / target;
  const float increase = (last - fpsOnPreviousSnapshot_) / target;
  const int middle = RoundHalfToEven((previousQualitySetting_ + currentQualitySetting_) * 0.5);
  if (ratio > 0.9f) {
    // A large jump suggests the level fell further than needed. From 35 to 58 at target 60 the
    // increase is 0.38, so going from level 10 to 4 leads to the middle, 7. The check on the
    // previous average matters because its starting value of -1 would make any first snapshot look
    // like a jump.
    if (static_cast<double>(ratio) > 0.95 && static_cast<double>(increase) > 0.3 && fpsOnPreviousSnapshot_ >= 0.0f) {
      Log.Debug("Target FPS is reached. But There was too big difference try higher value");
      SetQualitySetting(middle == currentQualitySetting_ ? currentQualitySetting_ + 1 : middle);
      return;
    }
    Log.Debug("Target FPS is reached");
    SetFinalQualitySetting(currentQualitySetting_);
    return;
  }
  // The change is measured as a share of the target: from 50 to 52 at 60 is 0.03, too little to
  // justify another step even though the target is missed.
  if (std::abs(static_cast<double>(increase)) < 0.05) {
    Log.Debug("Nothing changed on last try, stay! targetFrameRate:" + Text(last));
    SetFinalQualitySetting(currentQualitySetting_);
    return;
  }
  if (static_cast<double>(increase) < -0.2) {
    Log.Debug("Gone too bad, try lower value");
    SetQualitySetting(middle == currentQualitySetting_ ? currentQualitySetting_ - 1 : middle);
    return;
  }
  if (static_cast<double>(increase) < -0.05) {
    Log.Debug("Gone a little bad, go back and stay");
    SetQualitySetting(previousQualitySetting_);
    // Going back to a level already measured makes the best one final by itself.
    SetFinalQualitySetting(currentQualitySetting_);
    return;
  }
  // Reached when the target is still missed but the rate rose by at least 0.05 of it. The next
  // level is always below the current one before clamping: at level 8 with 50 of 60 the formula
  // gives 8.5, rounded to 8, so the step goes to 7.
  Log.Debug("Got better");
  const int calculated = CalculateQualitySetting(last, targetFps_);
  SetQualitySetting(calculated < currentQualitySetting_ ? calculated : currentQualitySetting_ - 1);
}

void QelGmLiveTune::SetQualitySetting(int level) {
  level = std::clamp(level, kMinQualitySetting, kMaxQualitySetting);
  // The current level is applied again because targetFps_ may have changed since. A step below 1
  // also ends here after clamping, and tuning stays open for the next snapshot.
  if (level == currentQualitySetting_) {
    ApplyQualitySetting(level);
    return;
  }
  bool inLoop = std::any_of(previousSamples_.begin(), previousSamples_.end(),
                            [level](const auto& sample) { return sample.first == level; });
  if (inLoop) {
    Log.Debug("We are in a loop, choose best sample and continue");
    // The first of equal averages wins, so the level tried earlier stays.
    auto best = previousSamples_.begin();
    for (auto sample = previousSamples_.begin(); sample != previousSamples_.end(); ++sample) {
      if (sample->second > best->second) best = sample;
    }
    level = best->first;
    // The stored average replaces the last one so that the final log, frame-rate target and report
    // describe the chosen level, not the one just left.
    fpsOnLastSnapshot_ = best->second;
  }
  previousQualitySetting_ = currentQualitySetting_;
  currentQualitySetting_ = level;
  ApplyQualitySetting(level);
  if (inLoop) SetFinalQualitySetting(level);
}

void QelGmLiveTune::ApplyQualitySetting(int level) {
  engine::FrameRate::SetTarget(targetFps_);
  engine::FrameRate::SetVSync(false);
  qualitySettingsApplied_.Raise(level);
}

void QelGmLiveTune::SetFinalQualitySetting(int level) {
  // A level is fixed once: a second judgement must neither save, report nor announce it again.
  if (isTuningCompleted_) return;
  // Set before anything is saved or raised, so a listener that calls back into the tuner meets a
  // finished state.
  isTuningCompleted_ = true;
  Log.Info("Best value for Quality Setting is: " + std::to_string(level) +
           ", best FPS available: " + Text(fpsOnLastSnapshot_));
  engine::PlayerPrefs::Store().SetInt(kQualitySettingKey, level);
  const int lastFps = static_cast<int>(fpsOnLastSnapshot_);
  engine::FrameRate::SetTarget(lastFps);
  // receivedQualitySetting_ is 0 when neither save nor reply gave a level. No level in 1..10
  // equals it, so a purely measured result is marked Runtime.
  if (level != receivedQualitySetting_) source_ = LiveTuneSource::Runtime;
  ReportPerformance(level, initialFps_, lastFps);
  tuningCompleted_.Raise(level, lastFps, source_);
}

void QelGmLiveTune::ReportPerformance(int level, int initialFps, int finalFps) {
  if (reportSent_) return;
  // Marked before the client is looked up, so a missing client uses up the single attempt as well.
  reportSent_ = true;
  engine::HttpClient* client = engine::HttpClient::TryCurrent();
  if (client == nullptr) {
    engine::Log::Error("The performance report is not sent: the game has no HTTP client.");
    return;
  }
  using Qelvane::Plugins::Utility::DeviceUtility::GetDeviceModel;
  using Qelvane::Plugins::Utility::DeviceUtility::GetDeviceOs;
  engine::HttpForm form;
  form.AddField("playerId", engine::NumberFormat::FormatInt(QelGm::PlayerId()))
      .AddField("gameId", engine::NumberFormat::FormatInt(Game::Scripts::Models::GameConfig::Instance().GameId()))
      .AddField("deviceModel", GetDeviceModel())
      .AddField("deviceOs", GetDeviceOs())
      .AddField("qualitySetting", engine::NumberFormat::FormatInt(level))
      .AddField("initialFps", engine::NumberFormat::FormatInt(initialFps))
      .AddField("finalFps", engine::NumberFormat::FormatInt(finalFps));
  std::weak_ptr<QelGmLiveTune*> alive = alive_;
  client->Post(kPerformancePath, form, [alive](const engine::HttpResult& result) {
    if (auto tuner = alive.lock()) (*tuner)->OnPerformanceReported(result);
  });
}

void QelGmLiveTune::OnPerformanceReported(const engine::HttpResult& result) {
  // A 200 status alone is not success; the body must still pass GetServerResult.
  if (result.status != 200) {
    std::string message = "Performance report REJECTED! responseCode: ";
    message += std::to_string(result.status);
    message += " errorCode: ";
    message += engine::Log::Excerpt(result.body);
    Log.Error(message);
    return;
  }
  std::optional<Object> reply;
  if (QelGmHelper::GetServerResult(result.body, reply)) Log.Info("Performance report is sent!");
}

int QelGmLiveTune::CalculateQualitySetting(float averageFps, int targetFps) {
  // Maps 0..targetFps linearly onto 1..10: 0 gives 1, 60 of 60 gives 10, and 30 of 60 gives 5.5,
  // rounded to 6. targetFps must not be 0.
  const float level = averageFps * 9.0f / static_cast<float>(targetFps) + 1.0f;
  return std::clamp(static_cast<int>(std::nearbyint(level)), kMinQualitySetting, kMaxQualitySetting);
}

}  // namespace Qelvane::Plugins::QelGameMaster
