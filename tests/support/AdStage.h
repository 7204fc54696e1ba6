#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "services/QelAd.h"
#include "services/ads/AdController.h"
#include "tests/support/SimulatedEngine.h"

namespace engine {
class FixedReachability;
class GameObject;
}  // namespace engine

namespace testing_support {

/// The ad policy with every request written down ("format:reason", the format as its number) before the policy's
/// own rules run.
class RecordingAdController : public Qelvane::Controllers::AdController {
 public:
  bool StartAd(Qelvane::Plugins::QelAd::AdFormat format, const std::string& reason) override;
  /// Raised by every request before it is handled (format, reason).
  engine::EventView<Qelvane::Plugins::QelAd::AdFormat, std::string> Requested() { return requested_.View(); }

  std::vector<std::string> requests;
  /// Whether rewarded requests reach the wrapper; tests of the offers alone play its results themselves.
  bool PassRewardedOn = true;

 private:
  engine::Event<Qelvane::Plugins::QelAd::AdFormat, std::string> requested_;
};

/// The simulated ad-mediation SDK with its dispatcher on a test's engine, and the scene's ad object (wrapper and
/// recording policy) made on demand, as the game's scene holds it.
class AdStage {
 public:
  explicit AdStage(SimulatedEngine& sim) : sim(sim) {}

  /// Makes the ad object; the policy starts, and enables the ads, on the next frame.
  void CreateAdObject();
  /// Replaces the device services with a reachable network (for runs made offline); valid until the next install.
  engine::FixedReachability& GoOnline();
  /// Stores a next interstitial time long past, so that the launch's cooldown is over at once.
  static void ClearInterstitialCooldown();
  /// Steps frames until the condition holds, at most the seconds given; returns the condition.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds = 30.0);
  /// Steps until the default rewarded video is loaded.
  bool StepUntilRewardedReady() { return StepUntil([this] { return Ads().IsRewardedVideoReady("Default"); }); }
  /// Steps until the default interstitial is loaded.
  bool StepUntilInterstitialReady() { return StepUntil([this] { return Ads().IsInterstitialReady("Default"); }); }

  Qelvane::Plugins::QelAd::QelAd& Ads() const { return *ads.Get(); }
  RecordingAdController& Policy() const { return *policy.Get(); }

  SimulatedEngine& sim;
  engine::MainThreadDispatcher dispatcher{sim.engine};
  engine::AdMediationSdk sdk{sim.engine, dispatcher};
  engine::GameObject* object = nullptr;
  engine::Ref<Qelvane::Plugins::QelAd::QelAd> ads;
  engine::Ref<RecordingAdController> policy;
};

}  // namespace testing_support
