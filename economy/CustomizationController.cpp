/*
 * Keeps the items the player owns, wears and tries on in step between PlayerData and the menu
 * shooter. TryItem dresses the shooter and records a try id, Equip makes an item the current one,
 * and LoadCurrentItems returns to the current items when the customization panel closes. With
 * lootboxes off, a level change unlocks items and queues them until the level bar fills on the
 * result screen, where popups are registered for them. Initialize has to run first, because it
 * makes the subscriptions and fills the table that ItemsOfType reads.
 */
#include "economy/CustomizationController.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationPackDisplayerElement.h"
#include "economy/PremiumShopController.h"
#include "economy/UnlockPopupParams.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Template.h"
#include "flow/GameController.h"
#include "flow/SceneController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelView.h"
#include "framework/stats/SaveBatch.h"
#include "framework/stats/StatMap.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "ui/LevelBarElement.h"
#include "ui/popups/LootboxPopup.h"
#include "ui/popups/UnlockPopup.h"

namespace Game::Scripts::Controllers {

using Qelvane::Plugins::QelNavigation::Nav;

std::shared_ptr<const Models::BallItemData> CustomizationController::GetRandomCustomizationItem() const {
  return GetRandomCustomizationItem<Models::BallItemData>();
}

namespace {

constexpr std::string_view kBuiltInTierPrices = "0,1000,3000,7500,25000,75000";

/// The comma-separated whole numbers of text; empty when a piece is not one.
std::vector<int> ParsePrices(std::string_view text) {
  // Cuts the text at each comma: "0,1000" gives 0, then 1000, and returns when no comma is left.
  // One bad piece rejects the whole list, so a typing error cannot shift the later prices to other
  // tiers.
  std::vector<int> prices;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    int price = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), price);
    // The second test rejects leftovers such as "12a", where parsing stops early. An empty piece,
    // a leading space or a number too large for int sets the error, so "10,,20" and "10, 20" both
    // give an empty list.
    if (error != std::errc() || end != piece.data() + piece.size()) return {};
    prices.push_back(price);
    if (comma == std::string_view::npos) return prices;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

void CustomizationController::Initialize() {
  // Drops earlier subscriptions, so a second Initialize does not make the handlers run twice per
  // event.
  subscriptions_.clear();
  const engine::Handle owner = GetHandle();
  if (auto* panels = Nav::Panel())
    subscriptions_.push_back(panels->Closed().Subscribe(owner, [this](std::string type) { OnPanelClosed(type); }));
  if (!Models::GameConfig::Instance().LootboxesEnabled) {
    // Catches up on items the current level already covers. Passing false keeps them out of the
    // popup queue, so the next filled bar does not announce them. This runs before the Level
    // subscription below, whose handler does queue.
    CheckAndUnlockByLevel(UniformCollection.get(), false);
    CheckAndUnlockByLevel(BallCollection.get(), false);
    CheckAndUnlockByLevel(HatCollection.get(), false);
    subscriptions_.push_back(UI::LevelBarElement::BarFilled().Subscribe(owner, [this] { OnLevelBarFilled(); }));
    subscriptions_.push_back(Qelvane::Plugins::QelStats::FindStat(&Models::PlayerData::Stats(), "Level")
                                 .Changed()
                                 .Subscribe(owner, [this] { CheckContentUnlockedByLevel(); }));
  }
  subscriptions_.push_back(Views::Elements::CustomizationPackDisplayerElement::PreviewPack().Subscribe(
      owner, [this](const Models::VipPackData& pack) { OnPreviewPack(pack); }));
  subscriptions_.push_back(Views::LootboxPopup::UseClicked().Subscribe(
      owner, [this](const Models::CustomizationItemData* item) { OnUseCustomization(item); }));
  subscriptions_.push_back(Views::UnlockPopup::UseClicked().Subscribe(
      owner, [this](const Models::CustomizationItemData* item) { OnUseCustomization(item); }));
  LoadTierPrices();
  using Models::CustomizationTypes;
  customizationItemDictionary_ = {{CustomizationTypes::Hat, HatCollection},
                                  {CustomizationTypes::Stadium, FieldCollection},
                                  {CustomizationTypes::Environment, EnvironmentCollection},
                                  {CustomizationTypes::Jersey, UniformCollection},
                                  {CustomizationTypes::Ball, BallCollection}};
}

// The handlers capture this, so their subscriptions are released with the controller.
void CustomizationController::OnDestroy() { subscriptions_.clear(); }

std::vector<std::shared_ptr<const Models::CustomizationItemData>> CustomizationController::ItemsOfType(
    Models::CustomizationTypes type) const {
  // Before Initialize the table has no entries, and a type may have no collection assigned; both
  // give an empty list.
  const auto found = customizationItemDictionary_.find(type);
  if (found == customizationItemDictionary_.end() || found->second == nullptr) return {};
  return found->second->Items;
}

void CustomizationController::LoadTierPrices() {
  const std::string text = Models::GameConfig::Instance().TierPrices.Get();
  tierPrices_ = ParsePrices(text);
  // Two prices are the minimum because GetItemTierPrice clamps to the range from 1 to the last
  // index, and std::clamp needs its lower bound not to exceed the upper.
  if (tierPrices_.size() < 2) {
    engine::Log::Error("The tier prices \"" + text + "\" are not a list of at least two whole numbers; the built-in "
                       "prices apply.");
    tierPrices_ = ParsePrices(kBuiltInTierPrices);
  }
}

int CustomizationController::GetItemTierPrice(Models::ItemTier tier) {
  // Loads on demand, so a price can be asked for before Initialize has run.
  if (tierPrices_.empty()) LoadTierPrices();
  const int last = static_cast<int>(tierPrices_.size()) - 1;
  // Index 0 is never returned, and a tier past the end takes the last price. With the built-in
  // list the last index is 5: tier 0 reads index 1 and costs 1000, tier 3 costs 7500, and a tier
  // of 8 would read index 5 and cost 75000.
  return tierPrices_[static_cast<size_t>(std::clamp(static_cast<int>(tier), 1, last))];
}

bool CustomizationController::IsUnlocked(const Models::CustomizationItemData& item) {
  using Models::PlayerData;
  switch (item.ItemType) {
    case Models::CustomizationTypes::Hat: return PlayerData::UnlockedHats().Contains(item.Id);
    case Models::CustomizationTypes::Jersey: return PlayerData::UnlockedUniforms().Contains(item.Id);
    case Models::CustomizationTypes::Ball: return PlayerData::UnlockedBalls().Contains(item.Id);
    // Types without an owned list count as unlocked, so the level check passes over them.
    default: return true;
  }
}

void CustomizationController::UnlockItem(const Models::CustomizationItemData& item) {
  using Models::PlayerData;
  Qelvane::Plugins::Utility::ObservableList<int>* owned = nullptr;
  switch (item.ItemType) {
    case Models::CustomizationTypes::Hat: owned = &PlayerData::UnlockedHats(); break;
    case Models::CustomizationTypes::Jersey: owned = &PlayerData::UnlockedUniforms(); break;
    case Models::CustomizationTypes::Ball: owned = &PlayerData::UnlockedBalls(); break;
    default: return;
  }
  // An item already owned causes no second entry, save or event, so callers may repeat the call.
  if (owned->Contains(item.Id)) return;
  owned->Add(item.Id);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
  // Raised after the id is added and the save requested, so a listener that calls IsUnlocked gets
  // true.
  itemUnlocked_.Raise(item);
}

namespace {

// Null when there is no scene controller or it has no player; callers then skip the visual part.
Zintar::Scripts::Behaviours::PlayerBehaviour* MenuShooter() {
  auto* scene = SceneController::Instance();
  return scene != nullptr ? scene->Player() : nullptr;
}

Behaviours::Players::PlayerBodyBehaviour* MenuShooterBody() {
  auto* player = MenuShooter();
  return player != nullptr ? player->Body() : nullptr;
}

void SetPlayerBallSkin(int ballId) {
  if (auto* scene = SceneController::Instance()) scene->SetPlayerBallSkin(ballId);
}

/// Replaces the shooter's body by the jersey's and dresses it in the jersey.
void WearUniform(Zintar::Scripts::Behaviours::PlayerBehaviour& player, const Models::UniformItemData& uniform) {
  // The body is replaced first, so the uniform must be set on the body fetched afterwards. A hat
  // worn on the old body has to be put on again by the caller.
  player.SetBody(uniform.BodyPrefab.get());
  if (auto* body = player.Body()) body->SetCharacterUniform(uniform.UniformMaterial);
}

void WearHat(Behaviours::Players::PlayerBodyBehaviour* body, const Models::HatItemData* hat) {
  if (body != nullptr && hat != nullptr) body->SetCharacterHat(hat->HatPrefab().get());
}

}  // namespace

void CustomizationController::TryItem(const std::shared_ptr<const Models::CustomizationItemData>& item) {
  // Tapping the same item again does nothing. LoadCurrentItems clears the remembered item, so it
  // can be tried again after the panel closes.
  if (item == nullptr || item == previouslyTriedItem_) return;
  using Models::PlayerData;
  switch (item->ItemType) {
    case Models::CustomizationTypes::Hat: {
      const auto hat = GetCustomizationItem<Models::HatItemData>(item->Id);
      // The try id is set only when the hat really goes on a body, so it matches what the shooter
      // shows.
      if (auto* body = MenuShooterBody(); body != nullptr && hat != nullptr) {
        WearHat(body, hat.get());
        PlayerData::SetTryHatId(item->Id);
      }
      break;
    }
    case Models::CustomizationTypes::Jersey: {
      const auto uniform = GetCustomizationItem<Models::UniformItemData>(item->Id);
      auto* player = MenuShooter();
      if (uniform == nullptr || player == nullptr) break;
      WearUniform(*player, *uniform);
      PlayerData::SetTryUniformId(item->Id);
      // The new body needs its hat again. A hat being tried wins over the worn one: with try hat 7
      // and current hat 2, the shooter keeps 7; with no try hat, it gets 2.
      const int hatId = PlayerData::TryHatId() != PlayerData::InvalidCustomizationId ? PlayerData::TryHatId()
                                                                                      : PlayerData::CurrentHat();
      WearHat(player->Body(), GetCustomizationItem<Models::HatItemData>(hatId).get());
      break;
    }
    case Models::CustomizationTypes::Ball:
      SetPlayerBallSkin(item->Id);
      PlayerData::SetTryBallId(item->Id);
      break;
    default: break;
  }
  previouslyTriedItem_ = item;
}

void CustomizationController::ChangeSelectedItem(const Models::CustomizationItemData& item,
                                                 bool customizationViewActive, bool packItem) {
  // Equip does not save by itself, so that UsePack can equip several items and request one save at
  // the end.
  Equip(item, customizationViewActive, packItem);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

void CustomizationController::Equip(const Models::CustomizationItemData& item, bool customizationViewActive,
                                    bool packItem) {
  using Models::PlayerData;
  // An item equipped outside a pack ends the current pack, since the outfit no longer matches it.
  // UsePack passes packItem as true to keep the id it has just set.
  if (!packItem && !PlayerData::CurrentPack().empty()) PlayerData::SetCurrentPack("");
  switch (item.ItemType) {
    case Models::CustomizationTypes::Hat: {
      PlayerData::SetCurrentHat(item.Id);
      if (customizationViewActive)
        WearHat(MenuShooterBody(), GetCustomizationItem<Models::HatItemData>(PlayerData::CurrentHat()).get());
      // The equipped item replaces any try-on of its kind. Left in place, the old try id would
      // make TryItem put the tried hat back on with the next jersey.
      PlayerData::SetTryHatId(PlayerData::InvalidCustomizationId);
      break;
    }
    case Models::CustomizationTypes::Jersey: {
      PlayerData::SetCurrentUniform(item.Id);
      const auto uniform = GetCustomizationItem<Models::UniformItemData>(PlayerData::CurrentUniform());
      if (auto* body = MenuShooterBody(); body != nullptr && uniform != nullptr)
        body->SetCharacterUniform(uniform->UniformMaterial);
      PlayerData::SetTryUniformId(PlayerData::InvalidCustomizationId);
      break;
    }
    case Models::CustomizationTypes::Ball:
      PlayerData::SetCurrentBall(item.Id);
      if (customizationViewActive) SetPlayerBallSkin(PlayerData::CurrentBall());
      PlayerData::SetTryBallId(PlayerData::InvalidCustomizationId);
      break;
    default: break;
  }
}

void CustomizationController::UsePack(const Models::VipPackData& pack) {
  log_.Debug("Pack is applying");
  // Set before the loop, whose Equip calls leave the pack id alone.
  Models::PlayerData::SetCurrentPack(pack.PackId);
  for (const auto& item : pack.Customizations)
    if (item != nullptr) Equip(*item, true, true);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

std::vector<std::shared_ptr<const Models::VipPackData>> CustomizationController::VipItems() const {
  const auto group = PremiumShopController::VipItemGroup();
  // A missing catalogue gives an empty list rather than a failure; otherwise the group chooses the
  // packs for the player's region.
  if (group == nullptr) {
    engine::Log::Warning("CustomizationController: there is no VIP pack catalogue; no pack is offered.");
    return {};
  }
  return group->GetVipItems(Models::PlayerData::PlayerRegion());
}

void CustomizationController::OnPreviewPack(const Models::VipPackData& pack) {
  // Items are tried in pack order, and null entries are ignored by TryItem. A jersey that follows
  // a hat replaces the body, but the try id recorded for the hat brings it back.
  for (const auto& item : pack.Customizations) TryItem(item);
}

void CustomizationController::OnUseCustomization(const Models::CustomizationItemData* item) {
  // The item comes from a popup, so the customization view counts as inactive: a hat or ball
  // becomes current without being drawn on the shooter here.
  if (item != nullptr) ChangeSelectedItem(*item, false, false);
}

void CustomizationController::OnPanelClosed(const std::string& contentType) {
  // Closing the panel discards what was only tried on.
  if (contentType == CustomizationPanelName) LoadCurrentItems();
}

namespace {

/// The result screen, where the level bar announces what a level-up unlocked.
constexpr const char* kResultPanelName = "GameOverPanel";

}  // namespace

void CustomizationController::CheckAndUnlockByLevel(const CustomizationItemCollection* collection,
                                                    bool enqueueUnlocks) {
  if (collection == nullptr) return;
  const int level = Models::PlayerData::Level();
  for (const auto& item : collection->Items) {
    // Picks items by level reached, not by the exact level, so a jump from 3 to 6 unlocks those of
    // levels 4, 5 and 6 in one pass. Owned items are skipped, which keeps a later level change
    // from queuing them again.
    if (item == nullptr || IsUnlocked(*item) || item->Level > level ||
        item->RequirementType != Models::RequirementType::Level)
      continue;
    // Queued for OnLevelBarFilled, which registers the popups later; the item itself is owned at
    // once.
    if (enqueueUnlocks) unlockedItem_.push_back(item);
    UnlockItem(*item);
  }
}

void CustomizationController::CheckContentUnlockedByLevel() {
  CheckAndUnlockByLevel(UniformCollection.get(), true);
  CheckAndUnlockByLevel(BallCollection.get(), true);
  CheckAndUnlockByLevel(HatCollection.get(), true);
}

void CustomizationController::OnLevelBarFilled() {
  auto* panels = Nav::Panel();
  const auto* active = panels != nullptr ? panels->ActivePanelView() : nullptr;
  // The popups belong to the result screen; elsewhere the unlocked items wait for its next bar.
  if (active == nullptr || active->ContentType != kResultPanelName) return;
  auto* popups = Nav::Popup();
  if (popups == nullptr) {
    engine::Log::Error("CustomizationController: there is no popup manager to show the unlocks; they keep waiting.");
    return;
  }
  const int level = Models::PlayerData::Level();
  if (unlockedItem_.empty()) {
    // With nothing unlocked, a single popup without an item carries the coin reward instead. The
    // reward is worked out from the current level while the popup receives the one before: at
    // level 5 it gets the reward for 5 and the number 4.
    popups->Register(std::make_shared<Models::UnlockPopupParams>(
        nullptr, GameController::CalculateCoinRewardForLevelUp(level), level - 1));
    return;
  }
  for (const auto& item : unlockedItem_)
    popups->Register(std::make_shared<Models::UnlockPopupParams>(item, 0.0f, level - 1));
  // Emptied only after registering, so no unlock is announced twice, and the early returns above
  // leave the queue intact.
  unlockedItem_.clear();
}

void CustomizationController::LoadCurrentItems() {
  using Models::PlayerData;
  // Forgets the last try, or tapping that same item next time would be ignored.
  previouslyTriedItem_ = nullptr;
  // The ball and the try ids do not need the shooter, so they are restored before the check for a
  // missing player.
  SetPlayerBallSkin(PlayerData::CurrentBall());
  PlayerData::SetTryBallId(PlayerData::InvalidCustomizationId);
  PlayerData::SetTryUniformId(PlayerData::InvalidCustomizationId);
  PlayerData::SetTryHatId(PlayerData::InvalidCustomizationId);
  auto* player = MenuShooter();
  if (player == nullptr) return;
  if (const auto uniform = GetCustomizationItem<Models::UniformItemData>(PlayerData::CurrentUniform()))
    WearUniform(*player, *uniform);
  // Comes after the uniform, because WearUniform replaces the body and the hat must go on the new
  // one. The body is therefore fetched again here.
  WearHat(player->Body(), GetCustomizationItem<Models::HatItemData>(PlayerData::CurrentHat()).get());
}

std::vector<std::shared_ptr<const Models::CustomizationItemData>> CustomizationController::Drawable(
    const CustomizationItemCollection& collection) {
  std::vector<std::shared_ptr<const Models::CustomizationItemData>> items;
  // Premium items join the draw only once the premium shop is initialized; null entries never do.
  for (const auto& item : collection.Items)
    if (item != nullptr && (!item->IsPremiumItem || PremiumShopController::IsInitialized)) items.push_back(item);
  return items;
}

std::shared_ptr<const Models::CustomizationItemData> CustomizationController::Draw(
    const std::vector<std::shared_ptr<const Models::CustomizationItemData>>& candidates) {
  // An empty list has no valid index, so the result is null and the caller must check for it. The
  // index is used directly, so it has to stay below the size: three candidates allow 0, 1 and 2.
  if (candidates.empty()) return nullptr;
  const int index = engine::Random::Global().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

}  // namespace Game::Scripts::Controllers
