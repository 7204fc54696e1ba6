/*
 * Builds a canvas with three managers, wires their backgrounds and installs the system screens, so
 * a test can start from a running scene. The constructor creates the objects, hands the managers
 * to the installer, and only then runs a frame. Lookups by content type afterwards go through the
 * definitions the popup and overlay managers hold.
 */
#include "tests/support/SystemScreensScene.h"

#include <string>

#include "content/SystemScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/ContentBase.h"

namespace testing_support {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;

/// A child that covers its parent's rectangle, as every manager and background of the game's screens does.
engine::GameObject* AddCover(const std::string& name, engine::GameObject& parent) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return object;
}

// The image starts inactive, so a new scene shows no background until something activates it. The
// default colour is black at 60% opacity; the panel fade passes opaque black instead.
engine::ui::Image* AddBackground(engine::GameObject& parent, engine::Color color = {0.0f, 0.0f, 0.0f, 0.6f}) {
  engine::GameObject* object = AddCover("Background", parent);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  object->SetActive(false);
  return image;
}

}  // namespace

SystemScreensScene::SystemScreensScene() {
  engine::GameObject* root = engine::GameObject::Create("Screens");
  root->AddComponent<engine::ui::Canvas>();
  engine::GameObject* panelRoot = AddCover("Panels", *root);
  panels = panelRoot->AddComponent<nav::PanelManager>();
  panels->FadeInOutBackgroundImage = AddBackground(*panelRoot, engine::Color::Black());
  engine::GameObject* popupRoot = AddCover("Popups", *root);
  popups = popupRoot->AddComponent<nav::PopupManager>();
  popups->BackgroundImage = AddBackground(*popupRoot);
  engine::GameObject* blocker = AddCover("PopupRaycastBlocker", *popupRoot);
  blocker->SetActive(false);
  popups->PopupRaycastBlocker = blocker;
  engine::GameObject* overlayRoot = AddCover("Overlays", *root);
  overlays = overlayRoot->AddComponent<nav::OverlayManager>();
  overlays->BackgroundImage = AddBackground(*overlayRoot);
  Game::Zintar::Content::InstallSystemScreens(*popups, *overlays);
  // The first frame runs last, so that the managers start with their image fields set and the
  // screens installed.
  Step();
}

nav::Models::ContentBase* SystemScreensScene::FindView(const std::string& contentType) const {
  // Popups are searched before overlays, so a type defined in both gives the popup's view. Panels
  // are not searched. The casts give the list one common element type.
  for (nav::ContentManagerBase* manager : {static_cast<nav::ContentManagerBase*>(popups),
                                           static_cast<nav::ContentManagerBase*>(overlays)}) {
    auto& definitions = manager->Definitions();
    auto found = definitions.find(contentType);
    if (found != definitions.end()) return found->second.Get();
  }
  return nullptr;
}

// Only the object's own flag counts: one that is active under an inactive parent still counts as
// shown. Null gives false.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

}  // namespace testing_support
