#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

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

  /// The app id of the last start; empty before one.
  const std::string& AppId() const { return appId_; }
  /// How many starts were asked for.
  int InitCount() const { return initCount_; }
  /// The next call throws std::runtime_error with this message (test script).
  void FailNextCall(std::string message) { pendingFailure_ = std::move(message); }

 private:
  void ThrowWhenTold();

  bool initialized_ = false;
  std::string appId_;
  int initCount_ = 0;
  std::optional<std::string> pendingFailure_;
};

}  // namespace engine
