/*
 * Delays the inherited click handling and passes each enable change on to the game button. The
 * delayed handler is installed after the base set-up, which therefore cannot replace it.
 */
#include "ui/buttons/GameRewardedButtonElement.h"

#include "engine/core/GameObject.h"
#include "framework/coroutine/CoroutineController.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {

using Qelvane::Plugins::QelCoroutine::CoroutineController;

bool GameRewardedButtonElement::CustomClickHandler() {
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kClickDelay, [this] { DefaultClickHandler(); }, std::nullopt, false, true);
  return false;
}

void GameRewardedButtonElement::Validate() {
  if (Button.Get() == nullptr) Button = GetGameObject().GetComponent<ButtonElement>();
}

void GameRewardedButtonElement::OnCreate() {
  RewardedVideoButtonBehaviour::OnCreate();
  OnClickHandler = [this] { return CustomClickHandler(); };
}

void GameRewardedButtonElement::InternalEnable(bool isActive) {
  RewardedVideoButtonBehaviour::InternalEnable(isActive);
  // No key is named, so the button's default enable key is used, shared with other callers that
  // name none.
  if (ButtonElement* button = Button.Get()) button->SetEnable(isActive);
}

}  // namespace Game::Scripts::Views::Elements
