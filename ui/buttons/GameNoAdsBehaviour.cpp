/*
 * Puts a delayed call to the inherited click handler in place of the direct one, assigning it
 * after the base set-up so that the base cannot overwrite it.
 */
#include "ui/buttons/GameNoAdsBehaviour.h"

#include <optional>

#include "framework/coroutine/CoroutineController.h"

namespace Game::Scripts::Views::Elements {

void GameNoAdsBehaviour::OnCreate() {
  NoAdsButtonBehaviour::OnCreate();
  OnClickHandler = [this] { CustomClickHandler(); };
}

void GameNoAdsBehaviour::CustomClickHandler() {
  Qelvane::Plugins::QelCoroutine::CoroutineController::DoAfterGivenTime(
      GetHandle(), kTakeDelaySeconds, [this] { DefaultClickHandler(); }, std::nullopt, false, true);
}


}  // namespace Game::Scripts::Views::Elements
