/*
 * Reads the backend's settings record from JSON text and merges one record into another. Texts are
 * kept as optionals, so a merge can tell a text that was not sent from one sent empty, while the
 * accessors show both as an empty string. The version uses 0 for "not sent", and the flags have no
 * such state.
 */
#include "core/gm/QelGmGameSettings.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

// The accessors return references, so an absent text needs an empty string that outlives the call;
// the static one serves them all.
const std::string& OrEmpty(const std::optional<std::string>& text) {
  static const std::string empty;
  return text ? *text : empty;
}

// A present but empty text still replaces the old one; only an absent text leaves it alone.
void TakeWhenPresent(std::optional<std::string>& mine, const std::optional<std::string>& theirs) {
  if (theirs) mine = theirs;
}

}  // namespace

// Every text given here counts as present, even an empty one, so copying from such a record
// overwrites all five texts of the target.
QelGmGameSettings::QelGmGameSettings(std::string facebookId, std::string adjustFirstOpenEvent,
                                     std::string adjustPaymentInitEvent, std::string adjustGiftEvent,
                                     float minClientVersion, std::string appStoreId, bool trackProgress,
                                     bool pushEnabled, bool liveTuneEnabled, bool subscriptionEnabled,
                                     bool crossPromotionEnabled, bool leaderboardEnabled)
    : leaderboardEnabled(leaderboardEnabled),
      facebookId_(std::move(facebookId)),
      adjustFirstOpenEvent_(std::move(adjustFirstOpenEvent)),
      adjustPaymentInitEvent_(std::move(adjustPaymentInitEvent)),
      adjustGiftEvent_(std::move(adjustGiftEvent)),
      minClientVersion_(minClientVersion),
      appStoreId_(std::move(appStoreId)),
      trackProgress_(trackProgress),
      pushEnabled_(pushEnabled),
      liveTuneEnabled_(liveTuneEnabled),
      subscriptionEnabled_(subscriptionEnabled),
      crossPromotionEnabled_(crossPromotionEnabled) {}

QelGmGameSettings QelGmGameSettings::FromJsonText(std::string_view text) {
  engine::json::FromJsonResult<QelGmGameSettings> read = engine::json::FromJson<QelGmGameSettings>(text);
  if (!read) {
    engine::Log::Error("The backend's game settings cannot be read (" + read.error +
                       "); nothing of them is taken: " + engine::Log::Excerpt(text));
    // The default record has absent texts, version 0 and all flags off. Copied onto another
    // record, it keeps that record's texts and version but switches its flags off.
    return {};
  }
  return std::move(*read.value);
}

const std::string& QelGmGameSettings::SocialAppId() const { return OrEmpty(facebookId_); }
const std::string& QelGmGameSettings::AttributionFirstOpenEventToken() const { return OrEmpty(adjustFirstOpenEvent_); }
const std::string& QelGmGameSettings::AttributionPaymentInitEventToken() const {
  return OrEmpty(adjustPaymentInitEvent_);
}
const std::string& QelGmGameSettings::AttributionGiftEventToken() const { return OrEmpty(adjustGiftEvent_); }
const std::string& QelGmGameSettings::AppStoreId() const { return OrEmpty(appStoreId_); }

void QelGmGameSettings::CopyFrom(const QelGmGameSettings& other) {
  TakeWhenPresent(facebookId_, other.facebookId_);
  TakeWhenPresent(adjustFirstOpenEvent_, other.adjustFirstOpenEvent_);
  TakeWhenPresent(adjustPaymentInitEvent_, other.adjustPaymentInitEvent_);
  TakeWhenPresent(adjustGiftEvent_, other.adjustGiftEvent_);
  // Zero means no version was given: with 1.5 held, an incoming 0 leaves 1.5 and an incoming 1.6
  // replaces it.
  if (std::fabs(other.minClientVersion_) > std::numeric_limits<float>::denorm_min())
    minClientVersion_ = other.minClientVersion_;
  TakeWhenPresent(appStoreId_, other.appStoreId_);
  // A plain bool cannot be absent, so from here on an incoming false turns off a flag that was on.
  trackProgress_ = other.trackProgress_;
  pushEnabled_ = other.pushEnabled_;
  liveTuneEnabled_ = other.liveTuneEnabled_;
  subscriptionEnabled_ = other.subscriptionEnabled_;
  crossPromotionEnabled_ = other.crossPromotionEnabled_;
  leaderboardEnabled = other.leaderboardEnabled;
}

}  // namespace Qelvane::Plugins::QelGameMaster
