#pragma once

#include "economy/CustomizationItemData.h"

namespace Game::Scripts::Controllers {

/// Gives an existing player, once per installation, every level item their level already reaches: hats, jerseys,
/// balls and stadiums of the authored catalogues are added to the owned lists without an unlock event. The hub
/// runs it while the game starts, before the customization controller is initialised.
class LevelUnlocksMigration {
 public:
  /// Saves the reached level items and the done mark together; nothing once the mark is set. Without the scene's
  /// customization controller nothing is read and the mark stays unset, so a later start migrates.
  static void Migrate();
  /// Adds the reached, not yet owned level items of the kind's authored catalogue, in catalogue order.
  static void MigrateCustomizationsOfType(Models::CustomizationTypes type);
  /// Whether the owned list of the kind holds the id; kinds without a list count as owned.
  static bool IsPersisted(Models::CustomizationTypes type, int id);
  /// Appends the id to the owned list of the kind; kinds without a list are left alone.
  static void PersistUnlockedItem(Models::CustomizationTypes type, int id);
};

}  // namespace Game::Scripts::Controllers
