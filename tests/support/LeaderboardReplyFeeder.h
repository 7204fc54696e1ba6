#pragma once

#include <memory>
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace Qelvane::Plugins::QelLeaderboard {
class QelGmLeaderboard;
}

namespace testing_support {

class SimulatedEngine;

/// Hands arbitrary bytes to the leaderboard module's reply reading, for the fuzz program and the corpus replay test
/// alike: as a refresh, a ranking-list and a score-increase reply, each record then mapped as the league client maps
/// it. Brings up a simulated engine and an in-memory save; at most one lives at a time.
class LeaderboardReplyFeeder {
 public:
  LeaderboardReplyFeeder();
  ~LeaderboardReplyFeeder();
  LeaderboardReplyFeeder(const LeaderboardReplyFeeder&) = delete;
  LeaderboardReplyFeeder& operator=(const LeaderboardReplyFeeder&) = delete;

  /// False when a reader took bytes that are not JSON of the reply's kind as a reply.
  bool Feed(std::string_view bytes);

 private:
  std::unique_ptr<SimulatedEngine> sim_;
  std::unique_ptr<engine::PlayerPrefs> prefs_;
  std::unique_ptr<Qelvane::Plugins::QelLeaderboard::QelGmLeaderboard> module_;
};

}  // namespace testing_support
