#include "engine/sdk/SocialNetworkSdk.h"

#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {

SocialNetworkSdk& SocialNetworkSdk::Instance() {
  static SocialNetworkSdk sdk;
  return sdk;
}

void SocialNetworkSdk::ThrowWhenTold() {
  if (!pendingFailure_) return;
  std::string message = std::move(*pendingFailure_);
  pendingFailure_.reset();
  throw std::runtime_error(message);
}

void SocialNetworkSdk::Init(std::string appId, std::string locale, std::function<void()> initDone,
                            std::function<void(bool isGameShown)> /*hideGame*/) {
  ThrowWhenTold();
  ++initCount_;
  appId_ = std::move(appId);
  initialized_ = true;
  Log::Info("Social-network SDK started for the app id \"" + appId_ + "\" in the locale " + locale + ".");
  if (initDone) initDone();
}

void SocialNetworkSdk::ActivateApp() {
  ThrowWhenTold();
  Log::Info("Social-network SDK: app activated.");
}

}  // namespace engine
