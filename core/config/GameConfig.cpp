/*
 * Builds the single configuration object from deployment settings and built-in constants, then
 * lays the backend's values over it. The constructor fills the settings copy and the two name
 * tables and registers for the handshake; OnQelGmInitialized then refreshes the parts that depend
 * on the reply. Remote values that must hold still are copied into plain fields, at the handshake
 * or on request.
 */
#include "core/config/GameConfig.h"

#include <utility>

#include "core/config/StoreUrl.h"
#include "core/gm/QelGm.h"
#include "engine/device/AppInfo.h"

namespace Game::Scripts::Models {
namespace {

using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;

constexpr const char* kBuiltInStoreId = "com.drevna.zintar";

GameConfig::StringMap Map(std::initializer_list<std::pair<const char*, std::string>> entries) {
  GameConfig::StringMap map;
  // A key listed twice keeps its last value.
  for (const auto& [key, value] : entries) map.insert_or_assign(key, value);
  return map;
}

}  // namespace

GameConfig& GameConfig::Instance() {
  // Never released: the remote values stay subscribed to the provider until the process ends.
  static GameConfig* instance = new GameConfig();
  return *instance;
}

// The handshake replaces only the tokens of "Payment Initialized", "FirstSession" and
// "RateUsGift"; the other three events keep the tokens given here for the whole run.
GameConfig::GameConfig()
    : RemoteGameSettings(Deployment().socialAppId, "x7pd3r", "t4vw9a", "", 0.1f, kBuiltInStoreId, true, true, true,
                         false, false, true),
      PushNotificationTemplates(
          Map({{"Test", Deployment().pushTemplateTest}, {"HourlyReward", Deployment().pushTemplateHourlyReward}})),
      AttributionEventDictionary(Map({{"Payment Initialized", "t4vw9a"},
                                      {"FirstSession", "x7pd3r"},
                                      {"RateUsGift", ""},
                                      {"Adsshow", "m3rq6w"},
                                      {"Level1_completed", "j2kq0m"},
                                      {"RewardedShow", "h5ne8c"}})) {
  // Registered in the body, when all members are built, so the handler can touch any of them.
  // Capturing this is sound because the instance is never released.
  QelGm::DoAfterInitialized(
      [this](const engine::json::Object& reply, const QelGmGameSettings& gameSettings) {
        OnQelGmInitialized(reply, gameSettings);
      });
}

std::string GameConfig::StoreUrl() const {
  // The store id is read at each call, not cached, so the link follows the current
  // RemoteGameSettings.
  return Qelvane::Models::BuildStoreUrl(engine::AppInfo::Platform(), Deployment().androidStoreHost,
                                        Deployment().iosStoreHost, RemoteGameSettings.AppStoreId(), kBuiltInStoreId);
}

std::string GameConfig::PushSdkKey() const { return Deployment().pushSdkKey; }

std::string GameConfig::AttributionAppToken() const { return Deployment().attributionAppToken; }

engine::TimeSpan GameConfig::PremiumRewardedCooldown() {
  // Zero ticks marks the span as not yet read. With the default 120 the first call stores two
  // hours and later remote changes are ignored; a setting of 0 leaves the mark, so the next call
  // reads again.
  if (premiumRewardedCooldownSpan_.Ticks() == 0)
    premiumRewardedCooldownSpan_ = engine::TimeSpan::FromMinutes(premiumRewardedCooldown_.Get());
  return premiumRewardedCooldownSpan_;
}

// A later change of the remote setting reaches LootboxesEnabled only through another call.
void GameConfig::CacheLootboxEnabledState() { LootboxesEnabled = lootboxesEnabled_; }

void GameConfig::OnQelGmInitialized(const engine::json::Object&, const QelGmGameSettings& gameSettings) {
  RemoteGameSettings.CopyFrom(gameSettings);
  // An empty or absent token would silence the event: the built-in one stays then.
  for (const auto& [event, token] : {std::pair{"Payment Initialized", &gameSettings.AttributionPaymentInitEventToken()},
                                     std::pair{"FirstSession", &gameSettings.AttributionFirstOpenEventToken()},
                                     std::pair{"RateUsGift", &gameSettings.AttributionGiftEventToken()}}) {
    // The pointer leads into gameSettings and is good only during this call; the dictionary stores
    // its own copy.
    if (!token->empty()) AttributionEventDictionary.insert_or_assign(event, *token);
  }
  isSubscriptionModeActive_ = gameSettings.SubscriptionEnabled();
  // Copies the current remote scales, (1.3, 1.4) by default; a remote change after this point
  // waits for the next handshake.
  ClosestScale = glm::vec2(ClosestScaleX.Get(), ClosestScaleY.Get());
  FurthestScale = glm::vec2(FurthestScaleX.Get(), FurthestScaleY.Get());
}

}  // namespace Game::Scripts::Models
