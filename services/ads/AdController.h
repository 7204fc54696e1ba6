#pragma once

#include <string>

#include "engine/base/Event.h"
#include "services/QelAd.h"

namespace Qelvane::Controllers {

/// The single door through which screens ask for ads. So far it passes each request on as an event and refuses
/// every interstitial; the ad policy's pacing rules and the banner come with the ad wrapper's SDK.
class AdController {
 public:
  AdController() = delete;

  /// Asks for an ad of the format; reason names the screen's offer (analytics reports it). Returns whether an ad
  /// was started: false for an interstitial, which nothing can show yet.
  static bool StartAd(Plugins::QelAd::AdFormat format, const std::string& reason) {
    adRequested_.Raise(format, reason);
    return format != Plugins::QelAd::AdFormat::Interstitial || InterstitialsStart;
  }
  /// Asks for the bottom banner to be shown or hidden. A stand-in until the ad policy decides: it does nothing.
  static void ToggleBannerVisibility(bool) {}
  /// Whether StartAd reports an interstitial as started; false until the ad wrapper's SDK can show one (tests set
  /// it to drive the interstitial's own events).
  static inline bool InterstitialsStart = false;
  /// Raised by every StartAd with its format and reason.
  static engine::EventView<Plugins::QelAd::AdFormat, const std::string&> AdRequested() { return adRequested_.View(); }

 private:
  static inline engine::Event<Plugins::QelAd::AdFormat, const std::string&> adRequested_;
};

}  // namespace Qelvane::Controllers
