#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "leagues/QelLeaderboardController.h"

namespace Game::Scripts::Models {
class CountryFlagsContainer;
struct LeagueEntryData;
struct MatchStatistics;
}  // namespace Game::Scripts::Models

namespace Game::Scripts::Controllers {

/// The game's league client, the one in the scene: decides whether leagues are on for the player, adds every won
/// match's league score to the current boards, and builds the table rows with the coins each rank earns.
class LeaderboardController : public Qelvane::Plugins::QelLeaderboard::QelLeaderboardController {
 public:
  /// The scene's league client, found on first use and cached; null (with an error line on every call)
  /// while the scene has none. Valid until the end of the frame.
  static LeaderboardController* Instance();

  /// Whether leagues are on: the remote switch and the player's level.
  static bool LeaderboardEnabled();
  /// Whether the player's level reaches the league requirement.
  static bool LevelRequirementMet();

  /// The country flags that league rows and team labels show; set by the scene content, none without it.
  std::shared_ptr<const Models::CountryFlagsContainer> CountryFlags;

  /// The flags of the scene's league client; null, without a log line, for a scene (a bare match) that has no league
  /// client or no flags. Valid until the end of the frame.
  static const Models::CountryFlagsContainer* SceneCountryFlags();

  /// Follows the match ends and, while multiplied league scores are on, the result screen's multiplied rewards;
  /// called once by the hub after the handshake, while leagues are on remotely.
  void Initialize() override;
  /// Stops following the match ends.
  void Dispose() override;

  /// Adds the match's league score to the current boards.
  void OnCelebrationEnd(const Models::MatchStatistics& statistics);
  /// Adds the extra league score of a multiplied reward.
  void OnRewardMultiplied(float coin, int leagueScore);
  /// Puts the player's own current name, outfit, level and upgrades into the player's row.
  void UpdatePlayerData(Models::LeagueEntryData& entry) const;
  /// The coins rank ranking earns from the board's pool at the end of the league period.
  uint32_t GetReward(const Qelvane::Plugins::QelLeaderboard::Leaderboard& board, int ranking) const override;
  /// A LeagueEntryData row of the profile.
  std::shared_ptr<Qelvane::Plugins::QelLeaderboard::LeaderboardEntryParams> GetLeaderboardEntryParam(
      const Qelvane::Plugins::QelLeaderboard::Leaderboard& board, const Models::PlayerProfile& profile) const override;

 private:
  engine::Subscription matchEnded_;
  engine::Subscription rewardMultiplied_;
};

}  // namespace Game::Scripts::Controllers
