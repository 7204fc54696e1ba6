/*
 * Builds the two requests that open the daily quests screen; both name the same content and use no
 * transition, but the menu one is queued and sets FromMenu, while the match one is stacked and
 * leaves it false.
 */
#include "economy/QuestPanelParams.h"

#include <utility>

namespace Game::Scripts::Models {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

QuestPanelParams::QuestPanelParams() : PanelParams("QuestPanel", NavigationType::Queue, PanelTransitionType::None) {
  FromMenu = true;
}

QuestPanelParams::QuestPanelParams(std::vector<int> previousProgress, float earnedCoin, int previousWinCount,
                                   int previousLevel)
    : PanelParams("QuestPanel", NavigationType::Stack, PanelTransitionType::None),
      PreviousProgress(std::move(previousProgress)),
      EarnedCoin(earnedCoin),
      PreviousWinCount(previousWinCount),
      PreviousLevel(previousLevel) {}

std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> QuestPanelParams::CreateShallowCopy() const {
  // The implicit copy constructor copies PreviousProgress as well, so changing one request's list
  // leaves the other's alone.
  return std::make_shared<QuestPanelParams>(*this);
}

}  // namespace Game::Scripts::Models
