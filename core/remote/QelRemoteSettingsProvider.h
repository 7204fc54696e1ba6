#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {

/// Holds the key-value set of remote settings and announces each new one. The remote variables update themselves
/// on RemoteSettingsReceived; the app waits for Initialized, which comes one physics time step later.
class QelRemoteSettingsProvider {
 public:
  virtual ~QelRemoteSettingsProvider() = default;
  QelRemoteSettingsProvider(const QelRemoteSettingsProvider&) = delete;
  QelRemoteSettingsProvider& operator=(const QelRemoteSettingsProvider&) = delete;

  /// Raised one physics time step after each announcement, with whether a set is held.
  engine::EventView<bool> Initialized() { return initialized_.View(); }
  /// Raised at once when a set is taken (true) or when it turned out that there is none (false).
  engine::EventView<bool> RemoteSettingsReceived() { return remoteSettingsReceived_.View(); }

  /// False until the first Initialized; never false again.
  bool IsInitialized() const { return isInitialized_; }
  /// Whether a set is held.
  bool IsRemoteSettingsReceived() const { return isRemoteSettingsReceived_; }

  /// Runs the action now when initialised; otherwise once, on the next Initialized, whatever it says.
  void DoAfterInitialized(std::function<void()> action);
  /// Announces a new set (or that there is none): the variables update now, Initialized follows a physics step later.
  void SetRemoteSettingsReceived(bool isSuccess);

  /// Whether the held set has the key; false, with an error, when no set is held.
  virtual bool HasKey(std::string_view key) const = 0;
  /// The key's value as a 32-bit integer; defaultValue when it is absent or no set is held, 0 when it does not convert.
  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  /// The key's value as a float; defaultValue when it is absent or no set is held, 0 when it does not convert.
  virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
  /// The key's value as a bool; defaultValue when it is absent or no set is held, false when it does not convert.
  virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
  /// The key's value as text; defaultValue when it is absent or no set is held.
  virtual std::string GetString(std::string_view key, std::string defaultValue) const = 0;

 protected:
  /// name: the logger's name, the concrete provider's class name.
  explicit QelRemoteSettingsProvider(std::string name);

  Qelvane::Plugins::QelLog::QelLog Log;

 private:
  engine::Event<bool> initialized_;
  engine::Event<bool> remoteSettingsReceived_;
  bool isInitialized_ = false;
  bool isRemoteSettingsReceived_ = false;
};

}  // namespace Qelvane::Plugins::QelGameMaster::RemoteSettings
