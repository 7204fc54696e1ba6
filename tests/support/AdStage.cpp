/*
 * Sets up the ad wrapper and the recording policy on one game object, then advances simulated
 * frames until an awaited condition holds. Each request reaches the recording override before the
 * base policy, so it is logged and announced even when it goes no further.
 */
#include "tests/support/AdStage.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace testing_support {

// The entry is stored before the event is raised, so a listener already finds its own request in
// the list. With PassRewardedOn false a rewarded request returns true without the base policy
// seeing it.
bool RecordingAdController::StartAd(Qelvane::Plugins::QelAd::AdFormat format, const std::string& reason) {
  requests.push_back(std::to_string(static_cast<int>(format)) + ":" + reason);
  requested_.Raise(format, reason);
  if (format == Qelvane::Plugins::QelAd::AdFormat::RewardedVideo && !PassRewardedOn) return true;
  return AdController::StartAd(format, reason);
}

void AdStage::CreateAdObject() {
  object = engine::GameObject::Create("Ads");
  ads = object->AddComponent<Qelvane::Plugins::QelAd::QelAd>();
  policy = object->AddComponent<RecordingAdController>();
}

engine::FixedReachability& AdStage::GoOnline() {
  auto fake = std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Taken before the move, since fake is null once the services own the object.
  engine::FixedReachability& made = *fake;
  engine::DeviceServices services;
  services.reachability = std::move(fake);
  engine::Device::Install(std::move(services));
  return made;
}

void AdStage::ClearInterstitialCooldown() {
  engine::PlayerPrefs::Store().SetString(Qelvane::Controllers::AdController::InterstitialTimeKey,
                                         "01/01/2000 00:00:00");
}

bool AdStage::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  const int frames = static_cast<int>(maxSeconds / SimulatedEngine::kFrameSeconds);
  // The condition is checked before each frame, so one that already holds costs no frame.
  for (int frame = 0; frame < frames && !done(); ++frame) sim.StepFrames(1);
  return done();
}

}  // namespace testing_support
