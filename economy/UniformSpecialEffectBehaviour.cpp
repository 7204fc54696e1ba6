#include "economy/UniformSpecialEffectBehaviour.h"

#include "engine/core/GameObject.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/ContentBase.h"
#include "ui/ViewRefs.h"

namespace Game::Scripts::Behaviours {

using Views::SetShown;

namespace nav = Qelvane::Plugins::QelNavigation;

void UniformSpecialEffectBehaviour::OnEnable() {
  nav::PanelManager* panels = nav::Nav::Panel();
  if (panels == nullptr) return;
  activeViewChanged_ = panels->ActiveViewChanged().Subscribe(
      GetHandle(), [this](std::string contentType) { ManageEffectsByActiveView(contentType); });
  if (const nav::Models::ContentBase* active = panels->ActiveView()) ManageEffectsByActiveView(active->ContentType);
}

// Unsubscribing does not touch the panel manager, so this is safe during teardown.
void UniformSpecialEffectBehaviour::OnDisable() { activeViewChanged_.Reset(); }

void UniformSpecialEffectBehaviour::ManageEffectsByActiveView(const std::string& activeContentType) {
  // The customization screen shows the menu's shooter, so it uses the menu version.
  if (activeContentType == "MainMenuPanel" || activeContentType == "CustomizationPanel") {
    SetShown(MenuEffect, true);
    SetShown(InGameEffect, false);
  } else if (activeContentType == "InGamePanel") {
    SetShown(InGameEffect, true);
    SetShown(MenuEffect, false);
  }
}

}  // namespace Game::Scripts::Behaviours
