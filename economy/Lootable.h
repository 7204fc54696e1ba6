#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Sprite.h"

namespace Qelvane::Plugins::Utility {
template <class T>
class ObservableList;
}
namespace Game::Scripts::Models {

class CustomizationItemData;

/// How rare a loot is meant to look; authored, never used by the draw.
enum class LootGrade : int { Common = 0, Rare = 1, SuperRare = 2 };

/// One possible content of a lootbox: a cosmetic item the player does not own yet, or coins. Lootables are
/// authored content, made once and shared; granting changes the player's save, never the lootable.
class Lootable {
 public:
  Lootable(LootGrade grade, std::shared_ptr<const CustomizationItemData> item);
  virtual ~Lootable() = default;

  /// The picture of the loot: the item's icon; none when the item has none.
  virtual std::optional<engine::ui::Sprite> LootSprite() const;
  /// What the loot is called: the item's name.
  virtual std::string LootMessage() const;
  /// The loot's tier: the item's tier.
  virtual int Tier() const;
  /// Grants the loot and saves it at once; an item already owned is not added again.
  virtual void Loot() const;
  /// Whether granting it now would give the player something new.
  virtual bool IsViable() const;

  /// The authored grade.
  LootGrade GetLootGrade() const { return grade_; }
  /// The item it grants; null for coins.
  const std::shared_ptr<const CustomizationItemData>& CustomizationItem() const { return customizationItem_; }

 protected:
  /// The player's owned list of the item's kind; null for a lootable that owns nothing.
  virtual Qelvane::Plugins::Utility::ObservableList<int>* OwnedList() const { return nullptr; }

 private:
  LootGrade grade_;
  std::shared_ptr<const CustomizationItemData> customizationItem_;
};

/// A hat, owned through "UnlockedHats".
class LootableHat final : public Lootable {
 public:
  using Lootable::Lootable;

 protected:
  Qelvane::Plugins::Utility::ObservableList<int>* OwnedList() const override;
};

/// A jersey, owned through "UnlockedUniforms".
class LootableUniform final : public Lootable {
 public:
  using Lootable::Lootable;

 protected:
  Qelvane::Plugins::Utility::ObservableList<int>* OwnedList() const override;
};

/// A ball, owned through "UnlockedBalls".
class LootableBall final : public Lootable {
 public:
  using Lootable::Lootable;

 protected:
  Qelvane::Plugins::Utility::ObservableList<int>* OwnedList() const override;
};

/// A stadium, owned through "UnlockedFields".
class LootableField final : public Lootable {
 public:
  using Lootable::Lootable;

 protected:
  Qelvane::Plugins::Utility::ObservableList<int>* OwnedList() const override;
};

/// Coins: the level-up reward for the player's current level, worked out when read or granted. Always viable.
class LootableCoin final : public Lootable {
 public:
  LootableCoin(LootGrade grade, engine::ui::Sprite sprite, int tier);

  /// The authored coin picture.
  std::optional<engine::ui::Sprite> LootSprite() const override;
  /// The coin amount as a plain number.
  std::string LootMessage() const override;
  /// The authored tier.
  int Tier() const override { return tier_; }
  /// Adds the coin amount through the hub, which saves at once.
  void Loot() const override;
  bool IsViable() const override { return true; }

  /// The coins a grant gives now.
  static float Amount();

 private:
  engine::ui::Sprite sprite_;
  int tier_;
};

}  // namespace Game::Scripts::Models
