/*
 * Turns an attribution result into a stored id and a deep-link check result. Initialize either
 * queues a made-up organic result or lets the SDK answer; both go through OnAttributionChanged to
 * ProcessAttribution, which stores the id, raises the event and then sets the check result. When
 * the SDK cannot run and no id is stored, SettleWithoutSdk sets the check result directly. The
 * SDK's callbacks reach the main loop through the poster, so Initialize must fetch that before
 * anything else uses it.
 */
#include "services/AttributionController.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/models/QelPlayerData.h"
#include "engine/base/Log.h"
#include "services/DeeplinkController.h"

namespace Qelvane::Controllers {
namespace {

using Models::QelPlayerData;

// Built on first use, so subscribing, unsubscribing and raising all share this one event whichever
// comes first.
engine::Event<std::string>& ReceivedEvent() {
  static engine::Event<std::string> event;
  return event;
}

// Gives one piece more than there are commas and keeps empty ones: "42,menu" gives "42" and
// "menu", "42," gives "42" and "", and empty text gives one empty piece.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == ',')
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

std::string Described(const engine::AttributionRecord& attribution) {
  std::string text = "Attribution Changed: \nTrackerName: " + attribution.trackerName;
  text += ",\nAdGroup: " + attribution.adGroup;
  text += ",\nAdId: " + attribution.adid;
  text += ",\nCampaign: " + attribution.campaign;
  text += ",\nClickLabel: " + attribution.clickLabel;
  text += ",\nCreative: " + attribution.creative;
  text += ",\nNetwork: " + attribution.network;
  text += ",\nTrackerToken: " + attribution.trackerToken;
  return text;
}

// Completes the deep-link check without touching the attribution id, for a launch whose SDK cannot run: nothing
// that waits for the check waits for ever, and a later launch can still learn the real attribution.
void SettleWithoutSdk(const std::string& why) {
  engine::Log::Error(why + "; the install counts as organic for this launch.");
  DeeplinkController::Instance().SetDeeplinkCheckResult(false, "", "", "", "", "", "");
}

}  // namespace

engine::EventView<std::string> AttributionController::ReceivedAttributionId() { return ReceivedEvent().View(); }

bool AttributionController::IsReceivedAttributionId() { return Instance().isReceivedAttributionId_; }

void AttributionController::DoAfterReceivingAttributionIdCallback(std::function<void()> action) {
  if (IsReceivedAttributionId()) {
    action();
    return;
  }
  // The id is known only after Subscribe returns, but the handler needs it to remove itself, so
  // both share one heap slot that is filled in afterwards.
  auto id = std::make_shared<uint64_t>(0);
  *id = ReceivedEvent()
            .Subscribe([id, action = std::move(action)](const std::string&) {
              ReceivedEvent().Unsubscribe(*id);
              action();
            })
            .Release();
}

void AttributionController::Initialize() {
  if (initialized_) {
    engine::Log::Warning("The attribution controller was started again; the second start was ignored.");
    return;
  }
  // Set before the early returns below, so a start that ended without an SDK also counts and is
  // not repeated.
  initialized_ = true;
  engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current();
  if (dispatcher == nullptr) {
    SettleWithoutSdk("There is no main-thread dispatcher to bring the attribution SDK's answers to the game");
    return;
  }
  // Taken before the first OnAttributionChanged, which posts through it, and before BuildConfig,
  // which copies it into the callbacks.
  mainThread_ = dispatcher->GetPoster();
  std::string appToken = Game::Scripts::Models::GameConfig::Instance().AttributionAppToken();
  if (appToken.empty()) {
    OnAttributionChanged(MadeUpOrganic());
    return;
  }
  // Read before a result is queued, because processing one stores an id and would change the
  // answer.
  const bool waitForAttribution = QelPlayerData::AttributionId().empty();
  config_ = BuildConfig(std::move(appToken), waitForAttribution);
  if (!waitForAttribution) OnAttributionChanged(MadeUpOrganic());
  engine::AttributionSdk* sdk = engine::AttributionSdk::Current();
  if (sdk == nullptr) {
    if (waitForAttribution) SettleWithoutSdk("There is no attribution SDK");
    return;
  }
  if (!sdk->Start(*config_) && waitForAttribution) SettleWithoutSdk("The attribution SDK did not start");
}

engine::AttributionConfig AttributionController::BuildConfig(std::string appToken, bool waitForAttribution) {
  engine::AttributionConfig config;
  config.appToken = std::move(appToken);
  config.environment = engine::AttributionConfig::Environment::Production;
  config.suppressLogOutput = true;
  config.sendInBackground = false;
  config.eventBuffering = true;
  config.openDeferredDeeplinks = true;
  // The SDK answers on its own thread; each answer is handled on the main loop.
  config.sessionSuccess = [this, poster = mainThread_](const std::string& adid) {
    poster.Post([this, adid] { SessionSuccess(adid); });
  };
  config.sessionFailure = [this, poster = mainThread_] { poster.Post([this] { SessionFailed(); }); };
  config.deferredDeeplink = [this, poster = mainThread_](const std::string&) {
    poster.Post([this] { DeferredDeeplinkCallback(); });
  };
  // Left unset when an id is stored, so an SDK answer does not replace the organic result that
  // Initialize queues.
  if (waitForAttribution)
    config.attributionChanged = [this](const std::optional<engine::AttributionRecord>& attribution) {
      OnAttributionChanged(attribution);
    };
  return config;
}

engine::AttributionRecord AttributionController::MadeUpOrganic() const {
  engine::AttributionRecord organic;
  organic.network = "Organic";
  organic.adid = QelPlayerData::AttributionId();
  if (organic.adid.empty()) organic.adid = "Organic";
  return organic;
}

void AttributionController::OnAttributionChanged(std::optional<engine::AttributionRecord> attribution) {
  // Dropped only once the dispatcher is gone, when the program is quitting.
  mainThread_.Post([this, attribution = std::move(attribution)] { ProcessAttribution(attribution); });
}

void AttributionController::ProcessAttribution(const std::optional<engine::AttributionRecord>& attribution) {
  std::string adid;
  // Without a record the id is asked of the SDK, and it stays empty when there is no SDK either.
  if (attribution)
    adid = attribution->adid;
  else if (const engine::AttributionSdk* sdk = engine::AttributionSdk::Current())
    adid = sdk->Adid();
  QelPlayerData::SetAttributionId(std::move(adid));
  isReceivedAttributionId_ = true;
  // Listeners run before this call settles the deep-link check, and IsReceivedAttributionId is
  // already true for them.
  ReceivedEvent().Raise(QelPlayerData::AttributionId());

  DeeplinkController& deeplinks = DeeplinkController::Instance();
  if (!attribution) {
    log_.Error("Attribution is NULL!!!");
    deeplinks.SetDeeplinkCheckResult(false, "", "", "", "", "", "");
    return;
  }
  log_.Debug(Described(*attribution));
  // The tracker name wins over the network: tracker "Cross Promotion" with network "Organic" is
  // handled as a cross promotion.
  const std::string network = attribution->trackerName == "Cross Promotion" ? "Cross Promotion" : attribution->network;
  if (network == "Organic" || network == "Editor" || network == "Apple Search Ads") {
    deeplinks.SetDeeplinkCheckResult(false, "", "", "", "", "", "");
    return;
  }
  // The comma test guarantees at least two pieces, so both indexes below exist. A label such as
  // "42" goes on to the general case, which leaves both promotion fields empty.
  if (network == "Cross Promotion" && attribution->clickLabel.find(',') != std::string::npos) {
    // The label of a cross-promotion install reads "promotion id,source".
    std::vector<std::string> pieces = SplitAtCommas(attribution->clickLabel);
    deeplinks.SetDeeplinkCheckResult(true, network, attribution->campaign, attribution->adGroup, attribution->creative,
                                     std::move(pieces[0]), std::move(pieces[1]));
    return;
  }
  deeplinks.SetDeeplinkCheckResult(!network.empty(), network, attribution->campaign, attribution->adGroup,
                                   attribution->creative, "", "");
}

void AttributionController::LogEvent(const std::string& eventName) {
  const auto& tokens = Game::Scripts::Models::GameConfig::Instance().AttributionEventDictionary;
  const auto found = tokens.find(eventName);
  // A name without a token returns before the debug line, so the log shows just the events that
  // have one.
  if (found == tokens.end()) return;
  log_.Debug(eventName);
  if (engine::AttributionSdk* sdk = engine::AttributionSdk::Current()) sdk->TrackEvent(found->second);
}

void AttributionController::SessionSuccess(const std::string& adid) { log_.Debug("Session Success!!! AdID: " + adid); }

// Starts again with the kept config, which has a value here because Initialize stores it before
// the first Start.
void AttributionController::SessionFailed() {
  log_.Debug("Session Failed!!!");
  if (engine::AttributionSdk* sdk = engine::AttributionSdk::Current()) sdk->Start(*config_);
}

void AttributionController::DeferredDeeplinkCallback() { log_.Debug("Defferred Deeplink Callback!"); }

}  // namespace Qelvane::Controllers
