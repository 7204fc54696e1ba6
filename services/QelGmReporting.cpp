/*
 * Sends the backend three kinds of report about a player: play sessions, install attributes and
 * the push token. The constructor wires it all up: callbacks behind the handshake, the loaded save
 * and the deep-link check start the attribute and token reports, while a pause closes the timed
 * stretch and posts it with the ad counts gathered since they were last cleared. The attribute and
 * token reports run as routines that post a form, wait for a shared result slot to fill, then
 * either set a flag in the player data that stops further reports or start again after 10 s. A
 * session report is posted once and its reply ignored.
 */
#include "services/QelGmReporting.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmHelper.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/QelPlayerData.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "engine/json/Value.h"
#include "flow/GameController.h"
#include "framework/coroutine/CoroutineController.h"
#include "services/DeeplinkController.h"
#include "services/PushNotificationController.h"
#include "services/QelAd.h"

namespace Qelvane::Plugins::QelGameMaster {

using Models::QelPlayerData;
using QelAd::AdFormat;
using QelAd::AdNetworkResult;
using Game::Scripts::Controllers::PushNotificationController;
using QelCoroutine::CoroutineController;

namespace {

constexpr float kRetrySeconds = 10.0f;
constexpr int kReportTimeoutMs = 10000;

// An empty value leaves the whole field out of the form, so the backend is not sent a blank one.
void AddUnlessEmpty(engine::HttpForm& form, std::string name, std::string value) {
  if (!value.empty()) form.AddField(std::move(name), std::move(value));
}

// Sends the form and hands back where the reply will be; an absent client fails the request at once.
std::shared_ptr<std::optional<engine::HttpResult>> Send(const char* path, const engine::HttpForm& form) {
  // The caller and the reply callback share this slot, so it stays valid whichever of them lets go
  // first. While it is empty the reply is still outstanding; the routines wait on has_value().
  auto result = std::make_shared<std::optional<engine::HttpResult>>();
  engine::HttpClient* client = engine::HttpClient::TryCurrent();
  // Filling the slot with status 0 sends the waiting routine down its ordinary failure path, which
  // logs the error and tries again 10 s later. An empty slot would keep it waiting for a reply
  // that cannot come.
  if (client == nullptr) {
    *result = engine::HttpResult{0, {}, "no HTTP client", 0};
    return result;
  }
  engine::HttpRequestDesc desc;
  desc.timeoutMs = kReportTimeoutMs;
  desc.connectTimeoutMs = kReportTimeoutMs;
  client->Post(path, form, [result](const engine::HttpResult& done) { *result = done; }, desc);
  return result;
}

// For an absent client the text shows response code 0 and the error "no HTTP client". The body
// goes in as an excerpt.
std::string FailureText(const char* what, const engine::HttpResult& result) {
  std::string text = what;
  text += " FAILED!\nresponseCode: " + std::to_string(result.status);
  text += "\nerror: " + result.error;
  text += "\ntext: " + engine::Log::Excerpt(result.body);
  return text;
}

}  // namespace

QelGmReporting::QelGmReporting() {
  // The ad events are subscribed to inside this callback, so ads started before the handshake are
  // not counted.
  QelGm::DoAfterInitialized([this] {
    initialized_ = true;
    log_.Debug("Counting ads for PlayerId " + std::to_string(QelGm::PlayerId()));
    adStartedSubscription_ = QelAd::QelAd::AdStarted().Subscribe(
        [this](AdFormat format, std::string key) { OnAdStarted(format, std::move(key)); });
    adRequestResultSubscription_ = QelAd::QelAd::AdRequestResult().Subscribe(
        [this](AdFormat format, std::string key, AdNetworkResult result) {
          OnAdRequestResult(format, std::move(key), result);
        });
    // The push ids are saved stats: a handshake that came before the save was loaded waits for it.
    QelGmPlayerStats::DoAfterInitialized([this] {
      // Ids already stored are reported now, because the event for them may have passed before
      // this point. A token that was already sent also ends in the waiting branch; the next event
      // then clears the flag and UpdatePushAttributes returns without a report.
      if (PushNotificationController::IsPushAttributesAvailable() && !QelPlayerData::PushTokenSent())
        UpdatePushAttributes();
      else
        waitingForPushIds_ = true;
    });
  });
  // Subscription mode is known only from a handshake reply, so at creation it is off and the report is queued.
  if (!Game::Scripts::Models::GameConfig::Instance().IsSubscriptionModeActive()) {
    // The attribute report passes three gates in turn: the loaded save, the finished deep-link
    // check and, in OnDeeplinkCheckCompleted, the handshake.
    QelGmPlayerStats::DoAfterInitialized([this] {
      Controllers::DeeplinkController::DoAfterDeeplinkCheckCompleted(
          [this](bool isDeeplinkMode, std::string refSource) {
            OnDeeplinkCheckCompleted(isDeeplinkMode, std::move(refSource));
          });
    });
  }
  pushAttributesSubscription_ = PushNotificationController::PushAttributesAvailable().Subscribe(
      [this](std::string pushServiceId, std::string pushToken) { OnPushAttributesAvailable(pushServiceId, pushToken); });
  pauseSubscription_ = Controllers::GameBaseController::PauseStateChanged().Subscribe(
      [this](bool paused) { OnPauseStateChanged(paused); });
  if (auto* root = Game::Scripts::Controllers::GameController::Instance()) {
    // Timing starts when the root is ready, so the time before that is not part of the first
    // stretch.
    root->DoAfterInitialized([this] {
      log_.Debug("Initial session date set!");
      stretch_.Restart();
    });
  } else {
    engine::Log::Error("The reporting module found no root controller; sessions are timed from the first resume.");
  }
}

void QelGmReporting::OnPauseStateChanged(bool paused) {
  if (!paused) {
    stretch_.Restart();
    return;
  }
  stretch_.Stop();
  // Half a second goes to the even whole number; rounding to microseconds first keeps the clock's floating
  // noise from tipping an exact half.
  int duration = static_cast<int>(std::nearbyint(std::round(stretch_.ElapsedSeconds() * 1e6) / 1e6));
  // With the default rounding mode 2.5 s gives 2 and 3.5 s gives 4. A stretch of 0.5 s gives 0,
  // which ReportSession refuses, so its ad counts stay and go out with the next report.
  ReportSession(duration);
  log_.Debug("Paused,\nTimeBeforePause: " + std::to_string(duration));
}

void QelGmReporting::ReportSession(int duration) {
  // The form needs the player id from the handshake. This return and the next one leave the ad
  // counts untouched, so they add up into a later report.
  if (!QelGm::IsInitialized()) {
    log_.Error("QelGm is NOT Initialized yet!");
    return;
  }
  if (duration <= 0) {
    log_.Error("Duration can NOT be lower than 1!");
    return;
  }
  engine::HttpForm form;
  form.AddField("playerId", std::to_string(QelGm::PlayerId()));
  form.AddField("duration", std::to_string(duration));
  form.AddField("rewardedWatched", std::to_string(rewardedCountInCurrentSession_));
  form.AddField("interstitialWatched", std::to_string(interstitialCountInCurrentSession_));
  form.AddField("bannerWatched", std::to_string(bannerCountInCurrentSession_));
  if (engine::HttpClient* client = engine::HttpClient::TryCurrent()) {
    client->Post(kUpdateSessionPath, form, [](const engine::HttpResult&) {});
  } else {
    engine::Log::Error("There is no HTTP client; the session report is dropped.");
  }
  std::string message = "Session report Duration: " + std::to_string(duration);
  message += ", Banner Count: " + std::to_string(bannerCountInCurrentSession_);
  message += ", Interstitial Count: " + std::to_string(interstitialCountInCurrentSession_);
  message += ", Rewarded Count: " + std::to_string(rewardedCountInCurrentSession_);
  log_.Debug(message);
  // Reached whether or not there was a client to post the report, so the next one counts from
  // zero. It must stay below the log message, which still reads the counts.
  rewardedCountInCurrentSession_ = 0;
  interstitialCountInCurrentSession_ = 0;
  bannerCountInCurrentSession_ = 0;
}

// The deep-link check may finish before the handshake, so the source is kept in the callback until
// there is a player id to report it for.
void QelGmReporting::OnDeeplinkCheckCompleted(bool isDeeplinkMode, std::string refSource) {
  QelGm::DoAfterInitialized(std::function<void()>([this, isDeeplinkMode, refSource = std::move(refSource)] {
    UpdatePlayerAttributes(isDeeplinkMode, refSource);
  }));
}

void QelGmReporting::UpdatePlayerAttributes(bool isDeeplinkMode, std::string refSource) {
  CoroutineController::StartCoroutine(UpdatePlayerAttributesRoutine(isDeeplinkMode, std::move(refSource)));
}

// The source is taken by value because the routine is suspended while it waits for the reply and
// still needs the string afterwards for the retry. The check on entry also applies to each retry,
// so a success in the meantime ends them.
engine::Routine QelGmReporting::UpdatePlayerAttributesRoutine(bool isDeeplinkMode, std::string refSource) {
  if (QelPlayerData::AttributionIdUpdated()) co_return;
  engine::HttpForm form;
  form.AddField("playerId", std::to_string(QelGm::PlayerId()));
  // These values are read afresh at each attempt, so an attribution id stored between two attempts
  // goes out with the next one. The source alone is carried over unchanged.
  AddUnlessEmpty(form, "adjustId", QelPlayerData::AttributionId());
  AddUnlessEmpty(form, "refSource", refSource);
  AddUnlessEmpty(form, "refCampaign", QelPlayerData::RefCampaign);
  AddUnlessEmpty(form, "refAdGroup", QelPlayerData::RefAdGroup);
  AddUnlessEmpty(form, "refCreative", QelPlayerData::RefCreative);
  log_.Debug("Player attributes are sent, refSource: " + refSource);
  std::shared_ptr<std::optional<engine::HttpResult>> result = Send(kUpdatePlayerAttributesPath, form);
  // Named first: g++ 12 destroys the temporaries of a co_yield expression twice.
  engine::WaitUntil replied([result] { return result->has_value(); });
  co_yield std::move(replied);
  // The backend answers 200 once it has the attributes, whatever its body says.
  if ((*result)->status == 200) {
    QelPlayerData::SetAttributionIdUpdated(true);
    log_.Debug("Player attributes are updated.");
    co_return;
  }
  log_.Error(FailureText("Player Attributes Update", **result));
  CoroutineController::DoAfterGivenTime(
      kRetrySeconds,
      [this, isDeeplinkMode, refSource = std::move(refSource)] { UpdatePlayerAttributes(isDeeplinkMode, refSource); },
      std::nullopt, false, true);
}

void QelGmReporting::OnPushAttributesAvailable(const std::string& pushServiceId, const std::string& pushToken) {
  // Before the handshake the flag is false and the event is ignored; the handshake callback picks
  // up the stored ids instead. The arguments are only logged: the report reads the token from the
  // player data, so it must be stored before the event is raised, as
  // QelPushNotification::IdsAvailable does.
  if (!waitingForPushIds_) return;
  waitingForPushIds_ = false;
  log_.Debug("Push attributes are available, PushServiceId: " + pushServiceId + ", Token: " + pushToken);
  UpdatePushAttributes();
}

void QelGmReporting::UpdatePushAttributes() {
  QelGmPlayerStats::DoAfterInitialized([this] {
    if (!PushNotificationController::IsPushAttributesAvailable() || QelPlayerData::PushTokenSent()) return;
    // The token is read when the handshake callback runs, not when it is queued, so the latest
    // stored one is sent.
    QelGm::DoAfterInitialized(std::function<void()>(
        [this] { CoroutineController::StartCoroutine(UpdatePushAttributesRoutine(QelPlayerData::PushToken())); }));
  });
}

engine::Routine QelGmReporting::UpdatePushAttributesRoutine(std::string pushToken) {
  // Checked again because the handshake wait lies between the caller's check and this start, and
  // another report may have succeeded in that time.
  if (!PushNotificationController::IsPushAttributesAvailable() || QelPlayerData::PushTokenSent()) co_return;
  engine::HttpForm form;
  form.AddField("playerId", std::to_string(QelGm::PlayerId()));
  form.AddField("pushToken", pushToken);
  log_.Debug("Token: " + pushToken);
  std::shared_ptr<std::optional<engine::HttpResult>> result = Send(kUpdatePushAttributesPath, form);
  engine::WaitUntil replied([result] { return result->has_value(); });
  co_yield std::move(replied);
  std::optional<engine::json::Object> reply;
  // Unlike the attribute report, status 200 is not enough here: GetServerResult must accept the
  // body as well, otherwise the token counts as not sent and is retried.
  if ((*result)->status == 200 && QelGmHelper::GetServerResult((*result)->body, reply)) {
    log_.Debug("Push Attributes is updated sucessfully");
    QelPlayerData::SetPushTokenSent(true);
    co_return;
  }
  log_.Error(FailureText("Push Attributes Update", **result));
  // The retry checks the stored ids again, so a token gone meanwhile ends the retries.
  CoroutineController::DoAfterGivenTime(kRetrySeconds, [this] { UpdatePushAttributes(); }, std::nullopt, false, true);
}

void QelGmReporting::OnAdStarted(AdFormat format, std::string) {
  if (format == AdFormat::RewardedVideo) ++rewardedCountInCurrentSession_;
  if (format == AdFormat::Interstitial) ++interstitialCountInCurrentSession_;
}

// A banner counts when its request is filled, while the two formats above count when the ad
// starts. Two filled requests in one stretch therefore give a banner count of 2.
void QelGmReporting::OnAdRequestResult(AdFormat format, std::string, AdNetworkResult result) {
  if (format == AdFormat::Banner && result == AdNetworkResult::Fill) ++bannerCountInCurrentSession_;
}

}  // namespace Qelvane::Plugins::QelGameMaster
