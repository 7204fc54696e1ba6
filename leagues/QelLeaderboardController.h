#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Qelvane::Plugins::QelLeaderboard {

class Leaderboard;

/// The league client: keeps one board per leaderboard the backend assigned to the player.
class QelLeaderboardController : public engine::Component {
 public:
  QelLeaderboardController();
  ~QelLeaderboardController() override;

  /// The first held board whose mode is mode, or null; valid while this controller lives.
  Leaderboard* GetLeaderboardByMode(uint32_t mode) const;

 private:
  /// The boards, in the order they were first created.
  std::vector<std::unique_ptr<Leaderboard>> leaderboards_;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
