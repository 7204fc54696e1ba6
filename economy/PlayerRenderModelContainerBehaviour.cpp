/*
 * Ties the visibility of the model's rig to the events of the overlay and panel managers. Both
 * events end in Show, where the camera map also serves as the filter for the screens that matter.
 */
#include "economy/PlayerRenderModelContainerBehaviour.h"

#include "engine/core/GameObject.h"
#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"

namespace Game::Scripts::Behaviours {

namespace nav = Qelvane::Plugins::QelNavigation;

void PlayerRenderModelContainerBehaviour::OnStart() {
  const engine::Handle owner = GetHandle();
  nav::ContentManagerBase* managers[] = {nav::Nav::Overlay(), nav::Nav::Panel()};
  for (nav::ContentManagerBase* manager : managers) {
    if (manager == nullptr) continue;
    hooks_.push_back(manager->Opening().Subscribe(owner, [this](std::string type) { OnOpening(type); }));
    hooks_.push_back(manager->Closed().Subscribe(owner, [this](std::string type) { OnClosed(type); }));
  }
  // Hiding comes after the hooks are made, and relies on them staying live while the object is
  // inactive, since a later Opening has to show it again.
  GetGameObject().SetActive(false);
}

// The hooks are tokens: removing them is safe even while the managers are torn down on quitting.
void PlayerRenderModelContainerBehaviour::OnDestroy() { hooks_.clear(); }

void PlayerRenderModelContainerBehaviour::OnOpening(const std::string& contentType) { Show(contentType, true); }

void PlayerRenderModelContainerBehaviour::OnClosed(const std::string& contentType) { Show(contentType, false); }

void PlayerRenderModelContainerBehaviour::Show(const std::string& contentType, bool shown) {
  const auto found = Cameras.find(contentType);
  // Unmapped screens are ignored, so closing some other overlay above a mapped panel leaves the
  // rig visible.
  if (found == Cameras.end()) return;
  GetGameObject().SetActive(shown);
  if (engine::GameObject* camera = found->second.Get()) camera->SetActive(shown);
}

}  // namespace Game::Scripts::Behaviours
