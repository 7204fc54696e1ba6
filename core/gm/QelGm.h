#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"

namespace engine::json {
class Object;
}

namespace Qelvane::Plugins::QelGameMaster {

class QelGmGameSettings;
namespace RemoteSettings {
class QelRemoteSettingsProvider;
}

/// The remote-settings provider as the facade hands it out.
using QelRemoteSettingsProvider = RemoteSettings::QelRemoteSettingsProvider;

/// The facade of the game-master backend; all of its state is static. The handshake assigns the player id, and
/// its reply (parameters and game settings) fans out to everything that waits for it.
class QelGm {
 public:
  /// What a successful handshake hands out: the whole reply and its game settings record.
  using InitializedAction = std::function<void(const engine::json::Object&, const QelGmGameSettings&)>;

  QelGm() = delete;

  /// Raised once per successful handshake, with the reply and the game settings read from it.
  static engine::EventView<const engine::json::Object&, const QelGmGameSettings&> Initialized();
  /// Raised after every failed handshake attempt.
  static engine::EventView<> InitializationFailed();

  /// Whether a handshake has assigned a non-zero player id.
  static bool IsInitialized();
  /// The player id the backend assigned; 0 until a successful handshake.
  static int64_t PlayerId();
  /// The backend's clock: device UTC now corrected by the offset the handshake measured (device UTC before).
  static engine::DateTime ServerTimeNow();
  /// The remote-settings provider, created by the first read; lives for the whole run.
  static QelRemoteSettingsProvider& RemoteSettings();
  /// The backend base URL followed by "/tracker", fixed by the first read; empty when no backend is configured.
  static const std::string& QelGmTrackerUrl();

  /// Runs the action now with the reply and game settings when initialised; otherwise once, on the next Initialized.
  static void DoAfterInitialized(InitializedAction action);
  /// The same for an action without arguments.
  static void DoAfterInitialized(std::function<void()> action);

  /// The handshake's success: takes the player id, the game settings and the server time from the reply, raises
  /// Initialized and writes "Initialization completed! PlayerId: " to the engine log. A reply without an integer
  /// "playerId" counts as a failed attempt.
  static void CompleteHandshake(engine::json::Object reply);
  /// The handshake's failure: raises InitializationFailed.
  static void FailHandshake();
};

}  // namespace Qelvane::Plugins::QelGameMaster
