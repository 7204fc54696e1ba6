/*
 * Turns ad, live-tuning and first-session happenings into named analytics events for two SDKs.
 * Initialize subscribes the handlers; those that have something to tell call Report, which puts
 * the event on one queue for each SDK and asks that SDK's controller for a callback. The callback
 * drains the queue, so callers never need to know whether an SDK is up. The deep-link handler is
 * different: it reports nothing, but starts the backend handshake when subscription mode is
 * active. Destroy drops the subscriptions, whose handlers hold a pointer to the controller.
 */
#include "services/QelAnalyticsController.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/QelPlayerData.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "services/AttributionController.h"
#include "services/DeeplinkController.h"
#include "services/QelAd.h"
#include "services/SocialSdkController.h"

namespace Qelvane::Plugins::QelAnalytics {
namespace {

using Controllers::AttributionController;
using Controllers::SocialSdkController;
using QelAd::AdFormat;
using QelAd::AdNetworkResult;
using QelAd::AdUserResult;
using QelGameMaster::QelGm;
using QelGameMaster::QelGmLiveTune;

// The enum can hold any int32_t, so the return after the switch covers a number that matches no
// case.
const char* AdUserResultName(AdUserResult result) {
  switch (result) {
    case AdUserResult::Watched: return "Watched";
    case AdUserResult::Aborted: return "Aborted";
    case AdUserResult::NotAvailable: return "NotAvailable";
    case AdUserResult::Error: return "Error";
  }
  return "Unknown";
}

// Gives the "source" parameter of "LiveTuneComplete"; a value outside the cases reads "Unknown"
// here too.
const char* LiveTuneSourceName(QelGmLiveTune::LiveTuneSource source) {
  switch (source) {
    case QelGmLiveTune::LiveTuneSource::None: return "None";
    case QelGmLiveTune::LiveTuneSource::Remote: return "Remote";
    case QelGmLiveTune::LiveTuneSource::Runtime: return "Runtime";
  }
  return "Unknown";
}

// The backend sends the A/B test's id and group as numbers or texts; both are reported as text.
std::string AsText(const engine::json::Value& value) {
  // A text is returned as it is, because Dump writes JSON and would put quotes around it; the
  // number 7 and the text "7" both come out as 7.
  if (const std::string* text = value.TryGetString()) return *text;
  return engine::json::Dump(value);
}

}  // namespace

// A virtual call made in a destructor does not reach a derived class's override, and the qualified
// name makes that plain. A derived class that overrides Destroy has to do its own clean-up in its
// own destructor.
QelAnalyticsController::~QelAnalyticsController() { QelAnalyticsController::Destroy(); }

void QelAnalyticsController::Initialize() {
  Log.Info("Analytics started.");
  Keep(QelAd::QelAd::AdFinished().Subscribe(
      [this](AdFormat format, const std::string&, AdUserResult result) { OnAdFinished(format, result); }));
  Keep(QelAd::QelAd::AdRequestResult().Subscribe(
      [this](AdFormat format, const std::string&, AdNetworkResult result) { OnAdRequestResult(format, result); }));
  Keep(QelAd::QelAd::RewardedVideoFinished().Subscribe(
      [this](const std::string& reason, AdUserResult result) { OnRewardedVideoFinished(reason, result); }));
  // Kept outside subscriptions_ so that its handler can drop this one subscription after the first
  // check and leave the others in place.
  deeplinkCheckCompleted_ =
      Controllers::DeeplinkController::DeeplinkCheckCompleted().Subscribe([this](bool, const std::string&) {
        OnDeeplinkCheckCompleted();
      });
  // The tuner may be absent; then no live-tuning event is reported and the rest of the start goes
  // on.
  if (QelGmLiveTune* tuner = QelGm::LiveTune()) {
    Keep(tuner->TuningCompleted().Subscribe([this](int quality, int, QelGmLiveTune::LiveTuneSource source) {
      EventParameters parameters;
      parameters.emplace("quality", quality);
      parameters.emplace("source", std::string(LiveTuneSourceName(source)));
      Report("LiveTuneComplete", std::move(parameters));
    }));
  }
  // The first-session flag is fixed by the player data's load, behind the stats gate.
  QelGameMaster::QelGmPlayerStats::DoAfterInitialized([this] { ReportFirstSession(); });
}

void QelAnalyticsController::Destroy() {
  subscriptions_.clear();
  // Not part of subscriptions_, so it needs its own reset; it may still be active if no deep-link
  // check has completed.
  deeplinkCheckCompleted_.Reset();
}

// The two queues are independent, so an SDK that is up gets its events without waiting for the
// other. Three events reported before an SDK is up register one callback with its controller, and
// that callback delivers all three.
void QelAnalyticsController::Report(const std::string& eventName, EventParameters parameters) {
  forSocialSdk_.push_back({eventName, std::move(parameters)});
  if (!socialSdkWaitQueued_) {
    // Set before the callback is registered: if the callback runs inside that call, it clears the
    // flag, and setting it afterwards would leave it true for good, so that no later event would
    // ask for a delivery.
    socialSdkWaitQueued_ = true;
    SocialSdkController::DoAfterSocialSdkInitialized([this] {
      // Cleared before the queue is drained, so that a Report made from then on can ask for a new
      // callback.
      socialSdkWaitQueued_ = false;
      DeliverToSocialSdk();
    });
  }
  // Only the name goes this way; the parameters have already been moved into the other queue.
  forAttribution_.push_back(eventName);
  if (!attributionWaitQueued_) {
    attributionWaitQueued_ = true;
    AttributionController::DoAfterReceivingAttributionIdCallback([this] {
      attributionWaitQueued_ = false;
      DeliverToAttribution();
    });
  }
}

void QelAnalyticsController::DeliverToSocialSdk() {
  // Each event is taken off the queue before the SDK is called. An event whose logging throws is
  // therefore logged as an error and not tried again, and the loop goes on with the next one.
  while (!forSocialSdk_.empty()) {
    HeldEvent event = std::move(forSocialSdk_.front());
    forSocialSdk_.pop_front();
    try {
      engine::SocialNetworkSdk::Instance().LogAppEvent(event.name, 1.0f, event.parameters);
    } catch (const std::exception& exception) {
      Log.Error("The social-network SDK failed to log \"" + event.name + "\": " + exception.what());
    }
  }
}

void QelAnalyticsController::DeliverToAttribution() {
  while (!forAttribution_.empty()) {
    // Moved out first, because pop_front destroys the element.
    const std::string name = std::move(forAttribution_.front());
    forAttribution_.pop_front();
    AttributionController::Instance().LogEvent(name);
  }
}

std::string QelAnalyticsController::Categorize(int val, int maxValue, int categorySize) {
  // A size of 0 would divide by zero below, and a negative one has no bucket; 7 with size 0 gives
  // "7".
  if (categorySize <= 0) {
    engine::Log::Error("An analytics bucket needs a size of at least 1, not " + std::to_string(categorySize) +
                       "; the value is reported as it is.");
    return std::to_string(val);
  }
  // Tested before the bucket is worked out, and the limit does not cut a bucket short: with
  // maxValue 12 and size 5, 13 gives ">12" and 12 gives "11-15".
  if (val > maxValue) return ">" + std::to_string(maxValue);
  // Wide enough that the lowest ints still give their bucket's bounds.
  const int64_t size = categorySize;
  // The bucket number is the quotient rounded up, and its upper bound is that number times the
  // size. For 7 and 5, 1.4 becomes 2, so the bounds are 6 and 10; integer division would give 1.
  // For -5 the number is -1 and the text "-9--5". A double holds every int exactly, so nothing is
  // lost in the conversion.
  const int64_t bucket = static_cast<int64_t>(std::ceil(static_cast<double>(val) / static_cast<double>(size)));
  std::string text = std::to_string(bucket * size - (size - 1));
  text += '-';
  text += std::to_string(bucket * size);
  return text;
}

// Reports nothing after the first session, the A/B test included. "FirstSession" is queued before
// the handshake is waited for, so it precedes "AbTestFirstSession" in both queues.
void QelAnalyticsController::ReportFirstSession() {
  if (!Models::QelPlayerData::IsFirstSession) return;
  EventParameters parameters;
  parameters.emplace("Source", Models::QelPlayerData::GetNonEmptyRefSource());
  Report("FirstSession", std::move(parameters));
  QelGm::DoAfterInitialized(QelGm::InitializedAction(
      [this](const engine::json::Object& reply, const QelGameMaster::QelGmGameSettings&) { ReportAbTest(reply); }));
}

void QelAnalyticsController::ReportAbTest(const engine::json::Object& reply) {
  const engine::json::Value* id = reply.Find("abTestId");
  // No id simply means no test, so this is silent; an id without a group is worth a warning.
  if (id == nullptr) return;
  const engine::json::Value* group = reply.Find("abTestGroup");
  if (group == nullptr) {
    Log.Warning("The handshake names the A/B test " + AsText(*id) +
                " without its \"abTestGroup\"; \"AbTestFirstSession\" is not reported.");
    return;
  }
  EventParameters parameters;
  parameters.emplace("Id", AsText(*id));
  parameters.emplace("Group", AsText(*group));
  Report("AbTestFirstSession", std::move(parameters));
}

void QelAnalyticsController::OnAdFinished(AdFormat format, AdUserResult result) {
  // Ads that were aborted, unavailable or failed give no event here; OnRewardedVideoFinished does
  // report them for rewarded videos.
  if (result != AdUserResult::Watched) return;
  if (format == AdFormat::Interstitial) Report("InterstitialWatched");
  if (format == AdFormat::RewardedVideo) Report("RewardedVideoWatched");
}

void QelAnalyticsController::OnAdRequestResult(AdFormat format, AdNetworkResult result) {
  // A banner is counted when the network fills the request, not through OnAdFinished.
  if (format == AdFormat::Banner && result == AdNetworkResult::Fill) Report("BannerWatched");
}

void QelAnalyticsController::OnRewardedVideoFinished(const std::string& reason, AdUserResult result) {
  if (reason.empty()) {
    Log.Warning("Video source is EMPTY!");
    return;
  }
  EventParameters parameters;
  parameters.emplace("Reason", reason);
  // Carries the result both as a name and as its number, so changing the enum's values changes
  // what is reported.
  parameters.emplace("Result", engine::AppEventEnumValue{AdUserResultName(result), static_cast<int>(result)});
  Report("RewardedVideoDetails", std::move(parameters));
}

// In subscription mode the root leaves the handshake to analytics, which starts it once the attribution id is known.
void QelAnalyticsController::OnDeeplinkCheckCompleted() {
  // Dropped before anything else, so that a later check cannot start the handshake a second time.
  deeplinkCheckCompleted_.Reset();
  if (!Game::Scripts::Models::GameConfig::Instance().IsSubscriptionModeActive()) return;
  // The callback captures nothing, so it does not depend on this controller still being there when
  // the id arrives.
  AttributionController::DoAfterReceivingAttributionIdCallback([] { QelGm::Initialize(); });
}

}  // namespace Qelvane::Plugins::QelAnalytics
