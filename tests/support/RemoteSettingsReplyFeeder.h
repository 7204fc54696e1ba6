#pragma once

#include <memory>
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace testing_support {

class SimulatedEngine;

/// Hands arbitrary bytes to the remote settings' reply handling, for the fuzz program and the corpus replay test
/// alike. Brings up a simulated engine, an in-memory save, a connected device and the open stats gate; at most one
/// lives at a time.
class RemoteSettingsReplyFeeder {
 public:
  RemoteSettingsReplyFeeder();
  ~RemoteSettingsReplyFeeder();
  RemoteSettingsReplyFeeder(const RemoteSettingsReplyFeeder&) = delete;
  RemoteSettingsReplyFeeder& operator=(const RemoteSettingsReplyFeeder&) = delete;

  /// Gives the bytes to fresh providers as the cached set read after a failed handshake, as the "settings" text of a
  /// successful one, and as the whole reply when they read as a JSON object, reading every key through each getter.
  /// False when a provider was left without announcing readiness, which would hold the app on the loading screen.
  bool Feed(std::string_view bytes);

 private:
  std::unique_ptr<SimulatedEngine> sim_;
  std::unique_ptr<engine::PlayerPrefs> prefs_;
};

}  // namespace testing_support
