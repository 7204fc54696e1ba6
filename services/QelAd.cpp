#include "services/QelAd.h"

namespace Qelvane::Plugins::QelAd {
namespace {

struct Events {
  engine::Event<AdFormat, std::string> adStarted;
  engine::Event<AdFormat, std::string, AdUserResult> adFinished;
  engine::Event<AdFormat, std::string, AdNetworkResult> adRequestResult;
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

void QelAd::RaiseAdStarted(AdFormat format, const std::string& key) { State().adStarted.Raise(format, key); }

void QelAd::RaiseAdFinished(AdFormat format, const std::string& key, AdUserResult result) {
  State().adFinished.Raise(format, key, result);
}

void QelAd::RaiseAdRequestResult(AdFormat format, const std::string& key, AdNetworkResult result) {
  State().adRequestResult.Raise(format, key, result);
}

}  // namespace Qelvane::Plugins::QelAd
