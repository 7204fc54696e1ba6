#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Template;
struct Material;
}  // namespace engine

namespace Game::Scripts::Models {

/// The kind of a cosmetic item and a tab of the customization screen; Pack is only a tab.
enum class CustomizationTypes : int { Hat = 0, Jersey = 1, Ball = 2, Stadium = 3, Environment = 4, Pack = 5 };
/// The kind's name as terms and reports spell it ("Hat", "Jersey", …); "Unknown" for a value outside the kinds.
const char* CustomizationTypeName(CustomizationTypes type);

/// How an item is meant to be unlocked: bought for coins, or granted at the item's level.
enum class RequirementType : int { Coin = 0, Level = 1 };

/// An item's price tier, also its loot tier.
enum class ItemTier : int { Tier0 = 0, Tier1, Tier2, Tier3, Tier4, Tier5, Tier6, Tier7 };

/// One authored cosmetic item. Items are content: made once, shared by reference, compared by identity.
class CustomizationItemData {
 public:
  virtual ~CustomizationItemData() = default;

  /// Kind of the item (Hat, Jersey, Ball, Stadium or Environment).
  CustomizationTypes ItemType = CustomizationTypes::Hat;
  /// Id of the VIP pack the item belongs to; empty or blank for none.
  std::string SetPieceOf;
  /// Item of a VIP pack: never sold alone, drawn at random only once the premium shop is up.
  bool IsPremiumItem = false;
  /// The item's id within its kind; ownership lists and equipped stats hold it.
  int Id = 0;
  /// Display name.
  std::string Name;
  /// Short text.
  std::string Description;
  /// The item's picture on tiles, cards and loot; none when not authored.
  std::optional<engine::ui::Sprite> Icon;
  /// The player level a Level item needs.
  int Level = 0;
  /// Authored price; the price comes from the tier.
  int Cost = 0;
  /// Coin or Level.
  Models::RequirementType RequirementType = Models::RequirementType::Coin;
  /// Price and loot tier.
  ItemTier Tier = ItemTier::Tier0;
};

/// A hat.
class HatItemData : public CustomizationItemData {
 public:
  HatItemData() { ItemType = CustomizationTypes::Hat; }

  /// The hat model worn on a body's hat anchor.
  std::shared_ptr<const engine::Template> Model;
  /// The model worn instead once the premium shop is up; none for most hats.
  std::shared_ptr<const engine::Template> SpecialModel;

  /// The special model while the premium shop is initialised and one is set, else the normal model.
  const std::shared_ptr<const engine::Template>& HatPrefab() const;
};

/// A ball.
class BallItemData : public CustomizationItemData {
 public:
  BallItemData() { ItemType = CustomizationTypes::Ball; }

  /// The ball template a stage placement spawns.
  std::shared_ptr<const engine::Template> Ball;
  /// The ball spawned instead once the premium shop is up; none for most balls.
  std::shared_ptr<const engine::Template> SpecialBall;

  /// The special ball while the premium shop is initialised and one is set, else the normal ball.
  const std::shared_ptr<const engine::Template>& BallObject() const;
};

/// A jersey, with the shooter body it is worn on and its team colours.
class UniformItemData : public CustomizationItemData {
 public:
  UniformItemData() { ItemType = CustomizationTypes::Jersey; }

  /// The shooter-body template the jersey is worn on.
  std::shared_ptr<const engine::Template> BodyPrefab;
  /// The material laid on the body's uniform renderers.
  std::shared_ptr<engine::Material> UniformMaterial;
  /// The effect a body wearing the jersey's full set shows under its effects anchor.
  std::shared_ptr<const engine::Template> Effects;
  /// Tints the team's info background in the match display.
  engine::Color MainColor;
  /// Authored second colour.
  engine::Color AltColor;

  /// The set's special effect while the premium shop is initialised; none otherwise.
  std::shared_ptr<const engine::Template> SpecialEffects() const;
};

/// A stadium.
class GameFieldItemData : public CustomizationItemData {
 public:
  GameFieldItemData() { ItemType = CustomizationTypes::Stadium; }

  /// The field template of the stadium.
  std::shared_ptr<const engine::Template> FieldPrefab;
};

/// A shooter body; it has no kind of its own and is reached only by class.
class BodyItemData : public CustomizationItemData {
 public:
  /// The shooter-body template.
  std::shared_ptr<const engine::Template> Body;
};

}  // namespace Game::Scripts::Models
