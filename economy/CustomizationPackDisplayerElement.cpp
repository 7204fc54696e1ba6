/*
 * Drives one pack's card: Initialize stores the pack, checks it against the VIP catalogue, hooks
 * the buttons and draws the card. The preview event is shared by the cards, so one click clears
 * the outline and use button of them all before the clicked card sets its own. The equipped state
 * is never stored here; SetView reads it from the player data and runs again when the CurrentPack
 * stat changes.
 */
#include "economy/CustomizationPackDisplayerElement.h"

#include <string>
#include <utility>

#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/Extensions.h"
#include "economy/PremiumShopController.h"
#include "economy/VipItems.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/stats/StatMap.h"
#include "framework/utility/ObservableList.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Controllers::PremiumShopController;
using Models::PlayerData;

void ShowImage(const engine::Ref<engine::ui::Image>& image, bool active) {
  if (engine::ui::Image* shown = image.Get()) shown->GetGameObject().SetActive(active);
}

void ShowButton(const engine::Ref<ButtonElement>& button, bool active) {
  if (ButtonElement* shown = button.Get()) shown->GetGameObject().SetActive(active);
}

}  // namespace

void CustomizationPackDisplayerElement::OnCreate() {
  // The event is static, so this card also hears its own preview; OnPreviewButtonClicked relies on
  // that order.
  previewed_ = previewPack_.View().Subscribe(GetHandle(), [this](const Models::VipPackData& pack) { ResetPreview(pack); });
}

void CustomizationPackDisplayerElement::HookButtons() {
  if (ButtonElement* button = PreviewButton.Get())
    previewClicked_ = button->Clicked().Subscribe(GetHandle(), [this] { OnPreviewButtonClicked(); });
  if (ButtonElement* button = UseButton.Get())
    useClicked_ = button->Clicked().Subscribe(GetHandle(), [this] { OnUseButtonClicked(); });
  if (ButtonElement* button = BuyButton.Get())
    buyClicked_ = button->Clicked().Subscribe(GetHandle(), [this] { OnBuyButtonClicked(); });
}

void CustomizationPackDisplayerElement::OnEnable() {
  packChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "CurrentPack")
                     .Changed()
                     .Subscribe(GetHandle(), [this] { SetView(); });
}

void CustomizationPackDisplayerElement::OnDisable() { packChanged_.Reset(); }

// The static preview event outlives the card, and the drag listeners hold a bare pointer to it, so
// both must be let go here.
void CustomizationPackDisplayerElement::OnDestroy() {
  previewed_.Reset();
  previewClicked_.Reset();
  useClicked_.Reset();
  buyClicked_.Reset();
  StopForwardingDrags();
}

// The pack is stored first because IsKnown and SetView read it, and known_ is settled before
// SetView decides whether the card shows. The catalogue is asked only here, not on later redraws.
void CustomizationPackDisplayerElement::Initialize(Models::VipPackData pack, engine::ui::ScrollRect* scroller) {
  pack_ = std::move(pack);
  scroller_ = scroller;
  known_ = IsKnown();
  HookButtons();
  SetView();
  ForwardDrags();
}

// Without a catalogue a pack with an id counts as known, since nothing contradicts it. An empty id
// is refused: it would equal the empty CurrentPack of a player with no pack and look equipped.
bool CustomizationPackDisplayerElement::IsKnown() const {
  if (pack_.PackId.empty()) {
    engine::Log::Error("CustomizationPackDisplayerElement: a VIP pack without an id; its card is hidden.");
    return false;
  }
  const auto catalogue = PremiumShopController::VipItemGroup();
  if (catalogue != nullptr && catalogue->GetVipItemById(pack_.PackId) == nullptr) {
    engine::Log::Error("CustomizationPackDisplayerElement: the VIP catalogue has no pack \"" + pack_.PackId +
                       "\"; its card is hidden.");
    return false;
  }
  return true;
}

// Entries of an earlier call are removed first; otherwise a second Initialize would scroll twice
// for each drag. Nothing is forwarded without a preview button or a scroller.
void CustomizationPackDisplayerElement::ForwardDrags() {
  StopForwardingDrags();
  ButtonElement* preview = PreviewButton.Get();
  if (preview == nullptr || scroller_.Get() == nullptr) return;
  engine::GameObject& object = preview->GetGameObject();
  engine::ui::EventTrigger* trigger = object.GetComponent<engine::ui::EventTrigger>();
  if (trigger == nullptr) trigger = object.AddComponent<engine::ui::EventTrigger>();
  dragTrigger_ = trigger;
  using Type = engine::ui::EventTriggerType;
  for (Type type : {Type::BeginDrag, Type::Drag, Type::EndDrag}) {
    // The scroller is looked up at each event instead of being captured, so a drag after it is
    // gone does nothing.
    trigger->AddEntry(type).callback.AddListener([this, type](const engine::ui::PointerEventData& data) {
      engine::ui::ScrollRect* scroller = scroller_.Get();
      if (scroller == nullptr) return;
      if (type == Type::BeginDrag) scroller->OnBeginDrag(data);
      else if (type == Type::Drag) scroller->OnDrag(data);
      else scroller->OnEndDrag(data);
    });
  }
}

void CustomizationPackDisplayerElement::StopForwardingDrags() {
  engine::ui::EventTrigger* trigger = dragTrigger_.Get();
  dragTrigger_ = nullptr;
  if (trigger == nullptr) return;
  // A copy of the list is walked, because RemoveEntry changes the trigger's own.
  const auto entries = trigger->Triggers();
  for (const auto& entry : entries) trigger->RemoveEntry(*entry);
}

// The equipped test comes before the owned one, so an owned pack in use shows as equipped, without
// its bonus. The use button goes in every state, as only a preview brings it back.
void CustomizationPackDisplayerElement::SetView() {
  GetGameObject().SetActive(known_);
  if (!known_) return;
  if (engine::ui::Image* image = PackImage.Get()) image->SetSprite(pack_.Thumbnail);
  if (engine::ui::Image* image = BallImage.Get()) {
    std::optional<engine::ui::Sprite> ball;
    // The first ball of the pack decides, even one without an icon; the image is then switched off
    // and later balls are not looked at.
    for (const auto& item : pack_.Customizations)
      if (item != nullptr && item->ItemType == Models::CustomizationTypes::Ball) {
        ball = item->Icon;
        break;
      }
    image->SetSprite(ball);
    // Without a picture the image would be a blank plate.
    image->SetEnabled(ball.has_value());
  }
  ShowButton(UseButton, false);
  auto showBonus = [this](bool shown) {
    if (engine::GameObject* container = BonusContainer.Get()) container->SetActive(shown);
  };
  if (PlayerData::CurrentPack() == pack_.PackId) {
    showBonus(false);
    ShowImage(OutlineImage, true);
    ShowImage(EquippedImage, true);
    ShowButton(BuyButton, false);
  } else if (PlayerData::UnlockedPacks().Contains(pack_.PackId)) {
    ShowBonus();
    ShowImage(OutlineImage, false);
    showBonus(true);
    ShowImage(EquippedImage, false);
    ShowButton(BuyButton, false);
  } else {
    ShowImage(EquippedImage, false);
    if (engine::ui::Text* price = PriceText.Get())
      price->SetText(engine::NumberFormat::FormatN(Models::VipPackData::DefaultPrice(), 2));
    ShowImage(OutlineImage, false);
    showBonus(true);
    ShowBonus();
    ShowButton(BuyButton, true);
  }
}

// The bonus is a fraction shown as a percentage: 0.25 is formatted from 25. One key names two
// texts, its own name with 1 and with 2 appended. The value is also passed directly, because the
// global parameter is shared and the next card overwrites it.
void CustomizationPackDisplayerElement::ShowBonus() {
  const auto [key, value] = Models::Extensions::GetBonus(pack_.SetBonuses);
  const std::string bonus = engine::NumberFormat::FormatFloat(value * 100.0f);
  if (auto* hub = Controllers::GameController::Instance(); hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue("Bonus", bonus);
  engine::Localization& localization = engine::Localization::Current();
  const engine::TextParameters parameters{{"Bonus", bonus}};
  if (engine::ui::Text* text = BonusTextUp.Get())
    text->SetText(localization.TranslateOrName("PremiumShop/" + key + "1", parameters));
  if (engine::ui::Text* text = BonusTextDown.Get())
    text->SetText(localization.TranslateOrName("PremiumShop/" + key + "2", parameters));
}

// The event must be raised first: this card resets itself with the others, and only then gets its
// outline. If pack A is equipped and B previewed, A loses its outline but keeps its equipped
// image.
void CustomizationPackDisplayerElement::OnPreviewButtonClicked() {
  if (!known_) return;
  previewPack_.Raise(pack_);
  ShowImage(OutlineImage, true);
  const bool owned = PlayerData::UnlockedPacks().Contains(pack_.PackId);
  ShowButton(UseButton, owned && PlayerData::CurrentPack() != pack_.PackId);
}

// Listeners hear of the use before UsePack runs, so they still read the former CurrentPack. The
// cards are redrawn by the stat's change, not from here.
void CustomizationPackDisplayerElement::OnUseButtonClicked() {
  if (!PlayerData::UnlockedPacks().Contains(pack_.PackId)) return;
  equipped_.Raise(pack_);
  if (auto* customization = Controllers::CustomizationController::Instance()) customization->UsePack(pack_);
}

void CustomizationPackDisplayerElement::OnBuyButtonClicked() {
  // The shop grants any id it is given (and makes the player ad-free), so a card it does not know sells nothing.
  if (!known_) return;
  if (auto* shop = PremiumShopController::Instance()) shop->TakeProduct(pack_.PackId);
}

void CustomizationPackDisplayerElement::ResetPreview(const Models::VipPackData&) {
  ShowImage(OutlineImage, false);
  ShowButton(UseButton, false);
}

}  // namespace Game::Scripts::Views::Elements
