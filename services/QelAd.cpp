#include "services/QelAd.h"

#include <algorithm>
#include <vector>

#include "core/InternetConnectionController.h"

namespace Qelvane::Plugins::QelAd {
namespace {

struct Events {
  engine::Event<AdFormat, std::string> adStarted;
  engine::Event<AdFormat, std::string, AdUserResult> adFinished;
  engine::Event<AdFormat, std::string, AdNetworkResult> adRequestResult;
  engine::Event<std::string, bool> rewardedVideoWatchableStateChanged;
  std::vector<std::string> readyRewardedKeys;
};

Events& State() {
  static Events events;
  return events;
}

}  // namespace

engine::EventView<AdFormat, std::string> QelAd::AdStarted() { return State().adStarted.View(); }

engine::EventView<AdFormat, std::string, AdUserResult> QelAd::AdFinished() { return State().adFinished.View(); }

engine::EventView<AdFormat, std::string, AdNetworkResult> QelAd::AdRequestResult() {
  return State().adRequestResult.View();
}

engine::EventView<std::string, bool> QelAd::RewardedVideoWatchableStateChanged() {
  return State().rewardedVideoWatchableStateChanged.View();
}

bool QelAd::IsRewardedVideoWatchable(const std::string& key) {
  const std::vector<std::string>& ready = State().readyRewardedKeys;
  return Controllers::InternetConnectionController::HasConnection() &&
         std::find(ready.begin(), ready.end(), key) != ready.end();
}

void QelAd::ReportRewardedVideoReady(const std::string& key, bool ready) {
  std::vector<std::string>& keys = State().readyRewardedKeys;
  auto found = std::find(keys.begin(), keys.end(), key);
  if (ready && found == keys.end()) keys.push_back(key);
  if (!ready && found != keys.end()) keys.erase(found);
  State().rewardedVideoWatchableStateChanged.Raise(key, IsRewardedVideoWatchable(key));
}

void QelAd::RaiseAdStarted(AdFormat format, const std::string& key) { State().adStarted.Raise(format, key); }

void QelAd::RaiseAdFinished(AdFormat format, const std::string& key, AdUserResult result) {
  State().adFinished.Raise(format, key, result);
}

void QelAd::RaiseAdRequestResult(AdFormat format, const std::string& key, AdNetworkResult result) {
  State().adRequestResult.Raise(format, key, result);
}

}  // namespace Qelvane::Plugins::QelAd
