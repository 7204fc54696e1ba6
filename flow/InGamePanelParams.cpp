/*
 * Fixes the content type, queue mode and transition, so a caller supplies only the sides, which
 * are moved into place. CreateShallowCopy uses the implicit copy constructor, so a field added
 * later is carried over without touching it.
 */
#include "flow/InGamePanelParams.h"

#include <utility>

namespace Game::Scripts::Models {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

InGamePanelParams::InGamePanelParams(TeamData playerData, TeamData bot1Data, TeamData bot2Data)
    : PanelParams("InGamePanel", NavigationType::Queue, PanelTransitionType::None),
      PlayerData(std::move(playerData)),
      Bot1Data(std::move(bot1Data)),
      Bot2Data(std::move(bot2Data)) {}

std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> InGamePanelParams::CreateShallowCopy() const {
  return std::make_shared<InGamePanelParams>(*this);
}

}  // namespace Game::Scripts::Models
