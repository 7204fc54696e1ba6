#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/gm/QelGmFpsSampler.h"
#include "engine/base/Event.h"
#include "framework/log/QelLog.h"

namespace engine {
struct HttpResult;
}
namespace engine::json {
class Object;
class Value;
}

namespace Qelvane::Plugins::QelGameMaster {

class QelGmGameSettings;

/// The graphics quality tuner, the backend facade's second module. It picks a quality level from 1 (lowest) to
/// 10 (highest) and fixes it for good once a level holds the frame-rate target: the start level comes from the
/// save, from the handshake reply or from a two-second measurement; each match then measures five seconds at its
/// start and judges them at its end. The final level is saved under "qualitySetting" and reported to the backend.
class QelGmLiveTune {
 public:
  /// Where the final level came from.
  enum class LiveTuneSource : int { None = 0, Remote = 1, Runtime = 2 };

  /// Queues the beginning of tuning on the first successful handshake.
  QelGmLiveTune();
  /// Cancels any measurement and drops the queued beginning.
  virtual ~QelGmLiveTune();
  QelGmLiveTune(const QelGmLiveTune&) = delete;
  QelGmLiveTune& operator=(const QelGmLiveTune&) = delete;

  /// Raised with the level whenever a level is applied.
  engine::EventView<int> QualitySettingsApplied() { return qualitySettingsApplied_.View(); }
  /// Raised once, with the level, the last measured frame rate and the source, when measuring fixes the level.
  engine::EventView<int, int, LiveTuneSource> TuningCompleted() { return tuningCompleted_.View(); }

  /// The save's "LiveTuneEnabled" (read on first use; absent means on) is 1 and the backend allows tuning;
  /// false before a successful handshake.
  bool IsLiveTuneEnabled();
  /// The level is final; nothing more is measured.
  bool IsTuningCompleted() const { return isTuningCompleted_; }
  /// The frame-rate target: 60, or 30 for the rest of the run once a device proves slow.
  int TargetFps() const { return targetFps_; }
  /// The screen width when tuning began, in pixels; 0 before.
  int InitialWidth() const { return initialWidth_; }
  /// The screen height when tuning began, in pixels; 0 before.
  int InitialHeight() const { return initialHeight_; }

  /// Two seconds of measurement; a slow device gets the level its frame rate calls for.
  void QuickTune();
  /// Measures the frame rate for duration seconds; the match calls it at its start with 5.
  void TakeSnapshot(int duration);
  /// Judges the last snapshot: moves the level, or makes it final. The match calls it after its celebration.
  void ApplyResult();

  /// Applies the level (clamped to 1..10); back at a level tried before, takes the best one measured and makes
  /// it final.
  virtual void SetQualitySetting(int level);
  /// Sends the performance report once; never retried.
  void ReportPerformance(int level, int initialFps, int finalFps);

  /// The level an average frame rate calls for at a target: averageFps × 9 / targetFps + 1, rounded half to
  /// even, within 1..10.
  static int CalculateQualitySetting(float averageFps, int targetFps);

  /// The tuner's logger, threshold Debug.
  QelLog::QelLog Log{"QelGmLiveTune", QelLog::DebugLevels::Debug};

 private:
  void BeginTuning(const engine::json::Object& reply, const QelGmGameSettings& settings);
  void LoadConfiguration(const engine::json::Value* qualitySetting);
  bool CanBeTuned();
  void OnQuickTuneSampled(float average);
  void OnSnapshotSampled(float average);
  void RecordSample(float average);
  void ApplyQualitySetting(int level);
  void SetFinalQualitySetting(int level);
  void OnPerformanceReported(const engine::HttpResult& result);

  engine::Event<int> qualitySettingsApplied_;
  int isLiveTuneEnabled_ = -1;
  bool isLiveTuneEnabledFromGameSettings_ = false;
  LiveTuneSource source_ = LiveTuneSource::None;
  int receivedQualitySetting_ = 0;
  bool isTuningCompleted_ = false;
  engine::Event<int, int, LiveTuneSource> tuningCompleted_;
  int targetFps_ = 60;
  std::vector<std::pair<int, float>> previousSamples_;  // first average measured at each level, in order tried
  QelGmFpsSampler fpsSampler_;
  int initialWidth_ = 0;
  int initialHeight_ = 0;
  int initialFps_ = -1;
  float fpsOnPreviousSnapshot_ = -1.0f;
  float fpsOnLastSnapshot_ = -1.0f;
  bool waitingForApplyResult_ = false;
  bool isConfigApplied_ = false;
  int previousQualitySetting_ = 10;
  int currentQualitySetting_ = 10;
  int minInitialFpsLimit_ = 20;
  bool reportSent_ = false;
  // Work queued on the facade and the main loop checks it, so none runs on a destroyed tuner.
  std::shared_ptr<QelGmLiveTune*> alive_;
};

}  // namespace Qelvane::Plugins::QelGameMaster
