#include "services/QelGmReporting.h"

#include <cmath>

#include "core/GameBaseController.h"
#include "core/gm/QelGm.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "flow/GameController.h"
#include "services/QelAd.h"

namespace Qelvane::Plugins::QelGameMaster {

using QelAd::AdFormat;
using QelAd::AdNetworkResult;

QelGmReporting::QelGmReporting() {
  QelGm::DoAfterInitialized([this] {
    initialized_ = true;
    log_.Debug("Counting ads for PlayerId " + std::to_string(QelGm::PlayerId()));
    adStartedSubscription_ = QelAd::QelAd::AdStarted().Subscribe(
        [this](AdFormat format, std::string key) { OnAdStarted(format, std::move(key)); });
    adRequestResultSubscription_ = QelAd::QelAd::AdRequestResult().Subscribe(
        [this](AdFormat format, std::string key, AdNetworkResult result) {
          OnAdRequestResult(format, std::move(key), result);
        });
  });
  pauseSubscription_ = Controllers::GameBaseController::PauseStateChanged().Subscribe(
      [this](bool paused) { OnPauseStateChanged(paused); });
  if (auto* root = Game::Scripts::Controllers::GameController::Instance()) {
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
  ReportSession(duration);
  log_.Debug("Paused,\nTimeBeforePause: " + std::to_string(duration));
}

void QelGmReporting::ReportSession(int duration) {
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
  rewardedCountInCurrentSession_ = 0;
  interstitialCountInCurrentSession_ = 0;
  bannerCountInCurrentSession_ = 0;
}

void QelGmReporting::OnAdStarted(AdFormat format, std::string) {
  if (format == AdFormat::RewardedVideo) ++rewardedCountInCurrentSession_;
  if (format == AdFormat::Interstitial) ++interstitialCountInCurrentSession_;
}

void QelGmReporting::OnAdRequestResult(AdFormat format, std::string, AdNetworkResult result) {
  if (format == AdFormat::Banner && result == AdNetworkResult::Fill) ++bannerCountInCurrentSession_;
}

}  // namespace Qelvane::Plugins::QelGameMaster
