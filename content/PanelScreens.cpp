/*
 * Creates one instance of each full-screen panel under the panel manager's object and registers
 * its view with the manager under the template's own name. A new panel needs a template and one
 * more Register call.
 */
#include "content/PanelScreens.h"

#include "content/CustomizationPanelTemplates.h"
#include "content/MatchPanelTemplates.h"
#include "content/MenuPanelTemplates.h"
#include "content/QuestPanelTemplates.h"
#include "content/StarterPackTemplates.h"
#include "content/UpgradeScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/ContentBase.h"

namespace Game::Zintar::Content {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;

void Register(nav::PanelManager& panels, const engine::Template& screen) {
  // The template's root has to carry a component derived from ContentBase, since the view is
  // dereferenced on the next line.
  auto* view = screen.Instantiate(&panels.GetGameObject())->GetComponent<nav::Models::ContentBase>();
  // The template's name becomes the content type, so renaming a template changes what the panel is
  // requested by.
  panels.AddDefinition(screen.Name(), *view, nav::ContentManagerBase::kDefaultVariation);
}

}  // namespace

void InstallPanelScreens(nav::PanelManager& panels) {
  Register(panels, LoadingPanelTemplate());
  Register(panels, MainMenuPanelTemplate());
  Register(panels, InGamePanelTemplate());
  Register(panels, GameOverPanelTemplate());
  Register(panels, CustomizationPanelTemplate());
  Register(panels, UpgradePanelTemplate());
  Register(panels, QuestPanelTemplate());
  Register(panels, StarterPackPanelTemplate());
  Register(panels, PSStarterPackPanelTemplate());
}

}  // namespace Game::Zintar::Content
