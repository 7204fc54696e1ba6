#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Record.h"

namespace Qelvane::Plugins::QelGameMaster {

/// The backend's game settings record, read by member name from the handshake reply's "gameSettings" text. A
/// text member the reply leaves out reads as absent (not as empty), so that copying it keeps the game's value.
class QelGmGameSettings {
 public:
  /// Nothing received: every text absent, the minimum client version 0 and every flag off.
  QelGmGameSettings() = default;
  /// The twelve values in member order.
  QelGmGameSettings(std::string facebookId, std::string adjustFirstOpenEvent, std::string adjustPaymentInitEvent,
                    std::string adjustGiftEvent, float minClientVersion, std::string appStoreId, bool trackProgress,
                    bool pushEnabled, bool liveTuneEnabled, bool subscriptionEnabled, bool crossPromotionEnabled,
                    bool leaderboardEnabled);

  /// Reads the record from JSON text; an unreadable text or a member of the wrong kind is logged and left absent.
  static QelGmGameSettings FromJsonText(std::string_view text);

  /// The social-network SDK application id ("facebookId"); empty when absent.
  const std::string& SocialAppId() const;
  /// Attribution event token of the first open ("adjustFirstOpenEvent"); empty when absent.
  const std::string& AttributionFirstOpenEventToken() const;
  /// Attribution event token of a payment start ("adjustPaymentInitEvent"); empty when absent.
  const std::string& AttributionPaymentInitEventToken() const;
  /// Attribution event token of the rate-us gift ("adjustGiftEvent"); empty when absent.
  const std::string& AttributionGiftEventToken() const;
  /// The oldest client version the backend accepts.
  float MinClientVersion() const { return minClientVersion_; }
  /// The app's id on the store ("appStoreId"); empty when absent.
  const std::string& AppStoreId() const;
  /// Funnel-step reporting on.
  bool TrackProgress() const { return trackProgress_; }
  /// Push notifications on.
  bool PushEnabled() const { return pushEnabled_; }
  /// Live quality tuning allowed.
  bool LiveTuneEnabled() const { return liveTuneEnabled_; }
  /// Subscription mode on.
  bool SubscriptionEnabled() const { return subscriptionEnabled_; }
  /// Cross promotion on.
  bool CrossPromotionEnabled() const { return crossPromotionEnabled_; }

  /// Backend leaderboards on; read as the field itself.
  bool leaderboardEnabled = false;

  /// Takes every text other has, a non-zero minimum client version, and all six flags.
  void CopyFrom(const QelGmGameSettings& other);

  /// The JSON members, in record order.
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("facebookId", &QelGmGameSettings::facebookId_),
                      Field("adjustFirstOpenEvent", &QelGmGameSettings::adjustFirstOpenEvent_),
                      Field("adjustPaymentInitEvent", &QelGmGameSettings::adjustPaymentInitEvent_),
                      Field("adjustGiftEvent", &QelGmGameSettings::adjustGiftEvent_),
                      Field("minClientVersion", &QelGmGameSettings::minClientVersion_),
                      Field("appStoreId", &QelGmGameSettings::appStoreId_),
                      Field("trackProgress", &QelGmGameSettings::trackProgress_),
                      Field("pushEnabled", &QelGmGameSettings::pushEnabled_),
                      Field("liveTuneEnabled", &QelGmGameSettings::liveTuneEnabled_),
                      Field("subscriptionEnabled", &QelGmGameSettings::subscriptionEnabled_),
                      Field("crossPromotionEnabled", &QelGmGameSettings::crossPromotionEnabled_),
                      Field("leaderboardEnabled", &QelGmGameSettings::leaderboardEnabled)};
  }

 private:
  std::optional<std::string> facebookId_;
  std::optional<std::string> adjustFirstOpenEvent_;
  std::optional<std::string> adjustPaymentInitEvent_;
  std::optional<std::string> adjustGiftEvent_;
  float minClientVersion_ = 0.0f;
  std::optional<std::string> appStoreId_;
  bool trackProgress_ = false;
  bool pushEnabled_ = false;
  bool liveTuneEnabled_ = false;
  bool subscriptionEnabled_ = false;
  bool crossPromotionEnabled_ = false;
};

}  // namespace Qelvane::Plugins::QelGameMaster
