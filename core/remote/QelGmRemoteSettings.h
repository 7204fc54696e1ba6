#pragma once

#include <string>
#include <string_view>

#include "core/remote/QelRemoteSettingsProvider.h"

namespace engine::json {
class Object;
}

namespace Qelvane::Plugins::QelGameMaster {
class QelGmGameSettings;
}

namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {

/// The remote settings the backend sends in the handshake reply's "settings" member. The set is cached in the
/// preference entry "settings", which stands in offline and after a failed handshake. Created once, by the first
/// read of QelGm::RemoteSettings; lives for the whole run.
class QelGmRemoteSettings final : public QelRemoteSettingsProvider {
 public:
  /// Online: waits for the handshake. Offline: reads the cached set at once and keeps it for the whole run.
  QelGmRemoteSettings();
  ~QelGmRemoteSettings() override;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int defaultValue) const override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  bool GetBool(std::string_view key, bool defaultValue) const override;
  std::string GetString(std::string_view key, std::string defaultValue) const override;

 private:
  void QelGmOnInitialized(const engine::json::Object& reply, const QelGmGameSettings& gameSettings);
  void QelGmOnInitializationFailed();
  /// Stands the cached set in, unless it already stands in.
  void FallBackToCache();
  /// Takes the cached set, or announces that there is none.
  void ReadCachedSettings();
  /// The key's value as text when a set is held and has the key.
  bool TryGetText(std::string_view key, std::string& text) const;

  bool cacheRead_ = false;
};

}  // namespace Qelvane::Plugins::QelGameMaster::RemoteSettings
