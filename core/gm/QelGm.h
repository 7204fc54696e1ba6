#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"

namespace engine {
class HttpForm;
namespace json {
class Object;
}
}  // namespace engine

namespace Qelvane::Plugins::QelLeaderboard {
class QelGmLeaderboard;
}
namespace Qelvane::Plugins::QelRewards {
class QelGmRewards;
}

namespace Qelvane::Plugins::QelGameMaster {

class QelGmGameSettings;
class QelGmReporting;
class QelGmLiveTune;
class QelGmCrossPromotion;
class QelGmPlayerProgress;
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

  /// The handshake's path under the backend base URL of the current HTTP client.
  static constexpr const char* kInitializePath = "/tracker/initialize";

  /// Builds the backend modules in their fixed order (reporting, live tuning, the stats gate, cross promotion,
  /// player progress, leaderboard, rewards); each queues its own handshake handling. Called once, by the root's
  /// creation step; a second call is refused with an error.
  static void CreateModules();
  /// The reporting module; null before CreateModules.
  static QelGmReporting* Reporting();
  /// The live quality tuning; null before CreateModules.
  static QelGmLiveTune* LiveTune();
  /// The cross-promotion module; null before CreateModules.
  static QelGmCrossPromotion* CrossPromotion();
  /// The player-progress module; null before CreateModules.
  static QelGmPlayerProgress* PlayerProgress();
  /// The leaderboard module; null before CreateModules.
  static QelLeaderboard::QelGmLeaderboard* Leaderboard();
  /// The rewards module; null before CreateModules.
  static QelRewards::QelGmRewards* Rewards();

  /// Logs "Initialization is started" and starts one handshake attempt on the main loop: the form goes to
  /// kInitializePath on the current HTTP client (5 s time-out, 10 s once an attempt failed); a first attempt
  /// still unanswered after 2 s of real time opens the loading overlay until its reply. Called by the root once
  /// a connection is available, and by the retry 10 s after every failed attempt.
  static void Initialize();
  /// The handshake form, fields in the backend's order, conditional ones only when they apply.
  static engine::HttpForm BuildInitializeForm();
  /// Judges one finished handshake request: status 200, a reply passing the result rule, a non-zero integer
  /// "playerId" and a readable "gameSettings" text (when sent) make the success of CompleteHandshake; anything
  /// else is a failed attempt (logged, InitializationFailed, Initialize again 10 s later in real time; failures
  /// while that retry is due share it). Safe on any text. Returns whether the attempt succeeded.
  static bool HandleInitializeResponse(int status, std::string_view text, std::string_view error = {});
  /// Whether an attempt has failed in this run; never cleared.
  static bool HasFailedOnce();

  /// Runs the action now with the reply and game settings when initialised; otherwise once, on the next Initialized.
  static void DoAfterInitialized(InitializedAction action);
  /// The same for an action without arguments.
  static void DoAfterInitialized(std::function<void()> action);

  /// The handshake's success: takes the player id, the A/B assignment, the game settings and the server time from
  /// the reply, raises Initialized and writes "Initialization completed! PlayerId: " with only the id's last four
  /// digits to the engine log. A reply whose "playerId" is missing, not an integer or 0, or whose "gameSettings" does
  /// not read, is refused (logged, FailHandshake). Returns whether the reply was taken.
  static bool CompleteHandshake(engine::json::Object reply);
  /// Raises InitializationFailed (without scheduling a retry).
  static void FailHandshake();
};

}  // namespace Qelvane::Plugins::QelGameMaster
