/*
 * Labels a shooter with name and flag and switches that label with the course of the match.
 * SetPlayer fills in the content, whereas Enable and Disable only change visibility, driven by the
 * kick-off and by the panel manager's opened event. Both subscriptions last from creation to
 * destruction rather than following the enabled state, because the kick-off has to reach a label
 * that is disabled.
 */
#include "gameplay/display/InGameProfileElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/MatchController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "leagues/CountryFlagsContainer.h"
#include "leagues/LeaderboardController.h"

namespace Game::Zintar::Scripts::Behaviours {

using ::Game::Scripts::Controllers::MatchController;

void InGameProfileElement::OnCreate() {
  kickOffDone_ = MatchController::KickOffDone().Subscribe(GetHandle(), [this] { Enable(); });
  // Without a panel manager at this moment the label is never hidden by the result panel, as the
  // lookup is not repeated.
  if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel())
    panelOpened_ = panels->Opened().Subscribe(GetHandle(), [this](const std::string& contentType) {
      // Other panels opening over the match leave the label as it is.
      if (contentType == kGameOverPanel) Disable();
    });
  Disable();
}

void InGameProfileElement::OnDestroy() {
  kickOffDone_.Reset();
  panelOpened_.Reset();
}

PlayerBehaviour* InGameProfileElement::Player() const { return player_.Get(); }

void InGameProfileElement::SetPlayer(PlayerBehaviour& shooter) {
  // Kept as a reference that Player() resolves on each call, not as a raw pointer.
  player_ = &shooter;
  // The identity rotation, with w written first.
  GetTransform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  const ::Game::Scripts::Models::TeamData data = shooter.Data();
  // Without a flags container the flag keeps its previous sprite, while the name is still set.
  if (const ::Game::Scripts::Models::CountryFlagsContainer* flags =
          ::Game::Scripts::Controllers::LeaderboardController::SceneCountryFlags())
    SetSprite(flags->GetFlag(data.Nationality));
  // Comes last because SetName ends in a layout rebuild, which then covers the new flag as well.
  SetName(data.Name);
}

void InGameProfileElement::SetName(const std::string& name) {
  if (engine::ui::Text* text = NameText.Get()) text->SetText(name);
  RebuildLayout();
}

void InGameProfileElement::SetSprite(const engine::ui::Sprite& sprite) {
  if (engine::ui::Image* flag = FlagImage.Get()) flag->SetSprite(sprite);
}

void InGameProfileElement::Enable() {
  SetEnabled(true);
  SetPartsEnabled(true);
  // Follows the enabling of the parts, so the layout is computed with them switched on.
  RebuildLayout();
}

void InGameProfileElement::Disable() {
  SetEnabled(false);
  SetPartsEnabled(false);
}

// Switches the components and not their game objects; each part is optional and skipped when not
// set.
void InGameProfileElement::SetPartsEnabled(bool enabled) {
  if (engine::ui::Text* text = NameText.Get()) text->SetEnabled(enabled);
  if (engine::ui::Image* flag = FlagImage.Get()) flag->SetEnabled(enabled);
  if (engine::ui::Image* outline = FlagOutline.Get()) outline->SetEnabled(enabled);
}

void InGameProfileElement::RebuildLayout() {
  // Rebuilds at once instead of waiting for a later layout pass, so a new name and its flag line
  // up straight away.
  if (engine::ui::RectTransform* container = Container.Get())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
}

}  // namespace Game::Zintar::Scripts::Behaviours
