#pragma once

#include <string_view>
#include <vector>

#include "framework/log/QelLog.h"

namespace engine::json {
class Object;
}

namespace Qelvane::Plugins::QelRewards {

class RewardDTO;

/// The backend facade's rewards module: it saves the rewards of the handshake reply's "rewards" list and has
/// them shown on the main menu once the root is initialised. Made last by QelGm::CreateModules; lives for the
/// whole run.
class QelGmRewards {
 public:
  /// Queues its initialisation behind the handshake and the rewards' notification behind the root's
  /// initialisation.
  QelGmRewards();
  QelGmRewards(const QelGmRewards&) = delete;
  QelGmRewards& operator=(const QelGmRewards&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }

  /// Saves the rewards of a reply's "rewards" text (a JSON array of reward records); what does not read adds
  /// nothing (logged).
  void PushRewardData(std::string_view rewardsData);
  /// The reward records of a "rewards" text; empty (logged) when it is no array of reward records.
  static std::vector<RewardDTO> GetRewardsCollection(std::string_view rewardsData);

 private:
  void Initialize(const engine::json::Object& parameters);

  QelLog::QelLog log_{"QelGmRewards", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
};

}  // namespace Qelvane::Plugins::QelRewards
