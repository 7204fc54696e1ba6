#include "tests/support/SystemScreensScene.h"

#include "content/SystemScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/ContentBase.h"

namespace testing_support {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;

engine::ui::Image* AddBackground(engine::GameObject& parent) {
  engine::GameObject* object = engine::GameObject::Create("Background", &parent);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  object->SetActive(false);
  return image;
}

}  // namespace

SystemScreensScene::SystemScreensScene() {
  engine::GameObject* root = engine::GameObject::Create("Screens");
  root->AddComponent<engine::ui::Canvas>();
  engine::GameObject* popupRoot = engine::GameObject::Create("Popups", root);
  popups = popupRoot->AddComponent<nav::PopupManager>();
  popups->BackgroundImage = AddBackground(*popupRoot);
  engine::GameObject* blocker = engine::GameObject::Create("PopupRaycastBlocker", popupRoot);
  blocker->SetActive(false);
  popups->PopupRaycastBlocker = blocker;
  engine::GameObject* overlayRoot = engine::GameObject::Create("Overlays", root);
  overlays = overlayRoot->AddComponent<nav::OverlayManager>();
  overlays->BackgroundImage = AddBackground(*overlayRoot);
  Game::Zintar::Content::InstallSystemScreens(*popups, *overlays);
  Step();
}

nav::Models::ContentBase* SystemScreensScene::FindView(const std::string& contentType) const {
  for (nav::ContentManagerBase* manager : {static_cast<nav::ContentManagerBase*>(popups),
                                           static_cast<nav::ContentManagerBase*>(overlays)}) {
    auto& definitions = manager->Definitions();
    auto found = definitions.find(contentType);
    if (found != definitions.end()) return found->second.Get();
  }
  return nullptr;
}

bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

}  // namespace testing_support
