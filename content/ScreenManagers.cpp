#include "content/ScreenManagers.h"

#include <string>

#include "content/LeagueScreens.h"
#include "content/PanelScreens.h"
#include "content/ScreenParts.h"
#include "content/SystemScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"

namespace Game::Zintar::Content {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::GameObject;

/// In front of the scene's other canvases (the match display, the touch area).
constexpr int kScreensSortingOrder = 10;

/// Popups and overlays draw above rows lifted on the result screen (44) and in a popup (74) respectively.
constexpr int kPopupsSortingOrder = 50;
constexpr int kOverlaysSortingOrder = 100;

void SortOnItsOwn(GameObject& object, int order) {
  auto* canvas = object.AddComponent<engine::ui::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
}

engine::ui::Image* AddBackground(GameObject& parent, engine::Color color) {
  GameObject& object = ScreenParts::Cover(parent, "Background");
  engine::ui::Image& image = ScreenParts::Paint(object, color);
  // A dimming background takes the touches meant for what lies under it.
  image.SetRaycastTarget(true);
  object.SetActive(false);
  return &image;
}

}  // namespace

ScreenManagers InstallScreenManagers() {
  GameObject* root = GameObject::Create("Screens");
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->SetReferenceResolution({1080.0f, 1920.0f});
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetSortingOrder(kScreensSortingOrder);
  constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

  ScreenManagers managers;
  GameObject& panelRoot = ScreenParts::Cover(*root, "Panels");
  managers.Panels = panelRoot.AddComponent<nav::PanelManager>();
  managers.Panels->FadeInOutBackgroundImage = AddBackground(panelRoot, engine::Color::Black());
  GameObject& popupRoot = ScreenParts::Cover(*root, "Popups");
  // Layers of their own, so that a row lifted above its panel (the player's league row) stays below the popups
  // and one lifted in a popup stays below the overlays.
  SortOnItsOwn(popupRoot, kPopupsSortingOrder);
  managers.Popups = popupRoot.AddComponent<nav::PopupManager>();
  managers.Popups->BackgroundImage = AddBackground(popupRoot, kDim);
  GameObject& blocker = ScreenParts::Cover(popupRoot, "PopupRaycastBlocker");
  blocker.SetActive(false);
  managers.Popups->PopupRaycastBlocker = &blocker;
  GameObject& overlayRoot = ScreenParts::Cover(*root, "Overlays");
  SortOnItsOwn(overlayRoot, kOverlaysSortingOrder);
  managers.Overlays = overlayRoot.AddComponent<nav::OverlayManager>();
  managers.Overlays->BackgroundImage = AddBackground(overlayRoot, kDim);

  InstallPanelScreens(*managers.Panels);
  InstallSystemScreens(*managers.Popups, *managers.Overlays);
  InstallLeagueScreens(*managers.Popups, *managers.Overlays);
  return managers;
}

}  // namespace Game::Zintar::Content
