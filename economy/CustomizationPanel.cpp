/*
 * Runs the customization screen, showing one tab of item tiles or pack cards at a time. Open hooks
 * the events and selects the requested tab; the tab bar's report reaches OnChange, which has
 * RebuildTiles fill the lists, swaps them and moves the camera. builtKind_ remembers which kind
 * the lists hold, so repeated reports build nothing. Tiles report clicks, equips and purchases
 * through shared events, and the handlers move the marks among CustomizationElements. Close drops
 * the hooks, so Open and Close must alternate.
 */
#include "economy/CustomizationPanel.h"

#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationBaseElement.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationPackDisplayerElement.h"
#include "economy/CustomizationPanelParams.h"
#include "economy/Extensions.h"
#include "economy/PremiumShopController.h"
#include "economy/UpgradeToggleElement.h"
#include "economy/VipItems.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/CameraController.h"
#include "flow/GameController.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/StatMap.h"
#include "framework/utility/ObservableList.h"
#include "framework/widgets/QelToggleGroup.h"
#include "services/ads/AdController.h"

namespace Game::Scripts::Views::Panels {
namespace {

using Controllers::CustomizationController;
using Controllers::PremiumShopController;
using Elements::CustomizationBaseElement;
using Elements::CustomizationPackDisplayerElement;
using Models::CustomizationTypes;
using Models::PlayerData;
using Qelvane::Controllers::AdController;
using Qelvane::Plugins::QelNavigation::Nav;

void HideBanner() {
  if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(false);
}

/// The equipped item's id of a kind that has an equipped stat; none for the others.
std::optional<int> EquippedId(CustomizationTypes kind, bool withEnvironment) {
  switch (kind) {
    case CustomizationTypes::Hat:
      return PlayerData::CurrentHat();
    case CustomizationTypes::Jersey:
      return PlayerData::CurrentUniform();
    case CustomizationTypes::Ball:
      return PlayerData::CurrentBall();
    case CustomizationTypes::Environment:
      // Only OnClicked asks for the environment, to offer its equip button; MarkEquipped does not,
      // so that tab opens with no tile marked.
      if (withEnvironment) return PlayerData::CurrentEnvironment();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

/// The owned list of a kind whose tiles read their ownership from it; none for the others.
Qelvane::Plugins::Utility::ObservableList<int>* OwnedList(CustomizationTypes kind) {
  switch (kind) {
    case CustomizationTypes::Hat:
      return &PlayerData::UnlockedHats();
    case CustomizationTypes::Jersey:
      return &PlayerData::UnlockedUniforms();
    case CustomizationTypes::Ball:
      return &PlayerData::UnlockedBalls();
    case CustomizationTypes::Stadium:
      return &PlayerData::UnlockedFields();
    // Environment and Pack end here; RebuildTiles then leaves a tile's Unlocked as its template
    // set it.
    default:
      return nullptr;
  }
}

void ChangeCamera(CustomizationTypes kind) {
  if (auto* cameras = Controllers::CameraController::Instance()) cameras->ChangeToToggleCam(kind);
}

// The search resumes at the erased spot, where the rest has moved up: taking "-" out of "a--b"
// erases at 1 twice and leaves "ab". The part must not be empty, or the loop would not end.
void RemoveAll(std::string& text, const std::string& part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

// The index is the tab's place in the bar, not the enum value: Environment is 4 but has tab 3,
// Pack is 5 but has tab 4. Stadium has none, so Open answers a request for it with the hat tab.
const std::map<CustomizationTypes, int>& CustomizationPanel::ToggleTypeDictionary() {
  static const std::map<CustomizationTypes, int> kTabs{{CustomizationTypes::Hat, 0},
                                                       {CustomizationTypes::Jersey, 1},
                                                       {CustomizationTypes::Ball, 2},
                                                       {CustomizationTypes::Environment, 3},
                                                       {CustomizationTypes::Pack, 4}};
  return kTabs;
}

void CustomizationPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  HideBanner();
  if (auto* popups = Nav::Popup())
    allPopupsClosed_ = popups->AllPopupsClosed().Subscribe(GetHandle(), [this] { OnAllPopupsClosed(); });

  PanelView::Open(params);
  // Also null for a request of another type. The screen then opens on hats with the list at 1, and
  // OnScroll stores nothing.
  customizationPanelParams_ = std::dynamic_pointer_cast<Models::CustomizationPanelParams>(params);
  if (customizationPanelParams_ == nullptr)
    engine::Log::Error("CustomizationPanel: opened without a customization request; the hat tab at the top.");

  // The tile events belong to the class, not to one tile, so hooking them before the tiles exist
  // also covers those built later. The tab listener must be in place before SelectToggle below.
  clicked_ = CustomizationBaseElement::Clicked().Subscribe(GetHandle(), [this](auto* tile) { OnClicked(tile); });
  if (auto* group = ToggleGroup.Get())
    tabChangedListener_ =
        group->OnChange().AddListener([this](engine::ui::Toggle* toggle, int index) { OnChange(toggle, index); });
  equipped_ = CustomizationBaseElement::Equipped().Subscribe(GetHandle(), [this](auto* tile) { OnEquipped(tile); });
  bought_ = CustomizationBaseElement::Bought().Subscribe(GetHandle(), [this](auto* tile) { OnBought(tile); });
  packChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "CurrentPack")
                     .Changed()
                     .Subscribe(GetHandle(), [this] { OnPackChanged(); });
  if (auto* list = ScrollRect.Get())
    scrolledListener_ = list->OnValueChanged().AddListener([this](engine::ui::Vector2 at) { OnScroll(at); });

  SetBonusView();

  CustomizationTypes kind = customizationPanelParams_ != nullptr ? customizationPanelParams_->CustomizationType
                                                                 : CustomizationTypes::Hat;
  if (!ToggleTypeDictionary().contains(kind)) {
    engine::Log::Error("CustomizationPanel: the kind " + std::to_string(static_cast<int>(kind)) +
                       " has no tab; the hat tab opens.");
    kind = CustomizationTypes::Hat;
  }
  // Both are set before SelectToggle because OnChange reads and writes them. Emptying builtKind_
  // forces new tiles, as ownership may have changed since the last opening.
  lastCustomizationTypes_ = kind;
  builtKind_.reset();
  // The tab bar counts only shown toggles, so both switchable tabs are back before the index is picked.
  if (auto* environment = EnviorementToggleElement.Get()) environment->GetGameObject().SetActive(true);
  if (auto* vip = VipToggleElement.Get()) vip->GetGameObject().SetActive(true);
  if (auto* group = ToggleGroup.Get()) group->SelectToggle(ToggleTypeDictionary().at(kind));

  // Of the two switchable tabs one stays: the environment until the premium shop is initialised,
  // the packs from then on.
  if (auto* environment = EnviorementToggleElement.Get())
    environment->GetGameObject().SetActive(!PremiumShopController::IsInitialized);
  if (auto* vip = VipToggleElement.Get()) vip->GetGameObject().SetActive(PremiumShopController::IsInitialized);

  // When selecting the toggle brought no report, or one that named no kind, builtKind_ is still
  // empty and the tiles are built here.
  if (builtKind_ != lastCustomizationTypes_) RebuildTiles(lastCustomizationTypes_);
  ChangeCamera(lastCustomizationTypes_);

  if (auto* list = ScrollRect.Get())
    list->SetVerticalNormalizedPosition(customizationPanelParams_ != nullptr ? customizationPanelParams_->ScrollPosition
                                                                             : 1.0f);
  // OnChange may already have marked a tile, and MarkEquipped only turns marks on, so the marks
  // are taken off first.
  for (CustomizationBaseElement* tile : CustomizationElements) {
    tile->ToggleSelectedContainer(false);
    tile->ToggleEquippedIconObject(false);
  }
  MarkEquipped(lastCustomizationTypes_);
  IsSuccess = false;
}

// The two listeners are removed by id, and the ids are then zeroed so that none is used twice.
// OnClosed comes last, when the hooks are gone.
void CustomizationPanel::Close() {
  PanelView::Close();
  clicked_.Reset();
  if (auto* group = ToggleGroup.Get()) group->OnChange().RemoveListener(tabChangedListener_);
  tabChangedListener_ = 0;
  equipped_.Reset();
  bought_.Reset();
  packChanged_.Reset();
  if (auto* list = ScrollRect.Get()) list->OnValueChanged().RemoveListener(scrolledListener_);
  scrolledListener_ = 0;
  ResetPackContent();
  allPopupsClosed_.Reset();
  OnClosed();
}

void CustomizationPanel::OnHomeButtonClicked() {
  if (auto* panels = Nav::Panel())
    panels->ChangePanel(std::make_shared<Models::MainMenuPanelParams>(PlayerData::Level(), 0));
  if (auto* cameras = Controllers::CameraController::Instance()) cameras->ChangeToMenuCam();
}

// The tiles are rebuilt before MarkEquipped, which searches them. A toggle without a kind stops
// early, after the event and the scroll to the top, and leaves lists, camera and
// lastCustomizationTypes_ alone.
void CustomizationPanel::OnChange(engine::ui::Toggle* toggle, int) {
  tabChanged_.Raise();
  if (auto* list = ScrollRect.Get()) list->SetVerticalNormalizedPosition(1.0f);
  auto* tab = toggle != nullptr ? toggle->GetGameObject().GetComponentInParent<Elements::UpgradeToggleElement>()
                                : nullptr;
  if (tab == nullptr) {
    engine::Log::Error("CustomizationPanel: the tab turned on names no kind; the tab is left as it was.");
    return;
  }
  const CustomizationTypes kind = tab->Type;
  // The tab bar reports one selection more than once; the tiles of the tab shown are built once per opening.
  if (builtKind_ != kind) RebuildTiles(kind);

  // The sign and both lists are set on each change, so nothing of the former tab stays: Pack shows
  // only the cards, Environment the item list and the sign.
  if (auto* sign = ComingSoonGameObject.Get()) sign->SetActive(false);
  const bool packs = kind == CustomizationTypes::Pack;
  if (auto* list = PackScrollRect.Get()) list->GetGameObject().SetActive(packs);
  if (auto* list = ScrollRect.Get()) list->GetGameObject().SetActive(!packs);
  if (!packs) ResetPackContent();
  if (kind == CustomizationTypes::Environment)
    if (auto* sign = ComingSoonGameObject.Get()) sign->SetActive(true);

  lastCustomizationTypes_ = kind;
  ChangeCamera(kind);
  MarkEquipped(kind);
}

// The lists hold plain pointers, so they are emptied together with the destruction; a later loop
// would otherwise touch dead tiles.
void CustomizationPanel::ClearTiles() {
  for (CustomizationPackDisplayerElement* card : PackDisplayerElements) engine::Object::Destroy(&card->GetGameObject());
  for (CustomizationBaseElement* tile : CustomizationElements) engine::Object::Destroy(&tile->GetGameObject());
  PackDisplayerElements.clear();
  CustomizationElements.clear();
}

void CustomizationPanel::RebuildTiles(CustomizationTypes kind) {
  ClearTiles();
  // Recorded before anything can fail: a failed build is not repeated by the tab bar's next
  // report, only after another tab or a new opening.
  builtKind_ = kind;
  auto* customization = CustomizationController::Instance();
  if (customization == nullptr) {
    engine::Log::Error("CustomizationPanel: no customization controller; the lists stay empty.");
    return;
  }
  if (kind == CustomizationTypes::Pack) {
    engine::ui::ScrollRect* list = PackScrollRect.Get();
    engine::ui::RectTransform* content = list != nullptr ? list->Content() : nullptr;
    if (PackDisplayerPrefab == nullptr || content == nullptr) {
      engine::Log::Error("CustomizationPanel: no pack card template or pack list; no cards are shown.");
      return;
    }
    for (const auto& pack : customization->VipItems()) {
      engine::GameObject* object = PackDisplayerPrefab->Instantiate(&content->GetGameObject());
      auto* card = object->GetComponent<CustomizationPackDisplayerElement>();
      if (card == nullptr) {
        engine::Log::Error("CustomizationPanel: the pack card template has no pack card.");
        engine::Object::Destroy(object);
        return;
      }
      if (pack == nullptr) {
        engine::Log::Error("CustomizationPanel: the VIP catalogue lists a missing pack; its card is hidden.");
        object->SetActive(false);
      } else {
        card->Initialize(*pack, list);
      }
      // A hidden card is listed too, since ClearTiles destroys only what the lists hold.
      PackDisplayerElements.push_back(card);
    }
    return;
  }

  const engine::Template* prefab =
      PremiumShopController::IsInitialized ? CustomizableItemPrefabRedirectToCashShop : CustomizableItemPrefab;
  engine::ui::ScrollRect* list = ScrollRect.Get();
  engine::ui::RectTransform* content = list != nullptr ? list->Content() : nullptr;
  if (prefab == nullptr || content == nullptr) {
    engine::Log::Error("CustomizationPanel: no tile template or item list; no tiles are shown.");
    return;
  }
  auto* owned = OwnedList(kind);
  for (const auto& item : customization->ItemsOfType(kind)) {
    if (item == nullptr || item->IsPremiumItem) continue;
    engine::GameObject* object = prefab->Instantiate(&content->GetGameObject());
    auto* tile = object->GetComponent<CustomizationBaseElement>();
    if (tile == nullptr) {
      engine::Log::Error("CustomizationPanel: the tile template has no item tile.");
      // The object is not in the list yet, so ClearTiles would never reach it.
      engine::Object::Destroy(object);
      return;
    }
    tile->ItemData = item;
    tile->CustomizationType = item->ItemType;
    tile->RequirementType = item->RequirementType;
    tile->Level = item->Level;
    tile->Cost = customization->GetItemTierPrice(item->Tier);
    tile->Id = item->Id;
    if (auto* picture = tile->ItemImage.Get()) picture->SetSprite(item->Icon);
    if (owned != nullptr) {
      tile->Unlocked = owned->Contains(item->Id);
      if (auto* lock = tile->LockImage.Get()) lock->SetEnabled(!tile->Unlocked);
    }
    // Both containers are closed first because SetInitialState opens the one that applies but does
    // not close the other.
    tile->ToggleBuyContainer(false);
    tile->ToggleLockContainer(false);
    SetInitialState(*tile);
    CustomizationElements.push_back(tile);
  }
}

// Expects both containers closed: for an owned tile it does not touch the buy container.
void CustomizationPanel::ShowCoinView(CustomizationBaseElement& tile) const {
  if (tile.Unlocked)
    tile.ToggleLockContainer(false);
  else
    tile.ToggleBuyContainer(true);
}

// With lootboxes on, the requirement no longer matters and an unowned Level item shows its buy
// container. With them off, the same item shows the lock, while a Coin item still shows the price.
void CustomizationPanel::SetInitialState(CustomizationBaseElement& tile) const {
  if (Models::GameConfig::Instance().LootboxesEnabled || tile.RequirementType == Models::RequirementType::Coin)
    ShowCoinView(tile);
  else
    tile.ToggleLockContainer(!tile.Unlocked);
}

void CustomizationPanel::OnSelectedItem(CustomizationBaseElement& tile) const {
  tile.ToggleBuyContainer(false);
  tile.ToggleLockContainer(false);
  SetInitialState(tile);
}

// Marks the first tile with the equipped id and leaves other tiles' marks alone. Nothing is marked
// when the kind has no equipped stat or the item has no tile, as with premium items.
void CustomizationPanel::MarkEquipped(CustomizationTypes kind) {
  const std::optional<int> equipped = EquippedId(kind, false);
  if (!equipped) return;
  for (CustomizationBaseElement* tile : CustomizationElements) {
    if (tile->Id != *equipped) continue;
    tile->ToggleSelectedContainer(true);
    tile->ToggleEquippedIconObject(true);
    tile->IsSelected = true;
    OnSelectedItem(*tile);
    return;
  }
}

// Moves the selection but leaves the equipped icon where it is, since a click equips nothing. The
// equip container opens only for an owned tile other than the equipped one: with hat 3 equipped,
// clicking owned hat 5 opens it, clicking 3 does not.
void CustomizationPanel::OnClicked(CustomizationBaseElement* tile) {
  if (tile == nullptr || tile->IsSelected) return;
  for (CustomizationBaseElement* other : CustomizationElements) {
    other->ToggleSelectedContainer(false);
    other->ToggleEquipContainer(false);
    other->IsSelected = false;
  }
  tile->ToggleSelectedContainer(true);
  tile->IsSelected = true;
  const std::optional<int> equipped = EquippedId(tile->CustomizationType, true);
  if (equipped && tile->Unlocked) tile->ToggleEquipContainer(tile->Id != *equipped);
  OnSelectedItem(*tile);
}

// The loop also clears the given tile, so its own marks must be set afterwards.
void CustomizationPanel::MarkOnly(CustomizationBaseElement& tile) {
  tile.ToggleEquipContainer(false);
  for (CustomizationBaseElement* other : CustomizationElements) {
    other->ToggleSelectedContainer(false);
    other->ToggleEquippedIconObject(false);
    other->IsSelected = false;
  }
  tile.ToggleSelectedContainer(true);
  tile.ToggleEquippedIconObject(true);
  tile.IsSelected = true;
}

// Equipping a single item takes off the equipped pack, so the bonus is read again.
void CustomizationPanel::OnEquipped(CustomizationBaseElement* tile) {
  if (tile == nullptr) return;
  MarkOnly(*tile);
  SetBonusView();
}

void CustomizationPanel::OnBought(CustomizationBaseElement* tile) {
  if (tile != nullptr) MarkOnly(*tile);
}

void CustomizationPanel::OnPackChanged() { SetBonusView(); }

// Written into the request object itself, so whoever still holds the request sees the position.
void CustomizationPanel::OnScroll(engine::ui::Vector2 position) {
  if (customizationPanelParams_ != nullptr) customizationPanelParams_->ScrollPosition = position.y;
}

void CustomizationPanel::OnAllPopupsClosed() { HideBanner(); }

// The bonus container is hidden when no pack is equipped or the catalogue does not know it. A
// bonus of 0.25 is formatted from 25, and its translated name fills the "value" parameter of the
// sentence.
void CustomizationPanel::SetBonusView() {
  engine::GameObject* container = BonusContainer.Get();
  const std::string packId = PlayerData::CurrentPack();
  if (packId.empty()) {
    if (container != nullptr) container->SetActive(false);
    return;
  }
  const auto catalogue = PremiumShopController::VipItemGroup();
  const auto pack = catalogue != nullptr ? catalogue->GetVipItemById(packId) : nullptr;
  if (pack == nullptr) {
    engine::Log::Warning("CustomizationPanel: the equipped pack \"" + packId +
                         "\" is not in the VIP catalogue; its bonus is not shown.");
    if (container != nullptr) container->SetActive(false);
    return;
  }
  if (container != nullptr) container->SetActive(true);
  const auto [key, value] = Models::Extensions::GetBonus(pack->SetBonuses);
  engine::Localization& localization = engine::Localization::Current();
  const std::string bonus = engine::NumberFormat::FormatFloat(value * 100.0f);
  const std::string name = localization.TranslateOrName("PremiumShop/" + key);
  if (auto* hub = Controllers::GameController::Instance(); hub != nullptr && hub->GlobalTextParameters() != nullptr) {
    hub->GlobalTextParameters()->SetParameterValue("Bonus", bonus);
    hub->GlobalTextParameters()->SetParameterValue("value", name);
  }
  std::string text = localization.TranslateOrName("PremiumShop/SetBonus", {{"Bonus", bonus}, {"value", name}});
  RemoveAll(text, "<size=28>");
  RemoveAll(text, "</size>");
  if (auto* shown = BonusText.Get()) shown->SetText(text);
}

// Runs on leaving the pack tab and on closing, so the cards start from the same place next time.
void CustomizationPanel::ResetPackContent() {
  engine::ui::ScrollRect* list = PackScrollRect.Get();
  if (list != nullptr && list->Content() != nullptr) list->Content()->SetAnchoredPosition({0.0f, kPackContentStartY});
}

}  // namespace Game::Scripts::Views::Panels
