#pragma once

#include <string>

#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Qelvane::Controllers {

/// Settles where the installation came from. Without an attribution app token in the build, as here, every
/// launch is organic and the attribution SDK is not started.
class AttributionController : public Plugins::Utility::Singleton<AttributionController> {
 public:
  /// Settles the attribution id. Called once, after the first connection.
  void Initialize();

  /// Whether this run knows the attribution id.
  bool IsReceivedAttributionId() const { return isReceivedAttributionId_; }
  /// The attribution id; empty until received.
  const std::string& AttributionId() const { return attributionId_; }

 private:
  friend class Plugins::Utility::Singleton<AttributionController>;
  AttributionController() = default;

  bool isReceivedAttributionId_ = false;
  std::string attributionId_;
  Plugins::QelLog::QelLog log_{"AttributionController", Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Controllers
