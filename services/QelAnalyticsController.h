#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/sdk/SocialNetworkSdk.h"
#include "framework/log/QelLog.h"

namespace engine::json {
class Object;
}
namespace Qelvane::Plugins::QelAd {
enum class AdFormat : int32_t;
enum class AdNetworkResult : int32_t;
enum class AdUserResult : int32_t;
}  // namespace Qelvane::Plugins::QelAd

namespace Qelvane::Plugins::QelAnalytics {

/// An analytics event's parameters by name, in the order they were put in.
using EventParameters = engine::AppEventParameters;

/// The reusable part of the game's analytics: it delivers named events to the social-network SDK and, by name, to
/// the attribution SDK, and reports the first session, the A/B test, the live-tuning result and the ads. Started
/// once by the root, after the attribution start; it lives for the whole run.
class QelAnalyticsController {
 public:
  QelAnalyticsController() = default;
  /// Removes every subscription left.
  virtual ~QelAnalyticsController();
  QelAnalyticsController(const QelAnalyticsController&) = delete;
  QelAnalyticsController& operator=(const QelAnalyticsController&) = delete;

  /// Follows the ad, deep-link and live-tuning events, then reports the first session.
  virtual void Initialize();
  /// Removes every subscription Initialize made.
  virtual void Destroy();

  /// Delivers the event with the value 1 and its parameters to the social-network SDK once it is up, and its name to
  /// the attribution SDK once the attribution id is known; until then events are held in memory, and each SDK gets
  /// them in the order reported.
  void Report(const std::string& eventName, EventParameters parameters = {});

  /// The bucket of val: ">" and maxValue above maxValue, otherwise "low-high" of the categorySize-wide bucket that
  /// holds it (with 5: "1-5" for 1 to 5, "6-10" for 7, "-4-0" for 0).
  static std::string Categorize(int val, int maxValue, int categorySize);

 protected:
  /// Keeps a subscription until Destroy.
  void Keep(engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

  /// The controller's logger, threshold Info.
  QelLog::QelLog Log{"QelAnalyticsController", QelLog::DebugLevels::Info};

 private:
  struct HeldEvent {
    std::string name;
    EventParameters parameters;
  };

  void ReportFirstSession();
  void ReportAbTest(const engine::json::Object& reply);
  void OnAdFinished(QelAd::AdFormat format, QelAd::AdUserResult result);
  void OnAdRequestResult(QelAd::AdFormat format, QelAd::AdNetworkResult result);
  void OnRewardedVideoFinished(const std::string& reason, QelAd::AdUserResult result);
  void OnDeeplinkCheckCompleted();
  void DeliverToSocialSdk();
  void DeliverToAttribution();

  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription deeplinkCheckCompleted_;
  // Held until the SDK is up; a wait for it is queued once for the whole queue, so the order holds.
  std::deque<HeldEvent> forSocialSdk_;
  bool socialSdkWaitQueued_ = false;
  std::deque<std::string> forAttribution_;
  bool attributionWaitQueued_ = false;
};

}  // namespace Qelvane::Plugins::QelAnalytics
