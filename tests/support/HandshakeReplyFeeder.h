#pragma once

#include <memory>
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace testing_support {

class SimulatedEngine;

/// Hands arbitrary bytes to the handshake's reply handling as the text of an answered request, for the fuzz
/// program and the corpus replay test alike. Brings up a simulated engine that is never stepped, so no retry runs
/// (it is renewed every few thousand feeds, which drops the waiting ones), an in-memory save and the open stats
/// gate; at most one lives at a time.
class HandshakeReplyFeeder {
 public:
  HandshakeReplyFeeder();
  ~HandshakeReplyFeeder();
  HandshakeReplyFeeder(const HandshakeReplyFeeder&) = delete;
  HandshakeReplyFeeder& operator=(const HandshakeReplyFeeder&) = delete;

  /// Handles the bytes as a status-200 reply. True when the attempt ended in exactly one of success (a non-zero
  /// player id, Initialized) or failure (InitializationFailed), whichever the handler said; anything else would
  /// leave the app on the loading screen or let it run on a half-taken reply.
  bool Feed(std::string_view bytes);

 private:
  void StartEngine();
  void StopEngine();

  std::unique_ptr<SimulatedEngine> sim_;
  std::unique_ptr<engine::PlayerPrefs> prefs_;
  int feeds_ = 0;
};

}  // namespace testing_support
