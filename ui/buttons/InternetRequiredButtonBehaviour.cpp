/*
 * Mirrors the connection state onto a button and its icon. Creation applies the current state and
 * then subscribes, so the view is right before the first change is reported. Both paths go through
 * Apply, which treats the icon and the button independently, so either may be missing.
 */
#include "ui/buttons/InternetRequiredButtonBehaviour.h"

#include "core/InternetConnectionController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {

using Qelvane::Controllers::InternetConnectionController;

void InternetRequiredButtonBehaviour::Validate() {
  if (Button.Get() == nullptr) Button = GetGameObject().GetComponent<ButtonElement>();
  // The icon becomes a child of the button, so without a button none is made; an assigned icon is
  // kept.
  if (NoInternetIcon.Get() != nullptr || Button.Get() == nullptr) return;
  engine::GameObject* icon = engine::GameObject::Create("NoInternetIcon", &Button.Get()->GetGameObject());
  icon->AddComponent<engine::ui::Image>();
  icon->SetActive(false);
  NoInternetIcon = icon;
}

void InternetRequiredButtonBehaviour::OnCreate() {
  Apply(InternetConnectionController::HasConnection());
  statusChanged_ = InternetConnectionController::StatusChanged().Subscribe(
      GetHandle(), [this](bool hasConnection) { Apply(hasConnection); });
}

void InternetRequiredButtonBehaviour::OnDestroy() { statusChanged_.Reset(); }

void InternetRequiredButtonBehaviour::Apply(bool hasConnection) {
  if (engine::GameObject* icon = NoInternetIcon.Get()) icon->SetActive(!hasConnection);
  if (ButtonElement* button = Button.Get()) button->SetEnable(hasConnection);
}

}  // namespace Game::Scripts::Views::Elements
