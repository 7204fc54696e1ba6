#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/OrderedMap.h"

namespace engine {

/// An app-event parameter that is an enumeration value: its name and its number.
struct AppEventEnumValue {
  std::string name;
  int number = 0;
  friend bool operator==(const AppEventEnumValue&, const AppEventEnumValue&) = default;
};

/// One app-event parameter value: a text, a whole number, a decimal number or an enumeration value.
using AppEventValue = std::variant<std::string, int, float, AppEventEnumValue>;
/// An app event's parameters by name, in the order they were added.
using AppEventParameters = OrderedMap<std::string, AppEventValue>;

/// One app event the SDK logged.
struct LoggedAppEvent {
  std::string name;
  /// The value the service sums per event name.
  float valueToSum = 0.0f;
  AppEventParameters parameters;
};

/// The platform's social-network SDK. This desktop stand-in logs each request and finishes a start at once;
/// a test can tell it to throw on its next call, as a broken SDK does.
class SocialNetworkSdk {
 public:
  /// The process-wide SDK.
  static SocialNetworkSdk& Instance();

  /// Whether a start has finished successfully.
  bool IsInitialized() const { return initialized_; }
  /// Starts the SDK for the app id and locale; initDone runs once the start has finished (here before Init
  /// returns). hideGame is for an SDK screen over the game, which this stand-in never shows.
  void Init(std::string appId, std::string locale, std::function<void()> initDone,
            std::function<void(bool isGameShown)> hideGame);
  /// Tells the SDK that the app came to the front.
  void ActivateApp();
  /// Logs an app event with its summed value and parameters; dropped (with a warning) before a start.
  void LogAppEvent(const std::string& eventName, float valueToSum, const AppEventParameters& parameters);
  /// The parameters as the SDK writes them to its log: "name: value" in order, texts quoted, enumeration values
  /// by name.
  static std::string Describe(const AppEventParameters& parameters);

  /// The app id of the last start; empty before one.
  const std::string& AppId() const { return appId_; }
  /// How many starts were asked for.
  int InitCount() const { return initCount_; }
  /// The app events logged, in order.
  const std::vector<LoggedAppEvent>& LoggedAppEvents() const { return loggedAppEvents_; }
  /// The next call throws std::runtime_error with this message (test script).
  void FailNextCall(std::string message) { pendingFailure_ = std::move(message); }

 private:
  void ThrowWhenTold();

  bool initialized_ = false;
  std::string appId_;
  int initCount_ = 0;
  std::vector<LoggedAppEvent> loggedAppEvents_;
  std::optional<std::string> pendingFailure_;
};

}  // namespace engine
