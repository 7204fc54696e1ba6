/*
 * Takes a promotion from the backend, has its video cached and announces it to the screen element.
 * The constructor waits for the handshake reply; if ads are off, the reply and settings are kept
 * until a stat change finds them on. ResolveAndCache then starts the caching coroutine, which
 * publishes the promotion in data_ and raises the ready event. Each showing requests the next
 * promotion, which goes through ResolveAndCache again. Being initialised means only that a record
 * was accepted; whether there is something to show is a separate flag, set when caching ends.
 */
#include "services/QelGmCrossPromotion.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/gm/QelGmHelper.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/base/Log.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/log/QelLog.h"
#include "framework/stats/BaseStat.h"
#include "framework/stats/StatMap.h"
#include "services/crosspromotion/AppStoreHandler.h"
#include "services/crosspromotion/CrossPromoCacheManager.h"
#include "services/crosspromotion/CrossPromotionWebHandler.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using engine::json::Object;
using Models::QelPlayerData;
using QelCoroutine::CoroutineController;

// One logger for the module's instance and static parts alike.
QelLog::QelLog& Log() {
  // Made at the first call, so the static methods can log without an instance of the module.
  static QelLog::QelLog log("QelGmCrossPromotion", QelLog::DebugLevels::Debug);
  return log;
}

}  // namespace

QelGmCrossPromotion::QelGmCrossPromotion() {
  QelGm::DoAfterInitialized([this](const Object& reply, const QelGmGameSettings& gameSettings) {
    handshakeReplied_ = true;
    InitializeCrossPromotion(reply, gameSettings);
  });
}

// Defaulted here and not in the header, because the unique_ptr members need the complete Object
// and QelGmGameSettings types to delete them, and the header only declares these.
QelGmCrossPromotion::~QelGmCrossPromotion() = default;

void QelGmCrossPromotion::DoAfterInitialized(std::function<void()> action) {
  if (initialized_) {
    action();
    return;
  }
  // The handler removes itself before it runs the action, so it runs once.
  auto id = std::make_shared<uint64_t>(0);
  *id = initializedEvent_
            .Subscribe([id, action = std::move(action)] {
              initializedEvent_.Unsubscribe(*id);
              action();
            })
            .Release();
}

void QelGmCrossPromotion::InitializeCrossPromotion(const Object& reply, const QelGmGameSettings& gameSettings) {
  if (!QelPlayerData::IsAdsActive()) {
    Log().Info("Ads are disabled for player, skipping cross promotion initialization");
    // Copied, because the start-up may come long after this call and its references have ended.
    initializeParameters_ = std::make_unique<Object>(reply);
    gameSettings_ = std::make_unique<QelGmGameSettings>(gameSettings);
    using QelStats::FindStat;
    auto& stats = Game::Scripts::Models::PlayerData::Stats();
    // Either stat can turn ads on, so both are watched. The handler asks IsAdsActive again, so a
    // change that leaves ads off keeps the wait going.
    adsSubscriptions_.push_back(FindStat(&stats, "IsVip").Changed().Subscribe([this] { OnAdsStateChanged(); }));
    adsSubscriptions_.push_back(FindStat(&stats, "Ads").Changed().Subscribe([this] { OnAdsStateChanged(); }));
    return;
  }
  StartWhenAdsAreActive(reply, gameSettings);
}

void QelGmCrossPromotion::OnAdsStateChanged() {
  // The kept reply also marks that the start-up is still due: it is moved out below, so a second
  // call ends here.
  if (!QelPlayerData::IsAdsActive() || !initializeParameters_) return;
  adsSubscriptions_.clear();
  // Moved out first: the start-up may run long after this handler, and nothing else needs the kept reply.
  std::unique_ptr<Object> reply = std::move(initializeParameters_);
  std::unique_ptr<QelGmGameSettings> settings = std::move(gameSettings_);
  StartWhenAdsAreActive(*reply, *settings);
}

// Every early return leaves initialized_ false, so actions given to DoAfterInitialized go on
// waiting. The settings are tested first, so that the cache manager is not even started when the
// backend has the feature off.
void QelGmCrossPromotion::StartWhenAdsAreActive(const Object& reply, const QelGmGameSettings& gameSettings) {
  if (!gameSettings.CrossPromotionEnabled()) {
    Log().Debug("CrossPromotion is disabled in Server Game Config");
    return;
  }
  CrossPromoCacheManager::Initialize();
  const engine::json::Value* promotion = reply.Find("crossPromotion");
  if (promotion == nullptr) {
    Log().Debug("Server did NOT return any Cross Promotion");
    return;
  }
  const Object* record = promotion->TryGetObject();
  if (record == nullptr) {
    engine::Log::Error("The handshake's \"crossPromotion\" is not an object; cross promotion stays off.");
    return;
  }
  // A record that cannot be turned into a promotion leaves the module uninitialised.
  if (!ResolveAndCache(*record)) return;
  MarkInitialized();
}

void QelGmCrossPromotion::MarkInitialized() {
  Log().Info("Initialized Cross Promotion Module!");
  // Set before the event is raised: a handler that calls DoAfterInitialized then has its action
  // run at once, where it would otherwise subscribe to an event that is not raised again.
  initialized_ = true;
  // Counted beforehand, because the handlers made by DoAfterInitialized remove themselves while
  // the event is raised.
  const bool heard = initializedEvent_.HandlerCount() > 0;
  initializedEvent_.Raise();
  if (heard) Log().Info("CrossPromotionModule.Initialized event fired!");
}

// Returns true once caching has started, not when it has ended. Until then data_ keeps the
// previous promotion, which stays available to the screen element.
bool QelGmCrossPromotion::ResolveAndCache(const Object& record) {
  std::optional<QelGameMaster::CrossPromotionData> data = QelGameMaster::CrossPromotionData::FromBackendRecord(record);
  if (!data) return false;
  CoroutineController::StartCoroutine(
      CrossPromoCacheManager::CacheCrossPromotion(std::move(*data), [](const QelGameMaster::CrossPromotionData& cached) {
        Log().Info("Cached cross promotion with id " + cached.Id + " at " + cached.CachedVideoLocalPath);
        // The flag and data_ are set before the event, so a handler that reads the static getters
        // sees the new promotion. The event passes data_ itself, so the reference does not depend
        // on the coroutine's own copy.
        infoReady_ = true;
        data_ = cached;
        ready_.Raise(data_);
      }));
  return true;
}

void QelGmCrossPromotion::SetCrossPromotionVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  visibilityChanged_.Raise(visible);
}

void QelGmCrossPromotion::TrackImpression(const QelGameMaster::CrossPromotionData& data) {
  CrossPromotionWebHandler::SendImpression(data);
}

void QelGmCrossPromotion::NotifyPromotionShown(const QelGameMaster::CrossPromotionData& data) {
  // Keeps each id once, in the order first shown. Showing A, B and A again leaves A, B in the
  // list, yet the third showing still sends a request, with A as the current id.
  if (std::find(shownPromotions_.begin(), shownPromotions_.end(), data.Id) == shownPromotions_.end())
    shownPromotions_.push_back(data.Id);
  CrossPromotionWebHandler::RequestNextPromotion(shownPromotions_, data.Id, [](const engine::HttpResult& result) {
    // On a failure nothing is changed, so the promotion that was ready before stays ready.
    if (result.status != 200 || !result.error.empty()) {
      Log().Error("GetCrossPromotion FAILED! responseCode: " + std::to_string(result.status) +
                        " errorCode: " + engine::Log::Excerpt(result.error.empty() ? result.body : result.error));
      return;
    }
    std::optional<Object> reply;
    if (!QelGmHelper::GetServerResult(result.body, reply) || !reply) return;
    // Here the reply is itself the promotion record, while the handshake holds it under
    // "crossPromotion". The result is ignored: a record that does not resolve just leaves the
    // previous promotion in place.
    ResolveAndCache(*reply);
  });
}

void QelGmCrossPromotion::RedirectToAppPage(const QelGameMaster::CrossPromotionData& data) {
  redirect_.Raise(false);
  // A steady clock, so a change of the device's time cannot distort the measurement, which covers
  // the two click calls below.
  const auto start = std::chrono::steady_clock::now();
  CrossPromotionWebHandler::SendClick(data);
  CrossPromotionWebHandler::SendAttributionClick(data);
  const auto spent =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  Log().Warning("TIME PASSED BEFORE OPENING STORE PAGE: " + std::to_string(spent / 1000) + ":" +
                      std::to_string(spent % 1000));
  const std::string storeId = AppStoreHandler::StoreIdOf(data.StoreUrl);
  std::string failure;
  if (storeId.empty()) failure = "the store address holds no store id";
  // Tried only with a store id. An empty failure text stands for success, so a missing id and a
  // failed opening share the logging below.
  if (failure.empty()) AppStoreHandler::openAppInStore(storeId, &failure);
  if (!failure.empty()) {
    engine::Log::Error("Exception: " + failure);
    engine::Log::Error("URL: " + engine::Log::Excerpt(data.StoreUrl));
  }
  // Raised after a failed opening as well, so that whoever reacted to the false above gets the
  // matching true.
  redirect_.Raise(true);
}

}  // namespace Qelvane::Plugins::QelGameMaster
