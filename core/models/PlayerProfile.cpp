/*
 * Fills a leaderboard profile in two steps: the constructor moves the descriptive content in, and
 * SetData later adds the ranking figures, which the constructor leaves at 0.
 */
#include "core/models/PlayerProfile.h"

namespace Game::Scripts::Models {

PlayerProfile::PlayerProfile(std::string region, std::string playerName, int playerLevel, std::vector<Item> items,
                             GameUpgrades upgrades)
    : playerName(std::move(playerName)),
      region(std::move(region)),
      playerLevel(playerLevel),
      items(std::move(items)),
      upg(upgrades) {}

void PlayerProfile::SetData(int64_t id, uint32_t rank, uint32_t score) {
  playerId = id;
  this->rank = rank;
  this->score = score;
}

}  // namespace Game::Scripts::Models
