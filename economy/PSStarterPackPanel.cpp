/*
 * Fills the premium starter pack panel as it opens and undoes the dressing as it closes. Opening
 * looks up the regional pack once and keeps it in pack_, which the dressing, the ball picture and
 * the bonus then read; style, coins and prices come from GameConfig and are set even without a
 * pack. Taking the offer passes the shop only the offer id, and the shop works out the pack to
 * grant by itself.
 */
#include "economy/PSStarterPackPanel.h"

#include <string>

#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/Extensions.h"
#include "economy/PremiumShopController.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/base/Culture.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/SceneController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "ui/ViewRefs.h"

namespace Game::Scripts::Views::Panels {
namespace {

using Controllers::CustomizationController;
using Controllers::PremiumShopController;
using Models::CustomizationTypes;
using Models::GameConfig;
using Models::PlayerData;

/// The first item of the kind in the pack; null when it has none.
const Models::CustomizationItemData* FirstOfKind(const Models::VipPackData& pack, CustomizationTypes type) {
  // Skips empty entries. The returned pointer is owned by the pack and holds only as long as the
  // pack does.
  for (const auto& item : pack.Customizations)
    if (item != nullptr && item->ItemType == type) return item.get();
  return nullptr;
}

Behaviours::Players::PlayerBodyBehaviour* DisplayCharacter() {
  auto* scene = Controllers::SceneController::Instance();
  return scene != nullptr ? scene->PlayerModel.Get() : nullptr;
}

/// Puts the hat and the jersey of those ids on the display character; an id of no item changes nothing.
void Dress(int hatId, int uniformId) {
  auto* body = DisplayCharacter();
  auto* customization = CustomizationController::Instance();
  if (body == nullptr || customization == nullptr) return;
  // Each piece is looked up on its own, so an unknown hat id does not keep the jersey from
  // changing.
  if (const auto hat = customization->GetCustomizationItem<Models::HatItemData>(hatId))
    body->SetCharacterHat(hat->HatPrefab().get());
  if (const auto uniform = customization->GetCustomizationItem<Models::UniformItemData>(uniformId))
    body->SetCharacterUniform(uniform->UniformMaterial);
}

}  // namespace

void PSStarterPackPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  StarterPackPanel::Open(params);
  const GameConfig& config = GameConfig::Instance();
  ApplyStyle(config.PSStarterPackStyle.Get());
  const auto group = PremiumShopController::VipItemGroup();
  // Set before the dressing, ball and bonus below, which read it. It is looked up again at each
  // opening, so a changed region shows its own pack.
  pack_ = group != nullptr ? group->GetRegionalItem(PlayerData::PlayerRegion()) : nullptr;
  if (pack_ == nullptr)
    engine::Log::Error("PSStarterPackPanel: there is no regional VIP pack to offer; the panel shows no pack.");
  DressDisplayCharacter();
  // The amount is the PSOfferCoin setting, not the pack's own coins; the shop puts the same
  // setting into the grant.
  SetText(CoinAmountText, engine::NumberFormat::FormatN(config.PSOfferCoin.Get(), 0, engine::Culture::Device()));
  if (engine::ui::Image* ball = BallImage.Get()) {
    const auto* item = pack_ != nullptr ? FirstOfKind(*pack_, CustomizationTypes::Ball) : nullptr;
    ball->SetSprite(item != nullptr ? item->Icon : std::nullopt);
  }
  SetProductPrices(config.PSOfferPrice.Get(), config.PSOfferMultiplier.Get());
  ShowBonus();
}

// Reads the equipped ids at closing time rather than ids saved on opening, so a change of
// equipment made meanwhile is kept.
void PSStarterPackPanel::Close() {
  StarterPackPanel::Close();
  // The pack was only shown; once taken, the equipped items are the pack's own.
  Dress(PlayerData::CurrentHat(), PlayerData::CurrentUniform());
}

void PSStarterPackPanel::ApplyStyle(int key) {
  const auto found = Styles.find(key);
  // A key with no authored style leaves the current style and its countdown text in place.
  if (found == Styles.end()) return;
  // Hiding comes before showing: when the same style is applied again, the reverse order would
  // leave its object hidden.
  if (engine::GameObject* old = activeStyle_.StyleObject.Get()) old->SetActive(false);
  activeStyle_ = found->second;
  if (engine::GameObject* shown = activeStyle_.StyleObject.Get()) shown->SetActive(true);
  // The countdown text is switched before ShowRemainingTime, so that the new style's text is
  // filled at once.
  RemainingTimeText = activeStyle_.RemainingTimeText;
  ShowRemainingTime();
}

void PSStarterPackPanel::DressDisplayCharacter() {
  if (pack_ == nullptr) return;
  const auto* hat = FirstOfKind(*pack_, CustomizationTypes::Hat);
  const auto* uniform = FirstOfKind(*pack_, CustomizationTypes::Jersey);
  // A kind the pack lacks falls back to the equipped id, so a pack without a hat is shown with the
  // player's own.
  Dress(hat != nullptr ? hat->Id : PlayerData::CurrentHat(),
        uniform != nullptr ? uniform->Id : PlayerData::CurrentUniform());
}

void PSStarterPackPanel::ShowBonus() {
  if (pack_ == nullptr) return;
  const auto [name, value] = Models::Extensions::GetBonus(pack_->SetBonuses);
  // The bonus is stored as a fraction: 0.25 becomes "25", which goes out as the "Bonus" parameter
  // and as "+%25" in the text.
  const std::string bonus = engine::NumberFormat::FormatFloat(value * 100.0f);
  if (auto* hub = Controllers::GameController::Instance(); hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue("Bonus", bonus);
  SetText(BonusTextUp, "+%" + bonus);
  SetText(BonusTextDown, "Shoot Speed");
}

void PSStarterPackPanel::TakePack() {
  if (!Qelvane::Controllers::InternetConnectionController::HasConnection()) {
    if (auto* overlays = Qelvane::Plugins::QelNavigation::Nav::Overlay()) overlays->Open("NoInternetOverlay");
    return;
  }
  // The offer is taken before the panel closes, because Close dresses the character in the
  // equipped items; outside a session the shop has put the pack in use by then.
  if (PremiumShopController* shop = PremiumShopController::Instance())
    shop->TakeProduct(PremiumShopController::kEquipmentOfferId);
  CloseSelf();
}

}  // namespace Game::Scripts::Views::Panels
