/*
 * Simulates a social-network SDK in memory. Init stores the app id and opens the way for
 * LogAppEvent, which keeps each event and writes it to the log through Describe. Init, ActivateApp
 * and LogAppEvent first give a planned failure the chance to throw.
 */
#include "engine/sdk/SocialNetworkSdk.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"

namespace engine {

SocialNetworkSdk& SocialNetworkSdk::Instance() {
  static SocialNetworkSdk sdk;
  return sdk;
}

void SocialNetworkSdk::ThrowWhenTold() {
  if (!pendingFailure_) return;
  std::string message = std::move(*pendingFailure_);
  // Moving the text out leaves the optional engaged; the reset makes the failure strike one call
  // only.
  pendingFailure_.reset();
  throw std::runtime_error(message);
}

void SocialNetworkSdk::Init(std::string appId, std::string locale, std::function<void()> initDone,
                            std::function<void(bool isGameShown)> /*hideGame*/) {
  // Throwing here leaves the start count, app id and started flag as they were, and initDone does
  // not run.
  ThrowWhenTold();
  ++initCount_;
  appId_ = std::move(appId);
  initialized_ = true;
  Log::Info("Social-network SDK started for the app id \"" + appId_ + "\" in the locale " + locale + ".");
  // Runs last, so the callback can already log app events.
  if (initDone) initDone();
}

void SocialNetworkSdk::ActivateApp() {
  ThrowWhenTold();
  Log::Info("Social-network SDK: app activated.");
}

void SocialNetworkSdk::LogAppEvent(const std::string& eventName, float valueToSum,
                                   const AppEventParameters& parameters) {
  ThrowWhenTold();
  if (!initialized_) {
    Log::Warning("Social-network SDK is not started; the app event \"" + eventName + "\" was dropped.");
    return;
  }
  loggedAppEvents_.push_back({eventName, valueToSum, parameters});
  std::string line = "Social-network SDK: app event \"" + eventName + "\" (";
  line += NumberFormat::FormatFloat(valueToSum);
  line += ") {";
  line += Describe(parameters);
  line += "}";
  Log::Info(line);
}

// A whole number 3 named level and a text easy named mode give: level: 3, mode: "easy".
std::string SocialNetworkSdk::Describe(const AppEventParameters& parameters) {
  std::string text;
  for (const auto& [name, value] : parameters) {
    if (!text.empty()) text += ", ";
    text += name;
    text += ": ";
    if (const auto* textValue = std::get_if<std::string>(&value)) {
      text += '"';
      text += *textValue;
      text += '"';
    } else if (const auto* whole = std::get_if<int>(&value)) {
      text += std::to_string(*whole);
    } else if (const auto* decimal = std::get_if<float>(&value)) {
      text += NumberFormat::FormatFloat(*decimal);
    } else {
      text += std::get<AppEventEnumValue>(value).name;
    }
  }
  return text;
}

}  // namespace engine
