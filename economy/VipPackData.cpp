/*
 * Reads the default pack price from the game configuration at each call.
 */
#include "economy/VipPackData.h"

#include "core/config/GameConfig.h"

namespace Game::Scripts::Models {

float VipPackData::DefaultPrice() { return GameConfig::Instance().PSPackDefaultPrice.Get(); }

}  // namespace Game::Scripts::Models
