/*
 * Copies chosen parts of a profile into a record and writes that record as JSON, so the record's
 * fields decide what the text contains.
 */
#include "leagues/PlayerDTOMapper.h"

#include <utility>

namespace Qelvane::Plugins::QelLeaderboard {

PlayerDTOMapper::PlayerData::PlayerData(std::string region, std::string playerName, int playerLevel,
                                        std::vector<Game::Scripts::Models::PlayerProfile::Item> items,
                                        Game::Scripts::Models::GameUpgrades upgrades)
    : region(std::move(region)),
      playerName(std::move(playerName)),
      playerLevel(playerLevel),
      items(std::move(items)),
      upg(upgrades) {}

std::string PlayerDTOMapper::Map(const Game::Scripts::Models::PlayerProfile& source) const {
  // The temporary record takes its own copy of the items, so the source stays unchanged.
  return engine::json::ToJson(
      PlayerData(source.region, source.playerName, source.playerLevel, source.items, source.upgrades()));
}

}  // namespace Qelvane::Plugins::QelLeaderboard
