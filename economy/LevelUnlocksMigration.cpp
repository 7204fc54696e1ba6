/*
 * Walks the authored catalogues kind by kind and adds the level items the player has already
 * reached to the owned lists. Migrate guards the run with the done mark and the controller check,
 * then MigrateCustomizationsOfType filters a catalogue and uses IsPersisted and
 * PersistUnlockedItem to add what is missing. Both of these choose the list through OwnedList, so
 * they agree on which kinds can be owned. The catalogues must be set before Migrate runs, since a
 * kind whose catalogue is null is skipped and the mark is set all the same.
 */
#include "economy/LevelUnlocksMigration.h"

#include <memory>

#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "engine/base/Log.h"
#include "framework/stats/SaveBatch.h"
#include "framework/utility/ObservableList.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::CustomizationTypes;
using Models::PlayerData;

/// The owned list of a kind; null for kinds the player does not own one by one.
Qelvane::Plugins::Utility::ObservableList<int>* OwnedList(CustomizationTypes type) {
  switch (type) {
    case CustomizationTypes::Hat: return &PlayerData::UnlockedHats();
    case CustomizationTypes::Jersey: return &PlayerData::UnlockedUniforms();
    case CustomizationTypes::Ball: return &PlayerData::UnlockedBalls();
    case CustomizationTypes::Stadium: return &PlayerData::UnlockedFields();
    // Environment and Pack end here; IsPersisted then answers true for them, so the migration adds
    // nothing.
    default: return nullptr;
  }
}

/// The authored catalogue of a kind; these are set when the controller is created, before it is initialised.
const CustomizationItemCollection* AuthoredCatalogue(const CustomizationController& controller,
                                                     CustomizationTypes type) {
  switch (type) {
    case CustomizationTypes::Hat: return controller.HatCollection.get();
    case CustomizationTypes::Jersey: return controller.UniformCollection.get();
    case CustomizationTypes::Ball: return controller.BallCollection.get();
    case CustomizationTypes::Stadium: return controller.FieldCollection.get();
    case CustomizationTypes::Environment: return controller.EnvironmentCollection.get();
    // Packs have no catalogue here, so their pass ends at the null check.
    case CustomizationTypes::Pack: return nullptr;
  }
  return nullptr;
}

constexpr CustomizationTypes kMigratedTypes[] = {CustomizationTypes::Hat,     CustomizationTypes::Jersey,
                                                 CustomizationTypes::Ball,    CustomizationTypes::Stadium,
                                                 CustomizationTypes::Environment, CustomizationTypes::Pack};

}  // namespace

void LevelUnlocksMigration::Migrate() {
  if (PlayerData::LevelUnlocksMigrationComplete()) return;
  if (CustomizationController::Instance() == nullptr) {
    engine::Log::Warning("LevelUnlocksMigration: there is no customization controller; the level items are given "
                         "at a later start.");
    return;
  }
  // The items and the done mark land in one save, so an interrupted start migrates again.
  Qelvane::Plugins::QelStats::SaveBatch save;
  for (CustomizationTypes type : kMigratedTypes) MigrateCustomizationsOfType(type);
  PlayerData::SetLevelUnlocksMigrationComplete(true);
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

void LevelUnlocksMigration::MigrateCustomizationsOfType(CustomizationTypes type) {
  const CustomizationController* controller = CustomizationController::Instance();
  const CustomizationItemCollection* catalogue = controller != nullptr ? AuthoredCatalogue(*controller, type) : nullptr;
  if (catalogue == nullptr) return;
  const int level = PlayerData::Level();
  for (const auto& item : catalogue->Items) {
    // An item at exactly the player's level counts as reached: at level 5, an item of level 5 is
    // added and one of level 6 is not.
    if (item == nullptr || item->RequirementType != Models::RequirementType::Level || item->Level > level) continue;
    // PersistUnlockedItem makes no check of its own, so this test is what keeps an id already in
    // the list from being added again when a migration is repeated.
    if (!IsPersisted(type, item->Id)) PersistUnlockedItem(type, item->Id);
  }
}

bool LevelUnlocksMigration::IsPersisted(CustomizationTypes type, int id) {
  const auto* owned = OwnedList(type);
  return owned == nullptr || owned->Contains(id);
}

void LevelUnlocksMigration::PersistUnlockedItem(CustomizationTypes type, int id) {
  if (auto* owned = OwnedList(type)) owned->Add(id);
}

}  // namespace Game::Scripts::Controllers
