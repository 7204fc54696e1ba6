#include "services/QelAd.h"

namespace Qelvane::Plugins::QelAd {
namespace {

engine::Event<AdFormat, const std::string&>& AdStartedEvent() {
  static engine::Event<AdFormat, const std::string&> event;
  return event;
}

engine::Event<AdFormat, const std::string&, AdNetworkResult>& AdRequestResultEvent() {
  static engine::Event<AdFormat, const std::string&, AdNetworkResult> event;
  return event;
}

}  // namespace

engine::EventView<AdFormat, const std::string&> QelAd::AdStarted() { return AdStartedEvent().View(); }

engine::EventView<AdFormat, const std::string&, AdNetworkResult> QelAd::AdRequestResult() {
  return AdRequestResultEvent().View();
}

void QelAd::RaiseAdStarted(AdFormat format, const std::string& adUnitKey) { AdStartedEvent().Raise(format, adUnitKey); }

void QelAd::RaiseAdRequestResult(AdFormat format, const std::string& adUnitKey, AdNetworkResult result) {
  AdRequestResultEvent().Raise(format, adUnitKey, result);
}

}  // namespace Qelvane::Plugins::QelAd
