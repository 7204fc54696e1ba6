#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "economy/CustomizationItemData.h"
#include "engine/base/Event.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Models {
struct VipPackData;
}

namespace Game::Scripts::Controllers {

/// One authored catalogue: the items of one kind. Their order matters: the first item is the fallback of every
/// id look-up and random draws index into the list.
struct CustomizationItemCollection {
  /// Descriptive name.
  std::string Category;
  /// The items in authored order.
  std::vector<std::shared_ptr<const Models::CustomizationItemData>> Items;
};

/// Owns the player's cosmetic catalogues and cosmetic state: the scene's one controller answers which item an id
/// names, draws random items, unlocks items, dresses the menu shooter in tried items and equips items and packs.
/// The catalogues are set by the scene's content before the controller is created and shared with whoever holds an
/// item. The hub calls Initialize once; the hooks it adds there are dropped with the component.
class CustomizationController : public Qelvane::Plugins::Utility::SingletonBehaviour<CustomizationController> {
 public:
  /// Name of the customization screen, whose closing undoes every try-on.
  static constexpr const char* CustomizationPanelName = "CustomizationPanel";

  /// Stadiums.
  std::shared_ptr<const CustomizationItemCollection> FieldCollection;
  /// Shooter bodies.
  std::shared_ptr<const CustomizationItemCollection> BodyCollection;
  /// Jerseys.
  std::shared_ptr<const CustomizationItemCollection> UniformCollection;
  /// Balls.
  std::shared_ptr<const CustomizationItemCollection> BallCollection;
  /// Hats.
  std::shared_ptr<const CustomizationItemCollection> HatCollection;
  /// Environments.
  std::shared_ptr<const CustomizationItemCollection> EnvironmentCollection;

  /// The catalogue of an item class (bodies, balls, stadiums, hats, jerseys), or null.
  template <class T>
  const CustomizationItemCollection* GetCollection() const;

  /// The first item of T's catalogue whose id is id; the catalogue's first item, with a warning, when none has it;
  /// null when the catalogue is missing or empty.
  template <class T>
  std::shared_ptr<const T> GetCustomizationItem(int id) const;

  /// A uniformly drawn item of T's catalogue among those that may be drawn (premium items only once the premium
  /// shop is up) and that the predicate, when given, accepts; null, with an error when a predicate refused every
  /// item, when there is none.
  template <class T>
  std::shared_ptr<const T> GetRandomCustomizationItem(std::function<bool(const T&)> predicate = {}) const;

  /// A random ball, as GetRandomCustomizationItem of the ball catalogue without a predicate.
  std::shared_ptr<const Models::BallItemData> GetRandomCustomizationItem() const;

  /// Raised with the item each time UnlockItem adds its id to the player's owned list.
  engine::EventView<const Models::CustomizationItemData&> ItemUnlocked() { return itemUnlocked_.View(); }

  /// Hooks the screen-closed, pack-preview and both popups' use events, reads the tier prices and maps every kind
  /// to its catalogue. In a run with lootboxes off it first gives the level items the player already reaches,
  /// silently, then follows the level-ups and the level bar for the unlock popups.
  void Initialize();

  /// The items of one customization type through the kind map; empty when the type has no catalogue, and for every
  /// type before Initialize.
  std::vector<std::shared_ptr<const Models::CustomizationItemData>> ItemsOfType(Models::CustomizationTypes type) const;
  /// The coin price of a tier: the "tierPrices" list (read on first use) at the tier clamped to 1 .. length - 1.
  int GetItemTierPrice(Models::ItemTier tier);
  /// Whether the item's id is in the player's unlocked list of its kind (hats, jerseys, balls); other kinds count
  /// as unlocked.
  static bool IsUnlocked(const Models::CustomizationItemData& item);

  /// Adds a hat, jersey or ball to the player's owned list of its kind and raises ItemUnlocked; an item already
  /// owned, or of another kind, changes nothing.
  void UnlockItem(const Models::CustomizationItemData& item);
  /// Shows the item on the menu shooter without equipping it and remembers it as tried; the item tried last is
  /// not tried again.
  void TryItem(const std::shared_ptr<const Models::CustomizationItemData>& item);
  /// Equips the item by writing its equipped stat, saved at once, and dresses the menu shooter; a single item (not
  /// packItem) takes off the equipped pack. The hat and the ball are shown only while the customization screen is
  /// up. Ownership is the caller's to check.
  void ChangeSelectedItem(const Models::CustomizationItemData& item, bool customizationViewActive, bool packItem);
  /// Equips the pack and then each of its items, saved together.
  void UsePack(const Models::VipPackData& pack);
  /// The VIP packs offered in the player's region, the region's own first among the regional ones; none, with a
  /// log line, without a VIP catalogue.
  std::vector<std::shared_ptr<const Models::VipPackData>> VipItems() const;

  /// Tries on every item of the pack in order.
  void OnPreviewPack(const Models::VipPackData& pack);
  /// Equips the item a popup showed; nothing for none (a coin loot).
  void OnUseCustomization(const Models::CustomizationItemData* item);
  /// Undoes every try-on when the customization screen closes.
  void OnPanelClosed(const std::string& contentType);

  /// Unlocks every level item of the collection, in order, that is not owned and that the player's level reaches;
  /// with enqueueUnlocks each also waits for its unlock popup.
  void CheckAndUnlockByLevel(const CustomizationItemCollection* collection, bool enqueueUnlocks);
  /// A level-up: the jerseys, balls and hats it reaches are unlocked and wait for their popups.
  void CheckContentUnlockedByLevel();
  /// A level bar filled: on the result screen, one unlock popup for each waiting item in unlock order, or coins
  /// for the level when none waits; elsewhere the items keep waiting.
  void OnLevelBarFilled();
  /// The items unlocked by level that wait for their popups, in unlock order.
  const std::vector<std::shared_ptr<const Models::CustomizationItemData>>& UnlockedItems() const {
    return unlockedItem_;
  }

 protected:
  void OnDestroy() override;

 private:
  /// ChangeSelectedItem without the save, so that a pack is written once with all its items.
  void Equip(const Models::CustomizationItemData& item, bool customizationViewActive, bool packItem);
  /// Puts the equipped ball, jersey (with its body) and hat back on the menu shooter and forgets the try-ons.
  void LoadCurrentItems();
  /// Reads "tierPrices", the built-in list when it is not a list of at least two whole numbers.
  void LoadTierPrices();
  /// The items that may be drawn now, in catalogue order.
  static std::vector<std::shared_ptr<const Models::CustomizationItemData>> Drawable(
      const CustomizationItemCollection& collection);
  /// A uniform draw among candidates; null for none.
  static std::shared_ptr<const Models::CustomizationItemData> Draw(
      const std::vector<std::shared_ptr<const Models::CustomizationItemData>>& candidates);

  std::vector<int> tierPrices_;
  std::map<Models::CustomizationTypes, std::shared_ptr<const CustomizationItemCollection>> customizationItemDictionary_;
  std::shared_ptr<const Models::CustomizationItemData> previouslyTriedItem_;
  std::vector<std::shared_ptr<const Models::CustomizationItemData>> unlockedItem_;
  engine::Event<const Models::CustomizationItemData&> itemUnlocked_;
  std::vector<engine::Subscription> subscriptions_;
  Qelvane::Plugins::QelLog::QelLog log_{"CustomizationController", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

template <class T>
const CustomizationItemCollection* CustomizationController::GetCollection() const {
  if constexpr (std::is_same_v<T, Models::BodyItemData>) {
    return BodyCollection.get();
  } else if constexpr (std::is_same_v<T, Models::BallItemData>) {
    return BallCollection.get();
  } else if constexpr (std::is_same_v<T, Models::GameFieldItemData>) {
    return FieldCollection.get();
  } else if constexpr (std::is_same_v<T, Models::HatItemData>) {
    return HatCollection.get();
  } else if constexpr (std::is_same_v<T, Models::UniformItemData>) {
    return UniformCollection.get();
  } else {
    return nullptr;
  }
}

template <class T>
std::shared_ptr<const T> CustomizationController::GetCustomizationItem(int id) const {
  const CustomizationItemCollection* collection = GetCollection<T>();
  if (collection == nullptr || collection->Items.empty()) return nullptr;
  for (const auto& item : collection->Items)
    if (item != nullptr && item->Id == id) return std::dynamic_pointer_cast<const T>(item);
  // A saved id of an item that no longer exists (or a corrupt one) still resolves to a wearable item.
  engine::Log::Warning("CustomizationController: no item of the " + collection->Category + " catalogue has the id " +
                       std::to_string(id) + "; its first item stands in.");
  return std::dynamic_pointer_cast<const T>(collection->Items.front());
}

template <class T>
std::shared_ptr<const T> CustomizationController::GetRandomCustomizationItem(
    std::function<bool(const T&)> predicate) const {
  const CustomizationItemCollection* collection = GetCollection<T>();
  if (collection == nullptr) return nullptr;
  std::vector<std::shared_ptr<const Models::CustomizationItemData>> candidates = Drawable(*collection);
  // Filtering before the one draw picks uniformly among the accepted items, as drawing again until one is
  // accepted would, and cannot loop for ever on a predicate nothing passes.
  if (predicate) {
    std::erase_if(candidates, [&](const auto& item) {
      auto typed = std::dynamic_pointer_cast<const T>(item);
      return typed == nullptr || !predicate(*typed);
    });
    if (candidates.empty()) {
      engine::Log::Error("CustomizationController: no item of the " + collection->Category +
                         " catalogue passes the draw's test; nothing was drawn.");
      return nullptr;
    }
  }
  return std::dynamic_pointer_cast<const T>(Draw(candidates));
}

}  // namespace Game::Scripts::Controllers
