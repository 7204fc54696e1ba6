#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "services/crosspromotion/CrossPromotionData.h"

namespace engine::json {
class Object;
}

namespace Qelvane::Plugins::QelGameMaster {

class QelGmGameSettings;

/// The backend facade's cross-promotion module: it takes the promotion the handshake reply carries, caches its
/// video, fetches the next one after each showing, tracks impressions and clicks and sends the player to the
/// promoted game's store page. It runs only while ads are active for the player and the backend's game settings
/// switch it on. Made by QelGm::CreateModules after the stats gate; lives for the whole run. Its state is static,
/// as the screen element reaches it without the facade.
class QelGmCrossPromotion {
 public:
  /// Queues the start-up behind the handshake.
  QelGmCrossPromotion();
  /// Drops its handlers of the stats "IsVip" and "Ads".
  ~QelGmCrossPromotion();
  QelGmCrossPromotion(const QelGmCrossPromotion&) = delete;
  QelGmCrossPromotion& operator=(const QelGmCrossPromotion&) = delete;

  /// Whether the handshake's reply has reached the module (whatever it then did with it).
  bool HasHandshakeReply() const { return handshakeReplied_; }

  /// Whether a promotion was taken from the handshake reply; the element shows nothing before.
  static bool IsInitialized() { return initialized_; }
  /// Raised once, when the module becomes initialised.
  static engine::EventView<> Initialized() { return initializedEvent_.View(); }
  /// Runs the action now when initialised, otherwise once on Initialized.
  static void DoAfterInitialized(std::function<void()> action);

  /// Whether a promotion is ready to show.
  static bool CrossPromotionInfoReady() { return infoReady_; }
  /// The promotion ready to show; valid until the next one is ready.
  static const QelGameMaster::CrossPromotionData& CrossPromotionData() { return data_; }
  /// Raised with a promotion whose caching has ended (its local path is empty when its video never arrived).
  static engine::EventView<const QelGameMaster::CrossPromotionData&> CrossPromotionIsReady() {
    return ready_.View();
  }
  /// Raised with false when a store redirect starts and with true when it has finished.
  static engine::EventView<bool> AppRedirectEvent() { return redirect_.View(); }

  /// Whether a cross promotion is on screen.
  static bool IsCrossPromotionVisible() { return visible_; }
  /// Raised with the new state when a cross promotion comes up or goes.
  static engine::EventView<bool> CrossPromotionVisibilityChanged() { return visibilityChanged_.View(); }
  /// The promotion's view reports that it came up (true) or went (false); a repeated state raises nothing.
  static void SetCrossPromotionVisible(bool visible);

  /// Sends the promotion's impression, when it has an address for it.
  static void TrackImpression(const QelGameMaster::CrossPromotionData& data);
  /// Notes the promotion as shown in this run and fetches the next one.
  static void NotifyPromotionShown(const QelGameMaster::CrossPromotionData& data);
  /// Sends the click trackers and opens the promoted game's store page, between AppRedirectEvent(false) and (true).
  static void RedirectToAppPage(const QelGameMaster::CrossPromotionData& data);

  /// The promotion ids shown in this run, each once, in the order first shown.
  static const std::vector<std::string>& ShownPromotions() { return shownPromotions_; }

 private:
  void InitializeCrossPromotion(const engine::json::Object& reply, const QelGmGameSettings& gameSettings);
  void StartWhenAdsAreActive(const engine::json::Object& reply, const QelGmGameSettings& gameSettings);
  void OnAdsStateChanged();
  static bool ResolveAndCache(const engine::json::Object& record);
  static void MarkInitialized();

  bool handshakeReplied_ = false;
  std::unique_ptr<engine::json::Object> initializeParameters_;  // kept while ads are off
  std::unique_ptr<QelGmGameSettings> gameSettings_;
  std::vector<engine::Subscription> adsSubscriptions_;

  static inline bool initialized_ = false;
  static inline bool infoReady_ = false;
  static inline bool visible_ = false;
  static inline QelGameMaster::CrossPromotionData data_;
  static inline std::vector<std::string> shownPromotions_;
  static inline engine::Event<> initializedEvent_;
  static inline engine::Event<const QelGameMaster::CrossPromotionData&> ready_;
  static inline engine::Event<bool> redirect_;
  static inline engine::Event<bool> visibilityChanged_;
};

}  // namespace Qelvane::Plugins::QelGameMaster
