/*
 * Shows one league row on a card and gives the scene's display character that player's look while
 * the card is open. Open unpacks the request and passes its row to HandleView, which fills the
 * texts and flag, rebuilds two layouts and dresses the character; Close dresses it again from the
 * local player's data. The character is shared scene state, so a HandleView needs a later Close to
 * undo it. Authored parts that are unset are skipped one by one.
 */
#include "leagues/PlayerInfoOverlay.h"

#include <string>

#include "core/GameBaseController.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/base/Culture.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/TextCase.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/SceneController.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "leagues/LeagueEntryData.h"
#include "leagues/PlayerInfoOverlayParams.h"

namespace Game::Scripts::Views {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Controllers::CustomizationController;
using Controllers::SceneController;

/// Dresses the scene's display character in the hat and the jersey of the ids; an id without an item takes the
/// catalogue's first.
void Dress(int hatId, int uniformId) {
  SceneController* scene = SceneController::Instance();
  const CustomizationController* customization = CustomizationController::Instance();
  auto* model = scene != nullptr ? scene->PlayerModel.Get() : nullptr;
  // Without a model or a catalogue the character is left as it is, and the card's texts are shown
  // all the same.
  if (model == nullptr || customization == nullptr) return;
  if (const auto hat = customization->GetCustomizationItem<Models::HatItemData>(hatId))
    model->SetCharacterHat(hat->HatPrefab().get());
  if (const auto uniform = customization->GetCustomizationItem<Models::UniformItemData>(uniformId))
    model->SetCharacterUniform(uniform->UniformMaterial);
}

void RebuildLayout(engine::ui::Text* text) {
  if (text != nullptr) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::ui::RectTransform::Of(text->GetGameObject()));
}

}  // namespace

void PlayerInfoOverlay::Open(const std::shared_ptr<nav::Models::OverlayParams>& params) {
  OverlayView::Open(params);
  // The cast yields null for a null request as well as for one of another type, so a single check
  // covers both along with a missing row.
  const auto* request = dynamic_cast<const Models::PlayerInfoOverlayParams*>(params.get());
  if (request == nullptr || request->Data == nullptr) {
    log_.Error("opened without a player's row; the card stays empty.");
    return;
  }
  HandleView(*request->Data);
}

void PlayerInfoOverlay::HandleView(const Models::LeagueEntryData& entry) {
  // Set before the caption is looked up below, so that the shared parameter already holds this
  // row's level and not that of an earlier card.
  if (Controllers::GameController* hub = Controllers::GameController::Instance())
    if (engine::GlobalTextParameters* parameters = hub->GlobalTextParameters())
      parameters->SetParameterValue("Level", std::to_string(entry.PlayerLevel));
  if (engine::ui::Text* level = LevelText.Get())
    level->SetText(engine::TextCase::ToUpper(engine::Localization::Current().TranslateOrName("Popups/Lvl")));
  if (engine::ui::Text* name = NameText.Get()) name->SetText(entry.PlayerName);
  if (engine::ui::Text* score = ScoreText.Get())
    score->SetText(engine::NumberFormat::FormatFloat(entry.PlayerScore, engine::Culture::Device()));
  if (engine::ui::Text* rank = RankText.Get()) {
    std::string text = std::to_string(entry.PlayerRank);
    text += ".";
    rank->SetText(text);
    rank->SetFontSize(GetFontSize(static_cast<float>(entry.PlayerRank)));
  }
  if (engine::ui::Image* flag = CountryFlag.Get()) flag->SetSprite(entry.CountryFlag);
  // Comes after the texts and the rank's font size are set, so the layout is measured on the final
  // content.
  RebuildLayout(RankText.Get());
  RebuildLayout(ScoreText.Get());
  Dress(entry.HatId, entry.UniformId);
}

void PlayerInfoOverlay::Close() {
  OverlayView::Close();
  // The card dressed the display character in another player's outfit; the local player's comes back.
  Dress(Models::PlayerData::CurrentHat(), Models::PlayerData::CurrentUniform());
}

void PlayerInfoOverlay::SetCloseButtonVisibility(bool visible) {
  if (engine::GameObject* container = ButtonContainer.Get()) container->SetActive(visible);
  OverlayView::SetCloseButtonVisibility(visible);
}

// 10 000 000 is exact as a float, so converting the rank from int does not shift the limit: 9 999
// 999 gives 25 and 10 000 000 gives 20.
int PlayerInfoOverlay::GetFontSize(float value) const { return value >= 10000000.0f ? 20 : 25; }

}  // namespace Game::Scripts::Views
